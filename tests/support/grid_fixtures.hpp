#pragma once

#include <array>

#include "colour/color.hpp"
#include "colour/grids.hpp"
#include "colour/palettes.hpp"

namespace quilvane::fixtures {

// Every one of the 15 colours switched on, as the legend's check boxes start.
inline std::array<bool, kColoursPerPalette> AllOn() {
    std::array<bool, kColoursPerPalette> on{};
    on.fill(true);
    return on;
}

// A design of one colour number on all 1024 cells. Precondition: 1 <= colour <= 15.
inline ColourGrid Filled(int colour) {
    ColourGrid grid;
    for (int r = 1; r <= kGridSide; ++r) {
        for (int c = 1; c <= kGridSide; ++c) {
            grid.Set(r, c, colour);
        }
    }
    return grid;
}

// Every colour on a diagonal weave, so neighbouring cells differ; another step, another weave.
inline ColourGrid Woven(int rowStep = 7) {
    ColourGrid grid;
    for (int r = 1; r <= kGridSide; ++r) {
        for (int c = 1; c <= kGridSide; ++c) {
            grid.Set(r, c, (rowStep * r + 3 * c) % 15 + 1);
        }
    }
    return grid;
}

// The 16 built-in palettes.
inline PaletteTable BuiltInPalettes() {
    PaletteTable table;
    FillBuiltInPalettes(table);
    return table;
}

// A reduced picture of one colour on all 1024 pixels.
inline SourceImage Filled(Color colour) {
    SourceImage image;
    for (int y = 0; y < kGridSide; ++y) {
        for (int x = 0; x < kGridSide; ++x) {
            image.SetPixel(x, y, colour);
        }
    }
    return image;
}

} // namespace quilvane::fixtures
