#include "conversion/colour_choice.hpp"

#include <algorithm>
#include <cassert>
#include <limits>
#include <map>
#include <numeric>
#include <optional>
#include <random>

#include "colour/colour_set.hpp"
#include "colour/palettes.hpp"

namespace quilvane {

namespace {

// Beyond any pixel's cost and any sum of them (at most 1024 * 2^28 = 2^38), yet small enough that a
// sum with one per picture colour (while only one colour is chosen, every pixel's second is this far:
// at most 1024 * 2^48 = 2^58), and a few such sums added together, still fit.
constexpr std::int64_t kFar = std::int64_t{1} << 48;
static_assert(kFar < std::numeric_limits<std::int64_t>::max() / (std::int64_t{8} * 1024));

// How hard ChooseColours searches: spread starts besides the greedy one, then kicks of the best
// choice. Fixed counts and a fixed seed, not a time limit, so every machine makes the same choice.
constexpr int kSpreadStarts = 24;
constexpr int kKicks = 24;
constexpr int kLargestKick = 8; // colours replaced at once
constexpr std::uint64_t kChoiceSeed = 1;
// A bound on the starts' and kicks' work, counted in prices (not time): it stops them early only
// with few colours to choose on pictures of many colours, where each move is dearest.
constexpr std::uint64_t kWorkLimit = 12'000'000;

// A small generator of its own (SplitMix64): the same numbers from every standard library.
class Draws {
public:
    explicit Draws(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30U)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27U)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31U);
    }
    // A whole number in [0, below). Precondition: below > 0.
    std::uint64_t Below(std::uint64_t below) { return Next() % below; }

private:
    std::uint64_t state_;
};

// The picture's distinct colours with how many pixels hold each, in order of the packed value, and the
// cost of matching one pixel of each to each colour of the set by the metric; a picture colour's cost
// is its pixel count times that. The error only depends on these, and a drawn picture has far fewer
// than 1024 colours.
struct CostTable {
    std::vector<Color> pixels;
    std::vector<std::int64_t> weights;
    std::size_t n = 0;              // distinct picture colours
    std::size_t m = 0;              // colours of the set
    std::vector<std::int32_t> unit; // unit[c * n + i]: set colour c for one pixel of picture colour i
    [[nodiscard]] std::int64_t Cost(std::size_t c, std::size_t i) const {
        return weights[i] * unit[c * n + i];
    }
};

CostTable WeightedCosts(const SourceImage& source, std::span<const Color> set, ColourMetric metric) {
    std::map<std::int32_t, std::int64_t> count;
    for (Color c : source.Pixels()) {
        ++count[c.value()];
    }
    CostTable table;
    for (const auto& [value, weight] : count) {
        table.pixels.emplace_back(value);
        table.weights.push_back(weight);
    }
    table.n = table.pixels.size();
    table.m = set.size();
    table.unit = MatchCostTable(set, table.pixels, metric);
    return table;
}

// A choice of colours with, for every picture colour, the cost of its nearest and second-nearest
// chosen colour and the slot of the nearest; and the moves that improve it.
class Chooser {
public:
    Chooser(const CostTable& table, std::span<const Color> set)
        : t_(table), set_(set), best_(t_.n, kFar), second_(t_.n, kFar), nearest_(t_.n, 0),
          secondSlot_(t_.n, 0), common_(t_.m), apart_(t_.m * kColoursPerPalette), marked_(t_.m, 0) {
        assert(t_.m <= kMaxSetColours);
        // Each picture colour's colours of the set, the nearest few in order (ties in the set's
        // order), the rest after them put in order when a move first looks that far.
        near_.resize(t_.n * t_.m);
        inOrder_.assign(t_.n, std::min(t_.m, kInOrder));
        for (std::size_t c = 0; c < t_.m; ++c) {
            const std::int32_t* unit = &t_.unit[c * t_.n];
            for (std::size_t i = 0; i < t_.n; ++i) {
                near_[i * t_.m + c] = (static_cast<std::uint64_t>(unit[i]) << 8U) | c;
            }
        }
        for (std::size_t i = 0; i < t_.n; ++i) {
            std::uint64_t* keys = &near_[i * t_.m];
            std::uint64_t* end = keys + inOrder_[i];
            std::nth_element(keys, end - 1, keys + t_.m);
            std::sort(keys, end);
        }
    }

