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

// Noise over the whole cube: 1024 colours without any order, the hardest picture for the choice.
inline SourceImage NoisePicture(unsigned seed) {
    SourceImage image;
    for (int y = 0; y < kGridSide; ++y) {
        for (int x = 0; x < kGridSide; ++x) {
            seed = NextSeed(seed);
            image.SetPixel(x, y, Color(static_cast<std::int32_t>(seed >> 8)));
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
