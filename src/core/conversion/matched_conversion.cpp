/*
 * Converts a picture with one small set of colours, choosing by a metric's integer costs but
 * counting the error in RGB. All costs are worked out up front in one table; a shared loop then
 * finds the two cheapest colours for each pixel and lets the caller's choice pick between them.
 * Places in the set count from 0 until the grid is written, where they become colour numbers from
 * 1.
 */
#include "conversion/matched_conversion.hpp"

#include <cassert>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace quilvane {

namespace {

// Places count from 0, so only a cost still at the maximum shows that nothing has been found.
struct CheapestTwo {
    std::size_t best = 0;
    std::size_t second = 0;
    std::int32_t bestCost = std::numeric_limits<std::int32_t>::max();
    std::int32_t secondCost = std::numeric_limits<std::int32_t>::max();
};

// Runs `choose` (pixel index, cheapest two) over every pixel in row order; it gives the colour's
// place in `colours`, from 0.
template <typename Choose>
SingleConversion ConvertByCost(const SourceImage& source, std::span<const Color> colours, ColourMetric metric,
                               Choose choose) {
    assert(!colours.empty() && colours.size() <= static_cast<std::size_t>(kColoursPerPalette));
    const std::span<const Color> pixels(source.Pixels());
    const std::vector<std::int32_t> costs = MatchCostTable(colours, pixels, metric);
    SingleConversion out;
    double sum = 0.0;
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        CheapestTwo two;
        for (std::size_t k = 0; k < colours.size(); ++k) {
            // The table holds one run of all pixels per colour: with 1024 pixels, colour place 2
            // and pixel 5 are at 2 * 1024 + 5 = 2053.
            const std::int32_t cost = costs[k * pixels.size() + i];
            if (cost < two.bestCost) {
                two.second = two.best;
                two.secondCost = two.bestCost;
                two.best = k;
                two.bestCost = cost;
            } else if (cost < two.secondCost) {
                // Equal costs leave the earlier colour in first place and put the later one here.
                two.second = k;
                two.secondCost = cost;
            }
        }
        const std::size_t chosen = choose(two);
        sum += static_cast<double>(SquaredColorDistance(pixels[i], colours[chosen]));
        const int row = static_cast<int>(i) / kGridSide + 1;
        const int column = static_cast<int>(i) % kGridSide + 1;
        out.result.Set(row, column, static_cast<int>(chosen) + 1);
    }
    out.error = std::sqrt(sum);
    return out;
}

} // namespace

SingleConversion ConvertClosestByCost(const SourceImage& source, std::span<const Color> colours,
                                      ColourMetric metric) {
    return ConvertByCost(source, colours, metric, [](const CheapestTwo& two) { return two.best; });
}

SingleConversion ConvertSpecklyByCost(const SourceImage& source, std::span<const Color> colours,
                                      RandomSource& random, ColourMetric metric) {
    const bool alone = colours.size() == 1;
    return ConvertByCost(source, colours, metric, [&random, alone](const CheapestTwo& two) {
        const double u = random.Next(); // drawn even for one colour, one per pixel
        // With one colour secondCost still holds its starting maximum, which is no real cost to
        // weigh against.
        if (alone) {
            return two.best;
        }
        return SpecklyKeepsNearer(std::sqrt(static_cast<double>(two.bestCost)),
                                  std::sqrt(static_cast<double>(two.secondCost)), u)
                   ? two.best
                   : two.second;
    });
}

} // namespace quilvane
