/*
 * Converts packed sRGB colours to XYZ and on to CIELAB or OKLab, and measures how far apart two
 * colours are. Conversions start from a table of linear channel values and pass through XYZ,
 * whichever space they end in. The cost table builds on them: it converts both colour lists once,
 * then fills one row of integer costs per candidate with the chosen metric. Apart from the channel
 * table, built at first use and constant afterwards, no state is kept between calls.
 */
#include "colour/colour_difference.hpp"

#include <array>
#include <cmath>
#include <numbers>

namespace quilvane {

namespace {

constexpr double kDegrees = 180.0 / std::numbers::pi;

// The sRGB curve undone for every channel value once.
const std::array<double, 256>& LinearChannels() {
    static const std::array<double, 256> table = [] {
        std::array<double, 256> out{};
        for (int v = 0; v < 256; ++v) {
            const double s = v / 255.0;
            // The curve is a straight line near black and a power above it: channel 10 (0.0392)
            // takes the line, channel 11 (0.0431) the power.
            out[static_cast<std::size_t>(v)] = s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        }
        return out;
    }();
    return table;
}

double LabCurve(double t) {
    constexpr double kEdge = 6.0 / 29.0;
    // Below (6/29)^3, about 0.008856, a line replaces the cube root and joins it without a step.
    // At t = 0 it gives 4/29, which makes the lightness of black 116 * 4/29 - 16 = 0.
    return t > kEdge * kEdge * kEdge ? std::cbrt(t) : t / (3.0 * kEdge * kEdge) + 4.0 / 29.0;
}

double Seventh(double v) {
    const double v2 = v * v;
    return v2 * v2 * v2 * v;
}

// A hue angle in degrees, 0..360; 0 for a colour without chroma.
double HueDegrees(double b, double a) {
    // Settled before atan2, which tells signed zeros apart and could give a grey a hue of 180
    // degrees.
    if (a == 0.0 && b == 0.0) {
        return 0.0;
    }
    const double h = std::atan2(b, a) * kDegrees;
    return h < 0.0 ? h + 360.0 : h;
}

double Cosine(double degrees) {
    return std::cos(degrees / kDegrees);
}

// OKLab in whole steps of 1/10000.
struct FixedLab {
    std::int32_t L, a, b;
};

FixedLab FixedOkLab(Color c) {
    const Lab lab = OkLabOf(c);
    return {static_cast<std::int32_t>(std::lround(lab.L * 10000.0)),
            static_cast<std::int32_t>(std::lround(lab.a * 10000.0)),
            static_cast<std::int32_t>(std::lround(lab.b * 10000.0))};
}

// The element type is deduced from what `convert` returns for a colour; the call inside decltype
// is never run. The results keep the order of the input, so indices into both agree.
template <typename Convert> auto ConvertAll(std::span<const Color> colours, Convert convert) {
    std::vector<decltype(convert(Color{}))> out;
    out.reserve(colours.size());
    for (Color c : colours) {
        out.push_back(convert(c));
    }
    return out;
}

} // namespace

Xyz XyzOf(Color c) {
    const Channels ch = SplitColor(c);
    const std::array<double, 256>& linear = LinearChannels();
    // The table is indexed unchecked, so the colour must have channels in 0..255.
    const double r = linear[static_cast<std::size_t>(ch.red)];
    const double g = linear[static_cast<std::size_t>(ch.green)];
    const double b = linear[static_cast<std::size_t>(ch.blue)];
    return {0.4124564 * r + 0.3575761 * g + 0.1804375 * b, 0.2126729 * r + 0.7151522 * g + 0.0721750 * b,
            0.0193339 * r + 0.1191920 * g + 0.9503041 * b};
}

Lab CieLabOf(const Xyz& xyz) {
    const double fx = LabCurve(xyz.x / 0.95047);
    // Y needs no division because the white's Y is 1. White itself gives 1 on all three curves,
    // hence L 100 and a and b of about 0.
    const double fy = LabCurve(xyz.y);
    const double fz = LabCurve(xyz.z / 1.08883);
    return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

Lab CieLabOf(Color c) {
    return CieLabOf(XyzOf(c));
}

Lab OkLabOf(const Xyz& xyz) {
    const double l = std::cbrt(0.8189330101 * xyz.x + 0.3618667424 * xyz.y - 0.1288597137 * xyz.z);
    const double m = std::cbrt(0.0329845436 * xyz.x + 0.9293118715 * xyz.y + 0.0361456387 * xyz.z);
    const double s = std::cbrt(0.0482003018 * xyz.x + 0.2643662691 * xyz.y + 0.6338517070 * xyz.z);
    return {0.2104542553 * l + 0.7936177850 * m - 0.0040720468 * s,
            1.9779984951 * l - 2.4285922050 * m + 0.4505937099 * s,
            0.0259040371 * l + 0.7827717662 * m - 0.8086757660 * s};
}

Lab OkLabOf(Color c) {
    return OkLabOf(XyzOf(c));
}

double Ciede2000(const Lab& first, const Lab& second) {
    constexpr double k25To7 = 6103515625.0; // 25^7
    const double meanChroma = (std::hypot(first.a, first.b) + std::hypot(second.a, second.b)) / 2.0;
    // Stretches the a axis for colours of low chroma: g is 0.5 at chroma 0, about 0.146 at 25, and
    // goes to 0 for vivid colours. Chroma and hue below are computed from the stretched a.
    const double g = 0.5 * (1.0 - std::sqrt(Seventh(meanChroma) / (Seventh(meanChroma) + k25To7)));
    const double a1 = (1.0 + g) * first.a;
    const double a2 = (1.0 + g) * second.a;
    const double c1 = std::hypot(a1, first.b);
    const double c2 = std::hypot(a2, second.b);
    const double h1 = HueDegrees(first.b, a1);
    const double h2 = HueDegrees(second.b, a2);

    const double deltaL = second.L - first.L;
    const double deltaC = c2 - c1;
    double deltaHue = 0.0;
    double meanHue = h1 + h2;
    // When either colour has no chroma, its hue means nothing: the hue difference stays 0, and the
    // sum h1 + h2 is simply the other colour's hue, since HueDegrees gives 0 for the grey one.
    if (c1 * c2 != 0.0) {
        deltaHue = h2 - h1;
        // Takes the short way round the circle: from 350 to 20 degrees the difference is -330,
        // which becomes 30.
        if (deltaHue > 180.0) {
            deltaHue -= 360.0;
        } else if (deltaHue < -180.0) {
            deltaHue += 360.0;
        }
        if (std::abs(h1 - h2) <= 180.0) {
            meanHue = (h1 + h2) / 2.0;
        } else {
            // The mean must lie on the short arc too: 350 and 20 add up to 370 and give 5, not
            // 185; 340 and 10 add up to 350 and give 355.
            meanHue = (h1 + h2 < 360.0 ? h1 + h2 + 360.0 : h1 + h2 - 360.0) / 2.0;
        }
    }
    const double deltaH = 2.0 * std::sqrt(c1 * c2) * std::sin(deltaHue / (2.0 * kDegrees));

    const double meanL = (first.L + second.L) / 2.0;
    const double meanC = (c1 + c2) / 2.0;
    const double t = 1.0 - 0.17 * Cosine(meanHue - 30.0) + 0.24 * Cosine(2.0 * meanHue) +
                     0.32 * Cosine(3.0 * meanHue + 6.0) - 0.20 * Cosine(4.0 * meanHue - 63.0);
    const double hueTurn = (meanHue - 275.0) / 25.0;
    const double deltaTheta = 30.0 * std::exp(-hueTurn * hueTurn);
    const double rc = 2.0 * std::sqrt(Seventh(meanC) / (Seventh(meanC) + k25To7));
    const double lOff = (meanL - 50.0) * (meanL - 50.0);
    const double sl = 1.0 + 0.015 * lOff / std::sqrt(20.0 + lOff);
    const double sc = 1.0 + 0.045 * meanC;
    const double sh = 1.0 + 0.015 * meanC * t;
    // Couples the chroma and hue differences, with noticeable effect only for mean hues around 275
    // degrees, because deltaTheta fades quickly on either side.
    const double rt = -std::sin(2.0 * deltaTheta / kDegrees) * rc;
    const double l = deltaL / sl;
    const double c = deltaC / sc;
    const double h = deltaH / sh;
    // The cross term can be negative. In exact arithmetic it cannot outweigh the squares, as rt
    // stays within -2..2, but rounding could leave a tiny negative sum, and its root would be NaN.
    return std::sqrt(std::max(0.0, l * l + c * c + h * h + rt * c * h));
}

double Ciede2000(Color first, Color second) {
    return Ciede2000(CieLabOf(first), CieLabOf(second));
}

double OkLabDistance(const Lab& first, const Lab& second) {
    const double dl = first.L - second.L;
    const double da = first.a - second.a;
    const double db = first.b - second.b;
    return std::sqrt(dl * dl + da * da + db * db);
}

std::vector<std::int32_t> MatchCostTable(std::span<const Color> candidates, std::span<const Color> targets,
                                         ColourMetric metric) {
    const std::size_t n = targets.size();
    std::vector<std::int32_t> costs(candidates.size() * n);
    // Each case converts both lists before pairing them, so the costly conversions grow with the
    // sum of the list sizes and only the cheap differences with their product.
    switch (metric) {
    case ColourMetric::Rgb: {
        // The squared RGB distance, with every colour split into its channels once.
        const std::vector<Channels> from = ConvertAll(candidates, SplitColor);
        const std::vector<Channels> to = ConvertAll(targets, SplitColor);
        for (std::size_t c = 0; c < candidates.size(); ++c) {
            for (std::size_t i = 0; i < n; ++i) {
                const int dr = to[i].red - from[c].red;
                const int dg = to[i].green - from[c].green;
                const int db = to[i].blue - from[c].blue;
                costs[c * n + i] = dr * dr + dg * dg + db * db;
            }
        }
        break;
    }
    case ColourMetric::OkLab: {
        const std::vector<FixedLab> from = ConvertAll(candidates, FixedOkLab);
        const std::vector<FixedLab> to = ConvertAll(targets, FixedOkLab);
        for (std::size_t c = 0; c < candidates.size(); ++c) {
            for (std::size_t i = 0; i < n; ++i) {
                const std::int32_t dl = from[c].L - to[i].L;
                const std::int32_t da = from[c].a - to[i].a;
                const std::int32_t db = from[c].b - to[i].b;
                // Lightness spans about 10000 steps, so its square of about 10^8 leaves ample room
                // in 32 bits for the other two.
                costs[c * n + i] = dl * dl + da * da + db * db;
            }
        }
        break;
    }
    case ColourMetric::Ciede2000: {
        // The lambda picks the overload that takes a Color; the bare name CieLabOf would be
        // ambiguous as a template argument.
        const std::vector<Lab> from = ConvertAll(candidates, [](Color c) { return CieLabOf(c); });
        const std::vector<Lab> to = ConvertAll(targets, [](Color c) { return CieLabOf(c); });
        for (std::size_t c = 0; c < candidates.size(); ++c) {
            for (std::size_t i = 0; i < n; ++i) {
                const double d = Ciede2000(from[c], to[i]);
                // A difference of 2.5 costs 62500 and one of 0.01 costs 1; those below about 0.007
                // round to 0 and count as equal.
                costs[c * n + i] = static_cast<std::int32_t>(std::lround(d * d * 10000.0));
            }
        }
        break;
    }
    }
    return costs;
}

} // namespace quilvane
