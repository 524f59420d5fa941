#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "colour/color.hpp"

namespace quilvane {

// How colours of a set are matched to a picture: by the RGB distance the built-in palettes use, or
// by a perceptual colour difference (Euclidean distance in OKLab).
enum class MatchDistance { Rgb, Perceptual };

// "rgb" or "perceptual", as the command line takes it and documents and reports name it.
[[nodiscard]] constexpr const char* DistanceName(MatchDistance distance) {
    return distance == MatchDistance::Perceptual ? "perceptual" : "rgb";
}

// The colour differences a match can be made by. Perceptual matching uses OkLab; Ciede2000 is kept
// for measuring the results.
enum class ColourMetric { Rgb, OkLab, Ciede2000 };

[[nodiscard]] constexpr ColourMetric MetricOf(MatchDistance distance) {
    return distance == MatchDistance::Perceptual ? ColourMetric::OkLab : ColourMetric::Rgb;
}

// CIE XYZ of an sRGB colour (D65, Y of white 1).
struct Xyz {
    double x = 0, y = 0, z = 0;
};

// A lightness and two opponent axes: CIELAB (L 0..100) or OKLab (L 0..1).
struct Lab {
    double L = 0, a = 0, b = 0;
};

// The sRGB colour, its channels decoded from the sRGB curve, through the sRGB primaries.
[[nodiscard]] Xyz XyzOf(Color c);

// CIELAB against the D65 white (0.95047, 1, 1.08883).
[[nodiscard]] Lab CieLabOf(const Xyz& xyz);
[[nodiscard]] Lab CieLabOf(Color c);

// OKLab, from XYZ through its cone responses and their cube roots.
[[nodiscard]] Lab OkLabOf(const Xyz& xyz);
[[nodiscard]] Lab OkLabOf(Color c);

// The CIEDE2000 colour difference of two CIELAB colours (kL = kC = kH = 1); symmetric.
[[nodiscard]] double Ciede2000(const Lab& first, const Lab& second);

// The CIEDE2000 difference of two sRGB colours.
[[nodiscard]] double Ciede2000(Color first, Color second);

// The Euclidean distance of two OKLab colours.
[[nodiscard]] double OkLabDistance(const Lab& first, const Lab& second);

// Every pairing's cost as an integer that orders as the squared difference does, at
// costs[c * targets.size() + i] for candidates[c] against targets[i]:
// - Rgb: the squared RGB distance, exactly;
// - OkLab: both colours' OKLab rounded to steps of 1/10000 first, then the squared distance in those
//   steps in integers, so comparisons and sums never hang on the last bits of a floating-point result;
// - Ciede2000: the squared difference times 10000, rounded.
// Every cost lies in 0..2^28.
[[nodiscard]] std::vector<std::int32_t> MatchCostTable(std::span<const Color> candidates,
                                                       std::span<const Color> targets, ColourMetric metric);

} // namespace quilvane
