#pragma once

#include <cmath>

#include "colour/color.hpp"
#include "colour/grids.hpp"
#include "colour/palettes.hpp"
#include "conversion/conversion.hpp"

namespace quilvane::fixtures {

// Closest colour in the plain form of the rule, a root per distance, which ConvertClosest must match
// bit for bit: what the tests check it against and the conversion benchmark measures it beside.
inline Conversion ConvertClosestLiteral(const SourceImage& source, const PaletteTable& palettes) {
    // Beaten by every distance (the largest is 255 * sqrt(3)).
    constexpr double kNoDistance = 500.0;
    Conversion out;
    for (int p = 1; p <= kPaletteCount; ++p) {
        double sum = 0.0;
        for (int r = 1; r <= kGridSide; ++r) {
            for (int c = 1; c <= kGridSide; ++c) {
                const Color pixel = source.Pixel(c - 1, r - 1);
                double best = kNoDistance;
                for (int j = 1; j <= kColoursPerPalette; ++j) {
                    const double d = ColorDistance(pixel, palettes(j, p));
                    if (d < best) {
                        best = d;
                        out.results.Palette(p).Set(r, c, j);
                    }
                }
                sum += best * best;
            }
        }
        out.PaletteError[p - 1] = std::sqrt(sum);
    }
    return out;
}

} // namespace quilvane::fixtures