    // The picture's colours when each is in the set and there are few enough; else nothing.
    std::optional<ColourChoice> ExactMatch(int maxColours) const {
        if (t_.n > static_cast<std::size_t>(maxColours)) {
            return std::nullopt;
        }
        ColourChoice out;
        for (Color pixel : t_.pixels) {
            const auto at = std::find(set_.begin(), set_.end(), pixel);
            if (at == set_.end()) {
                return std::nullopt;
            }
            out.chosen.push_back(static_cast<std::size_t>(at - set_.begin()));
        }
        std::sort(out.chosen.begin(), out.chosen.end());
        return out;
    }

    void Assign(std::vector<std::size_t> chosen) {
        chosen_ = std::move(chosen);
        Refresh();
    }

    // Adds colours one at a time, each the one that lowers the error most (never `barred`), until
    // there are maxColours or none lowers it.
    void Grow(int maxColours, std::size_t barred = kNone) {
        while (chosen_.size() < static_cast<std::size_t>(maxColours)) {
            std::int64_t lowest = std::numeric_limits<std::int64_t>::max();
            std::size_t pick = kNone;
            for (std::size_t c = 0; c < t_.m; ++c) {
                if (c == barred || IsChosen(c)) {
                    continue;
                }
                const std::int32_t* d = &t_.unit[c * t_.n];
                std::int64_t cost = 0;
                for (std::size_t i = 0; i < t_.n; ++i) {
                    cost += std::min(best_[i], t_.weights[i] * d[i]);
                }
                if (cost < lowest) {
                    lowest = cost;
                    pick = c;
                }
            }
            if (pick == kNone || (!chosen_.empty() && lowest >= cost_)) {
                return; // every colour taken, or none would lower the error
            }
            chosen_.push_back(pick);
            Refresh();
        }
    }

    // Steepest descent: while exchanging a chosen colour for another lowers the error (or, with
    // `grow` and room, adding one), the move that lowers it most; ties to the earlier colour.
    void Descend(int maxColours, bool grow) {
        // Each move lowers an integer sum, so this ends; the bound only caps a pathological set.
        for (int round = 0; round < 10000 && !chosen_.empty(); ++round) {
            EnsurePriced();
            const std::size_t k = chosen_.size();
            const bool room = grow && k < static_cast<std::size_t>(maxColours);
            std::int64_t bestDelta = 0;
            std::size_t bestSlot = k;
            std::size_t bestCandidate = kNone;
            for (std::size_t c = 0; c < t_.m; ++c) {
                if (IsChosen(c)) {
                    continue;
                }
                const std::int64_t* apart = &apart_[c * kColoursPerPalette];
                for (std::size_t s = 0; s < k; ++s) {
                    const std::int64_t delta = loss_[s] + common_[c] + apart[s];
                    if (delta < bestDelta) {
                        bestDelta = delta;
                        bestSlot = s;
                        bestCandidate = c;
                    }
                }
                if (room && common_[c] < bestDelta) {
                    bestDelta = common_[c];
                    bestSlot = k;
                    bestCandidate = c;
                }
            }
            if (bestCandidate == kNone) {
                return;
            }
            Place(bestSlot, bestCandidate);
        }
    }

    // A start spread over the picture: each colour the set's nearest to a picture colour drawn with a
    // chance in proportion to its cost so far (the first in proportion to its pixel count).
    void Spread(int maxColours, Draws& draws) {
        Assign({});
        while (chosen_.size() < static_cast<std::size_t>(maxColours)) {
            const std::size_t pick = NearOnePixel(draws, kNone);
            if (pick == kNone) {
                return;
            }
            Place(chosen_.size(), pick);
        }
    }

