#include "conversion/colour_choice.hpp"

#include <algorithm>
#include <cassert>
#include <limits>
#include <map>
#include <numeric>
#include <optional>
#include <random>

#include "colour/palettes.hpp"

namespace quilvane {

namespace {

// Beyond any squared distance of two colours (the largest is 3 * 255^2), yet safe to add to.
constexpr std::int32_t kFar = std::numeric_limits<std::int32_t>::max() / 4;

// The picture's distinct colours with how many pixels hold each, in order of the packed value; the
// error only depends on these, and a drawn picture has far fewer than 1024 of them.
struct WeightedPixels {
    std::vector<Color> colours;
    std::vector<std::int32_t> weights;
};

WeightedPixels DistinctPixels(const SourceImage& source) {
    std::map<std::int32_t, std::int32_t> count;
    for (Color c : source.Pixels()) {
        ++count[c.value()];
    }
    WeightedPixels out;
    for (const auto& [value, weight] : count) {
        out.colours.emplace_back(value);
        out.weights.push_back(weight);
    }
    return out;
}

class Chooser {
public:
    // Every pixel's cost against every colour of the set is worked out once, candidate by candidate;
    // the metric only changes how that table is filled.
    Chooser(const SourceImage& source, std::span<const Color> set, ColourMetric metric)
        : pixels_(DistinctPixels(source)), n_(pixels_.colours.size()), m_(set.size()),
          distance_(MatchCostTable(set, pixels_.colours, metric)), best_(n_, kFar), second_(n_, kFar),
          nearest_(n_, 0) {}

    // The picture's colours when each is in the set and there are few enough; else nothing.
    std::optional<ColourChoice> ExactMatch(std::span<const Color> set, int maxColours) const {
        if (n_ > static_cast<std::size_t>(maxColours)) {
            return std::nullopt;
        }
        ColourChoice out;
        for (Color pixel : pixels_.colours) {
            const auto at = std::find(set.begin(), set.end(), pixel);
            if (at == set.end()) {
                return std::nullopt;
            }
            out.chosen.push_back(static_cast<std::size_t>(at - set.begin()));
        }
        std::sort(out.chosen.begin(), out.chosen.end());
        return out;
    }

    // Adds colours one at a time, each the one that lowers the error most (never `barred`).
    void Grow(int maxColours, std::size_t barred = std::numeric_limits<std::size_t>::max()) {
        while (chosen_.size() < static_cast<std::size_t>(maxColours)) {
            std::int64_t lowest = std::numeric_limits<std::int64_t>::max();
            std::size_t pick = m_;
            for (std::size_t c = 0; c < m_; ++c) {
                if (c == barred || IsChosen(c)) {
                    continue;
                }
                const std::int32_t* d = &distance_[c * n_];
                std::int64_t cost = 0;
                for (std::size_t i = 0; i < n_; ++i) {
                    cost += std::int64_t{pixels_.weights[i]} * std::min(best_[i], d[i]);
                }
                if (cost < lowest) {
                    lowest = cost;
                    pick = c;
                }
            }
            if (pick == m_ || (!chosen_.empty() && lowest >= cost_)) {
                return; // every colour taken, or none would lower the error
            }
            chosen_.push_back(pick);
            Refresh();
        }
    }

    // Steepest descent over exchanges. For a candidate c, removing chosen colour s and adding c
    // changes a pixel's squared distance by min(d_c - best, 0) unless s is its nearest, then by
    // min(d_c, second) - best; so one pass over the pixels prices c against every s at once.
    void Exchange() {
        const std::size_t k = chosen_.size();
        std::vector<std::int64_t> extra(k);
        // Each exchange lowers an integer sum, so this ends; the bound only caps a pathological set.
        for (int round = 0; round < 10000; ++round) {
            std::int64_t bestDelta = 0;
            std::size_t bestSlot = k;
            std::size_t bestCandidate = m_;
            for (std::size_t c = 0; c < m_; ++c) {
                if (IsChosen(c)) {
                    continue;
                }
                const std::int32_t* d = &distance_[c * n_];
                std::fill(extra.begin(), extra.end(), 0);
                std::int64_t common = 0;
                for (std::size_t i = 0; i < n_; ++i) {
                    const std::int64_t w = pixels_.weights[i];
                    const std::int32_t gain = std::min(d[i] - best_[i], 0);
                    common += w * gain;
                    extra[nearest_[i]] += w * (std::min(d[i], second_[i]) - best_[i] - gain);
                }
                for (std::size_t s = 0; s < k; ++s) {
                    if (common + extra[s] < bestDelta) {
                        bestDelta = common + extra[s];
                        bestSlot = s;
                        bestCandidate = c;
                    }
                }
            }
            if (bestSlot == k) {
                return;
            }
            chosen_[bestSlot] = bestCandidate;
            Refresh();
        }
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
                Exchange();
                lowered = cost_ < startCost;
            }
            if (!lowered) {
                chosen_ = start;
                Refresh();
                return;
            }
        }
    }

