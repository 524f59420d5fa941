#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "colour/color.hpp"
#include "colour/colour_set.hpp"
#include "colour/grids.hpp"

// Colour sets and 32 x 32 pictures for the colour-set benchmarks, made in code.
namespace quilvane::bench {

inline unsigned NextSeed(unsigned seed) {
    return seed * 1664525u + 1013904223u;
}

// 256 colours spread at random over the cube: the largest set a file may hold.
inline std::vector<Color> RandomSet(unsigned seed) {
    std::vector<Color> set;
    for (std::size_t i = 0; i < kMaxSetColours; ++i) {
        seed = NextSeed(seed);
        set.emplace_back(static_cast<std::int32_t>(seed >> 8));
    }
    return set;
}

// 1024 different colours: smooth waves with grain, the hardest kind of picture for the choice.
inline SourceImage Photo(unsigned seed) {
    SourceImage image;
    for (int y = 0; y < kGridSide; ++y) {
        for (int x = 0; x < kGridSide; ++x) {
            seed = NextSeed(seed);
            const int n = static_cast<int>(seed >> 28);
            image.SetPixel(
                x, y,
                RGB(std::clamp(static_cast<int>(128 + 100 * std::sin(0.2 * x + 0.1 * y)) + n, 0, 255),
                    std::clamp(static_cast<int>(120 + 90 * std::cos(0.15 * y - 0.1 * x)) + n, 0, 255),
                    (8 * x + 5 * y + n) % 256));
        }
    }
    return image;
}

// Colour from hue (0..360), saturation and value (0..1).
inline Color FromHsv(double hue, double saturation, double value) {
    const double c = value * saturation;
    const double h = std::fmod(hue, 360.0) / 60.0;
    const double x = c * (1.0 - std::fabs(std::fmod(h, 2.0) - 1.0));
    double r = 0, g = 0, b = 0;
    if (h < 1) {
        r = c, g = x;
    } else if (h < 2) {
        r = x, g = c;
    } else if (h < 3) {
        g = c, b = x;
    } else if (h < 4) {
        g = x, b = c;
    } else if (h < 5) {
        r = x, b = c;
    } else {
        r = c, b = x;
    }
    const double m = value - c;
    const auto channel = [&](double v) {
        return std::clamp(static_cast<int>(std::lround(255 * (v + m))), 0, 255);
    };
    return RGB(channel(r), channel(g), channel(b));
}

// A bead maker's range: 12 hues in light, full, deep and muted, 8 greys from white to black (56).
inline std::vector<Color> BeadLikeSet() {
    std::vector<Color> set;
    for (int h = 0; h < 12; ++h) {
        const double hue = 30.0 * h + 8.0;
        set.push_back(FromHsv(hue, 0.35, 1.0));
        set.push_back(FromHsv(hue, 0.9, 0.95));
        set.push_back(FromHsv(hue, 0.85, 0.55));
        set.push_back(FromHsv(hue, 0.4, 0.6));
    }
    for (int g = 0; g < 8; ++g) {
        const int v = 255 * g / 7;
        set.push_back(RGB(v, v, v));
    }
    return set;
}

// A thread maker's range: 24 hues in 8 shades each, uneven as real ranges are, then 10 greys and
// browns (202).
inline std::vector<Color> ThreadLikeSet() {
    std::vector<Color> set;
    unsigned seed = 31;
    for (int h = 0; h < 24; ++h) {
        for (int s = 0; s < 8; ++s) {
            seed = NextSeed(seed);
            const double jitter = static_cast<double>(seed >> 24) / 255.0;
            set.push_back(FromHsv(15.0 * h + 6.0 * jitter, 0.25 + 0.1 * s, 1.0 - 0.1 * s + 0.05 * jitter));
        }
    }
    for (int g = 0; g < 10; ++g) {
        set.push_back(g % 2 == 0 ? RGB(28 * g, 28 * g, 28 * g) : FromHsv(30.0, 0.5, 0.2 + 0.08 * g));
    }
    return set;
}

// Pictures of many kinds for the choice: smooth photos with grain, flat drawings with soft edges,
// greys, a dark scene, a sunset, skin and hair, noise and a nearly plain picture.
inline SourceImage MadePicture(int kind) {
    SourceImage image;
    unsigned seed = 977u * static_cast<unsigned>(kind) + 5u;
    for (int y = 0; y < kGridSide; ++y) {
        for (int x = 0; x < kGridSide; ++x) {
            seed = NextSeed(seed);
            const int n = static_cast<int>(seed >> 27) - 16; // grain, -16..15
            const double dx = x - 15.5;
            const double dy = y - 15.5;
            const double r2 = dx * dx + dy * dy;
            Color c;
            switch (kind) {
            case 0: { // a flat drawing: sky, sun, hill and house, edges blended
                const bool sun = (x - 24) * (x - 24) + (y - 7) * (y - 7) < 20;
                const bool hill = y > 20 + 4 * std::sin(x / 5.0);
                const bool house = x > 5 && x < 14 && y > 14 && y < 26;
                c = house  ? RGB(190, 40, 40)
                    : sun  ? RGB(250, 220, 40)
                    : hill ? RGB(40, 150, 50)
                           : RGB(120, 180, 240);
                if ((x + y) % 7 == 0 && hill) {
                    c = RGB(30, 110, 40);
                }
                break;
            }
            case 1: // greys: a lit sphere
                c = RGB(std::clamp(static_cast<int>(230 - r2 * 0.9) + n / 4, 0, 255),
                        std::clamp(static_cast<int>(230 - r2 * 0.9) + n / 4, 0, 255),
                        std::clamp(static_cast<int>(230 - r2 * 0.9) + n / 4, 0, 255));
                break;
            case 2: // a dark scene with a few lights
                c = RGB(std::clamp(20 + n / 2 + ((x * 7 + y * 3) % 31 == 0 ? 200 : 0), 0, 255),
                        std::clamp(25 + n / 2 + y, 0, 255), std::clamp(50 + n / 2 + x, 0, 255));
                break;
            case 3: // a sunset: hue over the rows, sea below
                c = y < 20 ? FromHsv(10.0 + 2.5 * y + n / 8.0, 0.8, 0.95 - 0.01 * y)
                           : FromHsv(210.0 + n / 4.0, 0.6, 0.3 + 0.02 * x);
                break;
            case 4: { // skin and hair: a face on a plain ground
                const bool face = dx * dx / 1.6 + dy * dy < 120;
                const bool hair = dy < -6 && r2 < 200;
                c = hair   ? FromHsv(25.0, 0.7, 0.25 + n / 200.0)
                    : face ? FromHsv(22.0 + n / 8.0, 0.35 + 0.01 * dy, 0.85 - 0.004 * r2)
                           : RGB(200 + n / 2, 205 + n / 2, 190);
                break;
            }
            case 5: // noise over the whole cube
                c = Color(static_cast<std::int32_t>(seed >> 8));
                break;
            case 6: // nearly plain: one colour with grain
                c = RGB(140 + n / 3, 110 + n / 3, 90 + n / 3);
                break;
            default: // stripes of saturated colour
                c = FromHsv(45.0 * ((x + 2 * y) / 6 % 8) + n, 1.0, 0.9);
                break;
            }
            image.SetPixel(x, y, c);
        }
    }
    return image;
}

inline ColourSet NamedSet(const std::vector<Color>& colours, const char* name) {
    ColourSet set{name, {}};
    for (Color c : colours) {
        set.colours.push_back({c, "colour"});
    }
    return set;
}

} // namespace quilvane::bench
