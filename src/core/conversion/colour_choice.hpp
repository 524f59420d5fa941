#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "colour/color.hpp"
#include "colour/colour_difference.hpp"
#include "colour/grids.hpp"

namespace quilvane {

// The colours of a set chosen for one picture, as positions in the set (from 0), ascending, and the
// closest conversion's summed squared cost with them (by RGB, the error is the root of this; by
// another metric, the sum of that metric's integer costs, see MatchCostTable).
struct ColourChoice {
    std::vector<std::size_t> chosen;
    std::int64_t squaredError = 0;
    friend bool operator==(const ColourChoice&, const ColourChoice&) = default;
};

// Chooses at most `maxColours` colours of `set` that make the closest conversion's error as small as
// it can find, the same picture and set always giving the same choice, on every machine:
// - when every colour of the picture is in the set and they are at most maxColours, exactly those
//   (each at its first place in the set), for an error of 0;
// - otherwise colours are added one at a time, each the one that lowers the error most, until there
//   are maxColours or no colour lowers it further; then, while exchanging a chosen colour for another
//   of the set (or adding one while there is room) lowers the error, the move that lowers it most is
//   made. Such a choice can still be above the best, so the search goes on from further starts spread
//   over the picture's colours and from the best choice with some of its colours replaced, each
//   improved by the same moves, and keeps the lowest error found (an equal one found later never
//   replaces it). Its draws come from a generator of its own with a fixed seed, and its length is
//   fixed, never timed. At the end, colours no pixel needs are dropped.
// Ties go to the colour earlier in the set. Never above the greedy growth and exchanges alone.
// Costs are those of `distance`. Preconditions: 1 <= maxColours <= 15; set not empty and of at most
// 256 colours.
ColourChoice ChooseColours(const SourceImage& source, std::span<const Color> set, int maxColours,
                           MatchDistance distance = MatchDistance::Rgb);

// The same, by any metric, for measuring one against another.
ColourChoice ChooseColours(const SourceImage& source, std::span<const Color> set, int maxColours,
                           ColourMetric metric);

// Greedy growth and exchanges alone, without the further starts: for measuring.
ColourChoice ChooseColoursGreedy(const SourceImage& source, std::span<const Color> set, int maxColours,
                                 ColourMetric metric = ColourMetric::Rgb);

// A far slower search, for measuring ChooseColours. Exchanges alone stop where no single exchange
// helps; from there each chosen colour in turn is taken out and kept out while the room is filled
// greedily and the exchanges run again, a restart that ends lower being kept, until none does; then
// `restarts` random choices, each improved by exchanges; then as many spread starts and 20 times as
// many replacements as ChooseColours makes, the lowest error kept. The same seed gives the same result.
ColourChoice SearchColoursLong(const SourceImage& source, std::span<const Color> set, int maxColours,
                               int restarts, unsigned seed, ColourMetric metric = ColourMetric::Rgb);

} // namespace quilvane
