/*
 * Turns each pixel of a picture into a colour number, for one palette or for all 16 in turn, and
 * measures the RGB error. Pixels and palettes are split into integer channels first; closest and
 * speckly then share one row-by-row loop that is handed the per-pixel choice, while diffusion has
 * its own, since there a pixel depends on those before it. Colour numbers count from 1 and the
 * channel lanes from 0, hence the +1 and -1 wherever they meet. Speckly draws from the caller's
 * random source, so the order of palettes and pixels is part of its result. Ranking needs only the
 * finished errors.
 */
#include "conversion/conversion.hpp"

#include <algorithm>
#include <cassert>
#include <climits>
#include <cmath>

#include "conversion/matched_conversion.hpp"
#include "text/translated.hpp"

namespace quilvane {

// With distances 10 and 20 the fifth powers are 100000 and 3200000, so the second colour's share
// is 100000 / 3300000, about 0.03: u = 0.02 gives 66000, not above 100000, and the second is
// taken; u = 0.05 gives 165000 and the nearer is kept.
bool SpecklyKeepsNearer(double best, double second, double u) {
    const double best5 = std::pow(best, 5.0);
    const double second5 = std::pow(second, 5.0);
    // Multiplied out instead of divided, so two distances of 0 never lead to 0 / 0; they compare 0
    // > 0 and take the second colour, which is just as near.
    return (best5 + second5) * u > best5;
}

namespace {

// Lane j holds the channels of colour number j + 1.
struct PaletteChannels {
    std::array<int, kColoursPerPalette> red{}, green{}, blue{};
};

PaletteChannels ChannelsOf(const PaletteTable& palettes, int palette) {
    PaletteChannels out;
    for (int j = 1; j <= kColoursPerPalette; ++j) {
        const Channels ch = SplitColor(palettes(j, palette));
        out.red[j - 1] = ch.red;
        out.green[j - 1] = ch.green;
        out.blue[j - 1] = ch.blue;
    }
    return out;
}

// The nearest and second-nearest colour numbers with their squared distances, by the same strict tests
// as on the distances themselves (the root is strictly increasing on these integers).
struct NearestTwo {
    // Number 0 stands for "none found yet", and INT_MAX lets the first colour compared win
    // whatever its distance.
    int bestColour = 0;
    int bestSquared = INT_MAX;
    int secondColour = 0;
    int secondSquared = INT_MAX;
};

// One pass keeps both places. Squared distances 9, 4, 6 give best 1; then best 2 with 1 moved down
// to second; then 6 beats 9, so second becomes 3. Without kWantSecond the second place keeps its
// starting values and must not be read.
template <bool kWantSecond> NearestTwo FindNearest(const PaletteChannels& pal, Channels px) {
    NearestTwo n;
    for (int j = 0; j < kColoursPerPalette; ++j) {
        const int dr = px.red - pal.red[j];
        const int dg = px.green - pal.green[j];
        const int db = px.blue - pal.blue[j];
        const int sq = dr * dr + dg * dg + db * db;
        if (sq < n.bestSquared) {
            if constexpr (kWantSecond) {
                // The old best has to move down before it is overwritten below, or the second
                // place would miss it.
                n.secondSquared = n.bestSquared;
                n.secondColour = n.bestColour;
            }
            n.bestSquared = sq;
            n.bestColour = j + 1;
        } else if (kWantSecond && sq < n.secondSquared) {
            // A colour exactly as near as the best also lands here, because the test above is
            // strict; a palette holding the nearest colour twice thus has both places at the same
            // distance.
            n.secondSquared = sq;
            n.secondColour = j + 1;
        }
    }
    return n;
}

// The pixel's colour number and the distance the error counts for it.
struct PixelChoice {
    int colour;
    double distance;
};

// Keeps the picture's row order, which the index in ConvertOnePalette relies on.
std::array<Channels, kGridCells> SplitPixels(const SourceImage& source) {
    std::array<Channels, kGridCells> pixels;
    for (int i = 0; i < kGridCells; ++i) {
        pixels[i] = SplitColor(source.Pixels()[i]);
    }
    return pixels;
}

// Runs one per-pixel choice over one palette, row by row, into `grid`; returns the palette's error.
template <typename Choose>
double ConvertOnePalette(const std::array<Channels, kGridCells>& pixels, const PaletteChannels& pal,
                         ColourGrid& grid, Choose& choose) {
    double sum = 0.0;
    for (int r = 1; r <= kGridSide; ++r) {
        for (int c = 1; c <= kGridSide; ++c) {
            const PixelChoice chosen = choose(pal, pixels[kGridSide * (r - 1) + (c - 1)]);
            // Squares the rooted distance again, which can differ in the last bits from the
            // squared integer; summing the integers instead could change the error slightly.
            sum += chosen.distance * chosen.distance;
            grid.Set(r, c, chosen.colour);
        }
    }
    return std::sqrt(sum);
}

// Runs one per-pixel choice over every palette, palette by palette, each pixel split into channels
// once for all 16 palettes.
template <typename Choose>
Conversion ConvertEachPalette(const SourceImage& source, const PaletteTable& palettes,
                              const PaletteDone& done, Choose choose) {
    // `choose` is handed on by reference, so whatever it holds, such as the random source, carries
    // on from one palette to the next.
    Conversion out;
    const std::array<Channels, kGridCells> pixels = SplitPixels(source);
    for (int p = 1; p <= kPaletteCount; ++p) {
        ColourGrid& grid = out.results.Palette(p);
        out.PaletteError[p - 1] = ConvertOnePalette(pixels, ChannelsOf(palettes, p), grid, choose);
        // An empty std::function would throw if called. By now the grid is full and its error
        // stored, so the callback sees a finished palette.
        if (done) {
            done(p, grid);
        }
    }
    return out;
}

// A palette of fewer than 15 colours runs through the same 15 lanes: the spare ones hold channels so
// far off that no pixel ever finds them nearest, nor second-nearest while there are two real colours.
constexpr int kUnreachableChannel = 10000; // 3 * 10000^2 still fits the squared distance's int

// A spare lane is at least 9745 away in every channel, 284895075 squared and summed, while two
// real colours are at most 3 * 255^2 = 195075 apart. A real colour therefore beats every spare
// one, yet a spare still beats INT_MAX and can fill the second place when there is one real
// colour.
PaletteChannels ChannelsOfSet(std::span<const Color> colours) {
    assert(!colours.empty() && colours.size() <= static_cast<std::size_t>(kColoursPerPalette));
    PaletteChannels out;
    out.red.fill(kUnreachableChannel);
    out.green.fill(kUnreachableChannel);
    out.blue.fill(kUnreachableChannel);
    for (std::size_t j = 0; j < colours.size(); ++j) {
        const Channels ch = SplitColor(colours[j]);
        out.red[j] = ch.red;
        out.green[j] = ch.green;
        out.blue[j] = ch.blue;
    }
    return out;
}

PixelChoice ClosestChoice(const PaletteChannels& pal, Channels px) {
    const NearestTwo n = FindNearest<false>(pal, px);
    return PixelChoice{n.bestColour, std::sqrt(static_cast<double>(n.bestSquared))};
}

// Draws exactly once whatever the distances, so the number of draws depends on the pixel count
// alone.
PixelChoice SpecklyChoice(const NearestTwo& n, RandomSource& random) {
    const double best = std::sqrt(static_cast<double>(n.bestSquared));
    const double second = std::sqrt(static_cast<double>(n.secondSquared));
    if (SpecklyKeepsNearer(best, second, random.Next())) {
        return PixelChoice{n.bestColour, best};
    }
    return PixelChoice{n.secondColour, second}; // the error counts the colour actually used
}

// Error diffusion over one palette of `count` colours (the first `count` lanes of `pal`).
double DiffuseOnePalette(const std::array<Channels, kGridCells>& pixels, const PaletteChannels& pal,
                         int count, ColourGrid& grid) {
    // The error carried to each pixel, per channel; one row of slack on every side keeps the
    // spreading free of edge tests.
    constexpr int kStride = kGridSide + 2;
    // Kept in doubles, since sixteenths of a miss are not whole numbers.
    struct Carried {
        double red = 0, green = 0, blue = 0;
    };
    // Columns -1 to kGridSide are stored shifted by one, and there is one row below the last; that
    // covers each target of the spreading. The array is local, so every palette starts with
    // nothing carried.
    std::array<Carried, static_cast<std::size_t>(kStride) * (kGridSide + 1)> carried{};
    auto at = [&carried](int x, int y) -> Carried& {
        return carried[static_cast<std::size_t>(kStride) * static_cast<std::size_t>(y) +
                       static_cast<std::size_t>(x + 1)];
    };
    auto clamp = [](double v) { return std::clamp(v, 0.0, 255.0); };
    double sum = 0.0;
    for (int y = 0; y < kGridSide; ++y) {
        // Odd rows run right to left. With `step` reversed too, "ahead" and "behind" in the
        // spreading follow the direction of travel.
        const bool forward = y % 2 == 0;
        const int step = forward ? 1 : -1;
        for (int i = 0; i < kGridSide; ++i) {
            const int x = forward ? i : kGridSide - 1 - i;
            const Channels px = pixels[PixelIndex(x, y)];
            const Carried& in = at(x, y);
            // Clamping keeps carried error from piling up without limit: the value matched stays
            // in 0..255, so no channel can miss by more than 255.
            const double red = clamp(px.red + in.red);
            const double green = clamp(px.green + in.green);
            const double blue = clamp(px.blue + in.blue);
            int chosen = 0;
            double bestSquared = 0;
            for (int j = 0; j < count; ++j) {
                const double dr = red - pal.red[j];
                const double dg = green - pal.green[j];
                const double db = blue - pal.blue[j];
                const double sq = dr * dr + dg * dg + db * db;
                // The first colour is taken unconditionally because bestSquared starts at 0. Only
                // `count` lanes are compared, so the spare ones play no part here.
                if (j == 0 || sq < bestSquared) {
                    bestSquared = sq;
                    chosen = j;
                }
            }
            grid.Set(y + 1, x + 1, chosen + 1);
            // Two differences are kept apart: this one, from the source pixel, counts for the
            // error, while `miss` starts from the adjusted value and is passed on. Source red 100
            // with 8 carried, matched to 90, counts 10 but passes on 18.
            const int er = px.red - pal.red[chosen];
            const int eg = px.green - pal.green[chosen];
            const int eb = px.blue - pal.blue[chosen];
            sum += static_cast<double>(er * er + eg * eg + eb * eb);
            const Carried miss{red - pal.red[chosen], green - pal.green[chosen], blue - pal.blue[chosen]};
            auto spread = [&](int tx, int ty, double weight) {
                Carried& out = at(tx, ty);
                out.red += miss.red * weight;
                out.green += miss.green * weight;
                out.blue += miss.blue * weight;
            };
            // The weights add up to 1, but what lands in the slack is never read and so is lost.
            // At the right end of a forward row a miss of 16 loses 7 + 1, and only 3 + 5 reach the
            // row below.
            spread(x + step, y, 7.0 / 16.0);
            spread(x - step, y + 1, 3.0 / 16.0);
            spread(x, y + 1, 5.0 / 16.0);
            spread(x + step, y + 1, 1.0 / 16.0);
        }
    }
    return std::sqrt(sum);
}

} // namespace

Conversion ConvertClosest(const SourceImage& source, const PaletteTable& palettes, const PaletteDone& done) {
    return ConvertEachPalette(source, palettes, done, ClosestChoice);
}

// The random source is captured by reference, so the caller's own sequence moves on by one draw
// per pixel and palette.
Conversion ConvertSpeckly(const SourceImage& source, const PaletteTable& palettes, RandomSource& random,
                          const PaletteDone& done) {
    return ConvertEachPalette(source, palettes, done, [&random](const PaletteChannels& pal, Channels px) {
        return SpecklyChoice(FindNearest<true>(pal, px), random);
    });
}

SingleConversion ConvertClosestWith(const SourceImage& source, std::span<const Color> colours,
                                    MatchDistance distance) {
    if (distance != MatchDistance::Rgb) {
        return ConvertClosestByCost(source, colours, MetricOf(distance));
    }
    SingleConversion out;
    out.error = ConvertOnePalette(SplitPixels(source), ChannelsOfSet(colours), out.result, ClosestChoice);
    return out;
}

SingleConversion ConvertSpecklyWith(const SourceImage& source, std::span<const Color> colours,
                                    RandomSource& random, MatchDistance distance) {
    if (distance != MatchDistance::Rgb) {
        return ConvertSpecklyByCost(source, colours, random, MetricOf(distance));
    }
    const int count = static_cast<int>(colours.size());
    auto choose = [&random, count](const PaletteChannels& pal, Channels px) {
        const NearestTwo n = FindNearest<true>(pal, px);
        const PixelChoice chosen = SpecklyChoice(n, random); // drawn even for one colour, one per pixel
        // Only a single colour gets here: with two or more real ones the second place is never a
        // spare lane. For one colour the second is number 2, above the count of 1, and must not
        // reach the grid.
        if (n.secondColour > count) {
            return PixelChoice{n.bestColour, std::sqrt(static_cast<double>(n.bestSquared))};
        }
        return chosen;
    };
    SingleConversion out;
    out.error = ConvertOnePalette(SplitPixels(source), ChannelsOfSet(colours), out.result, choose);
    return out;
}

// Cannot go through ConvertEachPalette, whose per-pixel choice knows neither the pixel's position
// nor its neighbours.
Conversion ConvertDiffusion(const SourceImage& source, const PaletteTable& palettes,
                            const PaletteDone& done) {
    Conversion out;
    const std::array<Channels, kGridCells> pixels = SplitPixels(source);
    for (int p = 1; p <= kPaletteCount; ++p) {
        ColourGrid& grid = out.results.Palette(p);
        out.PaletteError[p - 1] =
            DiffuseOnePalette(pixels, ChannelsOf(palettes, p), kColoursPerPalette, grid);
        if (done) {
            done(p, grid);
        }
    }
    return out;
}

SingleConversion ConvertDiffusionWith(const SourceImage& source, std::span<const Color> colours) {
    SingleConversion out;
    out.error = DiffuseOnePalette(SplitPixels(source), ChannelsOfSet(colours),
                                  static_cast<int>(colours.size()), out.result);
    return out;
}

// Starts from 1 and 2 without comparing them; the first step, p = 2, puts them in order. Errors 5,
// 3, 4 give 2 and 1 after p = 2, then 2 and 3 after p = 3.
Ranking RankPalettes(const PaletteErrors& errors) {
    Ranking rank{1, 2};
    for (int p = 2; p <= kPaletteCount; ++p) {
        const double e = errors[p - 1];
        if (e < errors[rank.first - 1]) {
            rank.second = rank.first;
            rank.first = p;
        } else if (e < errors[rank.second - 1]) {
            rank.second = p;
        }
    }
    return rank;
}

std::string RankingCaption(const Ranking& ranking) {
    return WithArgs(
        Translated("quilvane::Conversion", "I think the most accurate palette would be %1 or %2."),
        {std::to_string(ranking.first), std::to_string(ranking.second)});
}

} // namespace quilvane
