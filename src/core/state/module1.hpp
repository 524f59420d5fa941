#pragma once

#include <optional>

#include "colour/colour_set.hpp"
#include "colour/grids.hpp"
#include "colour/palettes.hpp"

namespace quilvane {

// The state both windows share for the whole run. Owned by the application, handed by reference.
struct Module1 {
    PaletteTable Palettes;
    std::optional<ColourGrid> Design;  // empty until a design is chosen or loaded
    std::optional<int> CurrentPalette; // 1..16 once Design is set in a built-in palette's colours
    // Set instead of CurrentPalette when Design is drawn with colours chosen from a colour set.
    std::optional<OwnPalette> OwnColours;
};

} // namespace quilvane