    // Puts `count` chosen colours, drawn at random, in the place of others, each the nearest to a
    // picture colour drawn in proportion to its cost without the colour it replaces.
    void Kick(int count, Draws& draws) {
        for (int r = 0; r < count && !chosen_.empty(); ++r) {
            const std::size_t slot = draws.Below(chosen_.size());
            const std::size_t pick = NearOnePixel(draws, slot);
            if (pick != kNone) {
                Place(slot, pick);
            }
        }
    }

    // Drops chosen colours no pixel needs, the later in the set first, and takes an identical colour
    // earlier in the set for each that remains.
    void Tidy() {
        std::sort(chosen_.begin(), chosen_.end());
        for (std::size_t s = chosen_.size(); s-- > 0 && chosen_.size() > 1;) {
            const std::vector<std::size_t> kept = chosen_;
            const std::int64_t before = cost_;
            chosen_.erase(chosen_.begin() + static_cast<std::ptrdiff_t>(s));
            Refresh();
            if (cost_ > before) {
                Assign(kept);
            }
        }
        for (std::size_t& c : chosen_) {
            const auto first = std::find(set_.begin(), set_.end(), set_[c]);
            c = static_cast<std::size_t>(first - set_.begin());
        }
        Refresh();
    }

    // Exchanges stop where no single exchange helps, which may be well above the best choice. To
    // leave such a place, each chosen colour is taken out in turn, barred, the room filled greedily
    // and the exchanges run again; the first restart that ends lower is kept and the turns begin
    // anew, until no restart lowers the error.
    void Escape(int maxColours) {
        // Each kept restart lowers an integer sum; the bound only caps the time on a pathological set.
        for (int round = 0; round < 64; ++round) {
            const std::vector<std::size_t> start = chosen_;
            const std::int64_t startCost = cost_;
            bool lowered = false;
            for (std::size_t s = 0; s < start.size() && !lowered; ++s) {
                chosen_ = start;
                chosen_.erase(chosen_.begin() + static_cast<std::ptrdiff_t>(s));
                Refresh();
                Grow(maxColours, start[s]);
                if (chosen_.empty()) {
                    continue; // the set holds no other colour
                }
                Descend(maxColours, false);
                lowered = cost_ < startCost;
            }
            if (!lowered) {
                Assign(start);
                return;
            }
        }
    }

    // Random starts of maxColours colours, each descended by exchanges, keeping the lowest.
    void Search(int maxColours, int restarts, unsigned seed) {
        std::mt19937 random(seed);
        std::vector<std::size_t> order(t_.m);
        std::iota(order.begin(), order.end(), std::size_t{0});
        std::vector<std::size_t> bestChosen = chosen_;
        std::int64_t bestCost = cost_;
        const std::size_t k = std::min(t_.m, static_cast<std::size_t>(maxColours));
        for (int r = 0; r < restarts; ++r) {
            std::shuffle(order.begin(), order.end(), random);
            Assign({order.begin(), order.begin() + static_cast<std::ptrdiff_t>(k)});
            Descend(maxColours, false);
            if (cost_ < bestCost) {
                bestCost = cost_;
                bestChosen = chosen_;
            }
        }
        Assign(bestChosen);
    }

    // Spread starts, then kicks of the lowest choice so far, each descended; the lowest is kept, an
    // equal one found later never replacing it.
    void Improve(int maxColours, int starts, int kicks, std::uint64_t workLimit, Draws& draws) {
        const std::uint64_t until = work_ + workLimit;
        std::vector<std::size_t> bestChosen = chosen_;
        std::int64_t bestCost = cost_;
        const auto keep = [&] {
            if (cost_ < bestCost) {
                bestCost = cost_;
                bestChosen = chosen_;
            }
        };
        for (int r = 0; r < starts && bestCost > 0 && work_ < until; ++r) {
            Spread(maxColours, draws);
            Descend(maxColours, true);
            keep();
        }
        Assign(bestChosen);
        EnsurePriced();
        Saved best = Save();
        for (int r = 0; r < kicks && best.cost > 0 && work_ < until; ++r) {
            Kick(1 + r % kLargestKick, draws);
            Descend(maxColours, true);
            if (cost_ < best.cost) {
                best = Save();
            } else {
                Restore(best);
            }
        }
        Restore(best);
    }

