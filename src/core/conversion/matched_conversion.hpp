#pragma once

#include <span>

#include "colour/colour_difference.hpp"
#include "colour/random_source.hpp"
#include "conversion/conversion.hpp"

namespace quilvane {

// Closest and speckly conversion with one palette of the user's own, each pixel matched by the
// metric's costs (MatchCostTable) in place of RGB distances: the nearest is the lowest cost, ties to
// the lower colour number; speckly weighs the two nearest by the roots of their costs as by
// distances, one draw per pixel. The error is counted in RGB whatever the metric (the root of the
// summed squared RGB distances of each pixel to the colour it got), so it compares with the built-in
// palettes' errors. Preconditions: 1..15 colours.
SingleConversion ConvertClosestByCost(const SourceImage& source, std::span<const Color> colours,
                                      ColourMetric metric);
SingleConversion ConvertSpecklyByCost(const SourceImage& source, std::span<const Color> colours,
                                      RandomSource& random, ColourMetric metric);

} // namespace quilvane
