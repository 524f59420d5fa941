#pragma once

#include <array>
#include <string>
#include <vector>

#include "colour/grids.hpp"

namespace quilvane {

// How many cells of a design each colour covers, counting only colours that are switched on.
struct ColourCount {
    int colour = 0; // 1..15
    int cells = 0;
    friend bool operator==(const ColourCount&, const ColourCount&) = default;
};

struct ColourCounts {
    std::vector<ColourCount> used; // colours with at least one cell, by colour number
    int total = 0;                 // cells of switched-on colours
    int isolated = 0;              // cells of any colour that none of their neighbours shares
};

// enabled[k - 1] tells whether colour k is switched on; switched-off cells are blank and not counted,
// except among the isolated cells (design/design_edits.hpp), where every colour counts.
ColourCounts CountColours(const ColourGrid& design, const std::array<bool, kColoursPerPalette>& enabled);

// A number of cells as every text that counts them says it: "1 cell", "132 cells".
std::string CellCountText(int cells);

// "Colour 7: 132 cells" (or "1 cell").
std::string CountLabel(const ColourCount& count);

struct PageSize {
    double widthMm = 0;
    double heightMm = 0;
    std::string name;
};
PageSize A4Page();
PageSize LetterPage();

struct RectMm {
    double x = 0, y = 0, width = 0, height = 0;
    [[nodiscard]] double right() const { return x + width; }
    [[nodiscard]] double bottom() const { return y + height; }
};

// The cell pitches offered to the user: fuse beads of the common sizes.
inline constexpr std::array<double, 3> kOfferedPitchesMm = {2.6, 5.0, 8.0};

} // namespace quilvane