    ColourChoice Result() const {
        ColourChoice out{chosen_, cost_};
        std::sort(out.chosen.begin(), out.chosen.end());
        return out;
    }

private:
    static constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();
    // How many of each picture colour's nearest colours of the set are listed in order: enough for
    // the moves to look beyond them rarely.
    static constexpr std::size_t kInOrder = 24;

    [[nodiscard]] bool IsChosen(std::size_t c) const { return marked_[c] != 0; }

    void Mark() {
        std::fill(marked_.begin(), marked_.end(), 0);
        for (std::size_t c : chosen_) {
            marked_[c] = 1;
        }
    }

    // Prices every move at once. Taking chosen colour s out and candidate c in changes a pixel's
    // cost by min(d_c - best, 0) unless s is its nearest, then by min(d_c, second) - best. Summed,
    // that is loss[s] (every pixel of s moving to its second) + common[c] (every pixel moving to c
    // where c is nearer than its nearest) + apart[c][s] (for the pixels of s where c is nearer than
    // their second, what c saves against the second, less what common counted). Only the colours
    // nearer than a pixel's second count, and those lead its list.
    void EnsurePriced() {
        if (priced_) {
            return;
        }
        std::fill(common_.begin(), common_.end(), 0);
        std::fill(apart_.begin(), apart_.end(), 0);
        priced_ = true;
        for (std::size_t i = 0; i < t_.n; ++i) {
            Count(i, best_[i], second_[i], nearest_[i], 1);
        }
    }

    // Adds (sign 1) or takes back (sign -1) picture colour i's part of common and apart, for its
    // nearest cost b, second cost s and nearest slot.
    void Count(std::size_t i, std::int64_t b, std::int64_t s, std::size_t slot, std::int64_t sign) {
        if (!priced_) {
            return;
        }
        std::uint64_t* keys = &near_[i * t_.m];
        const std::int64_t weight = t_.weights[i];
        const std::int64_t nearCost = b;
        const std::int64_t secondCost = s;
        std::int64_t* common = common_.data();
        std::int64_t* apart = apart_.data() + slot;
        // In order, the colours nearer than the nearest come first, then those nearer than the second.
        std::size_t j = 0;
        for (;; ++j) {
            if (j == inOrder_[i] && !PutInOrder(i)) {
                break;
            }
            const auto d = weight * static_cast<std::int64_t>(keys[j] >> 8U);
            if (d >= nearCost) {
                break;
            }
            const std::size_t c = keys[j] & 0xffU;
            common[c] += sign * (d - nearCost);
            apart[c * kColoursPerPalette] += sign * (nearCost - secondCost);
        }
        for (;; ++j) {
            if (j == inOrder_[i] && !PutInOrder(i)) {
                break;
            }
            const auto d = weight * static_cast<std::int64_t>(keys[j] >> 8U);
            if (d >= secondCost) {
                break;
            }
            const std::size_t c = keys[j] & 0xffU;
            apart[c * kColoursPerPalette] += sign * (d - secondCost);
        }
        work_ += j;
    }

    // Puts the rest of picture colour i's list in order; false when it already was.
    bool PutInOrder(std::size_t i) {
        if (inOrder_[i] == t_.m) {
            return false;
        }
        std::uint64_t* keys = &near_[i * t_.m];
        std::sort(keys + inOrder_[i], keys + t_.m); // all after the ones in order, so they follow them
        inOrder_[i] = t_.m;
        return true;
    }