    // Random starts of maxColours colours, each descended by exchanges, keeping the lowest.
    void Search(int maxColours, int restarts, unsigned seed) {
        std::mt19937 random(seed);
        std::vector<std::size_t> order(m_);
        std::iota(order.begin(), order.end(), std::size_t{0});
        std::vector<std::size_t> bestChosen = chosen_;
        std::int64_t bestCost = cost_;
        const std::size_t k = std::min(m_, static_cast<std::size_t>(maxColours));
        for (int r = 0; r < restarts; ++r) {
            std::shuffle(order.begin(), order.end(), random);
            chosen_.assign(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(k));
            Refresh();
            Exchange();
            if (cost_ < bestCost) {
                bestCost = cost_;
                bestChosen = chosen_;
            }
        }
        chosen_ = bestChosen;
        Refresh();
    }

    ColourChoice Result() const {
        ColourChoice out{chosen_, cost_};
        std::sort(out.chosen.begin(), out.chosen.end());
        return out;
    }

private:
    [[nodiscard]] bool IsChosen(std::size_t c) const {
        return std::find(chosen_.begin(), chosen_.end(), c) != chosen_.end();
    }

    // Each pixel's nearest and second-nearest chosen colour, and the summed squared distance.
    void Refresh() {
        cost_ = 0;
        for (std::size_t i = 0; i < n_; ++i) {
            std::int32_t b = kFar;
            std::int32_t s = kFar;
            std::size_t near = 0;
            for (std::size_t slot = 0; slot < chosen_.size(); ++slot) {
                const std::int32_t d = distance_[chosen_[slot] * n_ + i];
                if (d < b) {
                    s = b;
                    b = d;
                    near = slot;
                } else if (d < s) {
                    s = d;
                }
            }
            best_[i] = b;
            second_[i] = s;
            nearest_[i] = near;
            cost_ += std::int64_t{pixels_.weights[i]} * b;
        }
    }

    WeightedPixels pixels_;
    std::size_t n_;
    std::size_t m_;
    std::vector<std::int32_t> distance_; // distance_[c * n_ + i]: candidate c to pixel i, a squared cost
    std::vector<std::int32_t> best_, second_;
    std::vector<std::size_t> nearest_; // the slot in chosen_ of each pixel's nearest colour
    std::vector<std::size_t> chosen_;
    std::int64_t cost_ = 0;
};

} // namespace

ColourChoice ChooseColours(const SourceImage& source, std::span<const Color> set, int maxColours,
                           MatchDistance distance) {
    return ChooseColours(source, set, maxColours, MetricOf(distance));
}

ColourChoice ChooseColours(const SourceImage& source, std::span<const Color> set, int maxColours,
                           ColourMetric metric) {
    assert(!set.empty() && maxColours >= 1 && maxColours <= kColoursPerPalette);
    Chooser chooser(source, set, metric);
    if (std::optional<ColourChoice> exact = chooser.ExactMatch(set, maxColours)) {
        return *exact;
    }
    chooser.Grow(maxColours);
    chooser.Exchange();
    return chooser.Result();
}

ColourChoice SearchColoursLong(const SourceImage& source, std::span<const Color> set, int maxColours,
                               int restarts, unsigned seed, ColourMetric metric) {
    assert(!set.empty() && maxColours >= 1 && maxColours <= kColoursPerPalette);
    Chooser chooser(source, set, metric);
    chooser.Grow(maxColours);
    chooser.Exchange();
    chooser.Escape(maxColours);
    chooser.Search(maxColours, restarts, seed);
    return chooser.Result();
}

} // namespace quilvane