    // Puts colour c in `slot` (at the end: one colour more), keeping the prices up to date for the
    // picture colours whose nearest or second changed.
    void Place(std::size_t slot, std::size_t c) {
        const bool added = slot == chosen_.size();
        if (added) {
            chosen_.push_back(c);
            loss_.push_back(0);
        } else {
            chosen_[slot] = c;
        }
        if (chosen_.size() < 2) {
            Refresh();
            return;
        }
        Mark();
        const std::int32_t* unit = &t_.unit[c * t_.n];
        for (std::size_t i = 0; i < t_.n; ++i) {
            const std::int64_t b = best_[i];
            const std::int64_t s = second_[i];
            const std::int64_t d = t_.weights[i] * unit[i];
            const std::uint8_t near = nearest_[i];
            if (!added && (near == slot || secondSlot_[i] == slot)) {
                Count(i, b, s, near, -1);
                loss_[near] -= s - b;
                cost_ -= b;
                Nearest(i);
                loss_[nearest_[i]] += second_[i] - best_[i];
                cost_ += best_[i];
                Count(i, best_[i], second_[i], nearest_[i], 1);
            } else if (d < s) {
                Count(i, b, s, near, -1);
                loss_[near] -= s - b;
                if (d < b) {
                    second_[i] = b;
                    secondSlot_[i] = near;
                    best_[i] = d;
                    nearest_[i] = static_cast<std::uint8_t>(slot);
                    cost_ += d - b;
                } else {
                    second_[i] = d;
                    secondSlot_[i] = static_cast<std::uint8_t>(slot);
                }
                loss_[nearest_[i]] += second_[i] - best_[i];
                Count(i, best_[i], second_[i], nearest_[i], 1);
            }
        }
    }

    // The set's nearest colour, not chosen, to a picture colour drawn in proportion to its cost
    // without the colour in `without` (a slot, or kNone), or to its pixel count while nothing is
    // chosen; kNone when there is none.
    std::size_t NearOnePixel(Draws& draws, std::size_t without) {
        const auto weight = [&](std::size_t i) -> std::int64_t {
            if (chosen_.empty()) {
                return t_.weights[i];
            }
            return without != kNone && nearest_[i] == without && chosen_.size() > 1 ? second_[i] : best_[i];
        };
        std::int64_t total = 0;
        for (std::size_t i = 0; i < t_.n; ++i) {
            total += weight(i);
        }
        if (total == 0) {
            return kNone;
        }
        auto at = static_cast<std::int64_t>(draws.Below(static_cast<std::uint64_t>(total)));
        std::size_t pixel = 0;
        while (at >= weight(pixel)) {
            at -= weight(pixel);
            ++pixel;
        }
        for (std::size_t j = 0; j < inOrder_[pixel]; ++j) {
            const std::size_t c = near_[pixel * t_.m + j] & 0xffU;
            if (!IsChosen(c)) {
                return c;
            }
        }
        return kNone; // only when the whole set is taken
    }

    // Picture colour i's nearest and second-nearest chosen colour, ties to the earlier slot.
    void Nearest(std::size_t i) {
        std::int64_t b = kFar;
        std::int64_t s = kFar;
        std::uint8_t near = 0;
        std::uint8_t next = 0;
        for (std::size_t slot = 0; slot < chosen_.size(); ++slot) {
            const std::int64_t d = t_.Cost(chosen_[slot], i);
            if (d < b) {
                s = b;
                next = near;
                b = d;
                near = static_cast<std::uint8_t>(slot);
            } else if (d < s) {
                s = d;
                next = static_cast<std::uint8_t>(slot);
            }
        }
        best_[i] = b;
        second_[i] = s;
        nearest_[i] = near;
        secondSlot_[i] = next;
    }

    // Each pixel's nearest and second-nearest chosen colour, what each chosen colour's pixels would
    // lose without it, and the summed cost; the prices are then out of date.
    void Refresh() {
        cost_ = 0;
        priced_ = false;
        Mark();
        loss_.assign(chosen_.size(), 0);
        for (std::size_t i = 0; i < t_.n; ++i) {
            Nearest(i);
            cost_ += best_[i];
            if (!chosen_.empty()) {
                loss_[nearest_[i]] += second_[i] - best_[i];
            }
        }
    }

    // Everything a move changes, to go back to.
    struct Saved {
        std::vector<std::size_t> chosen;
        std::vector<std::int64_t> best, second;
        std::vector<std::uint8_t> nearest, secondSlot;
        std::vector<std::int64_t> loss, common, apart;
        std::int64_t cost = 0;
        bool priced = false;
    };
    [[nodiscard]] Saved Save() const {
        return {chosen_, best_, second_, nearest_, secondSlot_, loss_, common_, apart_, cost_, priced_};
    }
    void Restore(const Saved& saved) {
        chosen_ = saved.chosen;
        best_ = saved.best;
        second_ = saved.second;
        nearest_ = saved.nearest;
        secondSlot_ = saved.secondSlot;
        loss_ = saved.loss;
        common_ = saved.common;
        apart_ = saved.apart;
        cost_ = saved.cost;
        priced_ = saved.priced;
        Mark();
    }

    const CostTable& t_;
    std::span<const Color> set_;
    std::vector<std::uint64_t> near_;  // near_[i * m + j]: unit cost << 8 | colour, i's j-th nearest
    std::vector<std::size_t> inOrder_; // how many of them are in order
    std::vector<std::int64_t> best_, second_;
    std::vector<std::uint8_t> nearest_;    // the slot in chosen_ of each pixel's nearest colour
    std::vector<std::uint8_t> secondSlot_; // and of its second
    std::vector<std::int64_t> loss_;       // by slot
    std::vector<std::int64_t> common_;     // by candidate
    std::vector<std::int64_t> apart_;      // by candidate and slot
    std::vector<std::size_t> chosen_;
    std::vector<std::uint8_t> marked_; // by candidate: whether it is chosen
    std::int64_t cost_ = 0;
    bool priced_ = false;    // common_ and apart_ hold the prices of chosen_
    std::uint64_t work_ = 0; // how many prices have been counted, to bound the search's time
};

} // namespace

ColourChoice ChooseColours(const SourceImage& source, std::span<const Color> set, int maxColours,
                           MatchDistance distance) {
    return ChooseColours(source, set, maxColours, MetricOf(distance));
}

namespace {
// The exact subset when there is one; else greedy growth and the exchanges, where they stop, which
// `improve` may lower further.
template <typename Improve>
ColourChoice Choose(const SourceImage& source, std::span<const Color> set, int maxColours,
                    ColourMetric metric, Improve improve) {
    assert(!set.empty() && set.size() <= kMaxSetColours && maxColours >= 1 &&
           maxColours <= kColoursPerPalette);
    const CostTable table = WeightedCosts(source, set, metric);
    Chooser chooser(table, set);
    if (std::optional<ColourChoice> exact = chooser.ExactMatch(maxColours)) {
        return *exact;
    }
    chooser.Grow(maxColours);
    chooser.Descend(maxColours, false);
    improve(chooser);
    return chooser.Result();
}
} // namespace

ColourChoice ChooseColours(const SourceImage& source, std::span<const Color> set, int maxColours,
                           ColourMetric metric) {
    return Choose(source, set, maxColours, metric, [maxColours](Chooser& chooser) {
        chooser.Descend(maxColours, true);
        Draws draws(kChoiceSeed);
        chooser.Improve(maxColours, kSpreadStarts, kKicks, kWorkLimit, draws);
        chooser.Tidy();
    });
}

ColourChoice ChooseColoursGreedy(const SourceImage& source, std::span<const Color> set, int maxColours,
                                 ColourMetric metric) {
    return Choose(source, set, maxColours, metric, [](Chooser&) {});
}

ColourChoice SearchColoursLong(const SourceImage& source, std::span<const Color> set, int maxColours,
                               int restarts, unsigned seed, ColourMetric metric) {
    assert(!set.empty() && set.size() <= kMaxSetColours && maxColours >= 1 &&
           maxColours <= kColoursPerPalette);
    const CostTable table = WeightedCosts(source, set, metric);
    Chooser chooser(table, set);
    chooser.Grow(maxColours);
    chooser.Descend(maxColours, false);
    chooser.Escape(maxColours);
    chooser.Search(maxColours, restarts, seed);
    Draws draws(seed);
    chooser.Improve(maxColours, restarts, 20 * restarts, std::numeric_limits<std::uint64_t>::max(), draws);
    chooser.Tidy();
    return chooser.Result();
}

} // namespace quilvane
