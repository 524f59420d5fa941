/*
 * Tallies a design's cells by colour, puts those counts into words, and supplies the two paper
 * sizes. CountColours first counts into a fixed array and then copies it out in colour order, so
 * the list of used colours comes out sorted and without zero entries.
 */
#include "chart/chart_page.hpp"

#include "design/design_edits.hpp"
#include "text/translated.hpp"

namespace quilvane {

ColourCounts CountColours(const ColourGrid& design, const std::array<bool, kColoursPerPalette>& enabled) {
    std::array<int, kColoursPerPalette> cells{};
    for (std::uint8_t colour : design.Cells()) {
        // The range test comes first, so a value of 0 or above the palette never reaches
        // enabled[colour - 1].
        if (colour >= 1 && colour <= kColoursPerPalette && enabled[colour - 1]) {
            ++cells[colour - 1];
        }
    }
    ColourCounts out;
    for (int k = 1; k <= kColoursPerPalette; ++k) {
        if (cells[k - 1] > 0) {
            out.used.push_back({k, cells[k - 1]});
            out.total += cells[k - 1];
        }
    }
    out.isolated = CountIsolated(design);
    return out;
}

std::string CellCountText(int cells) {
    return cells == 1 ? Translated("quilvane::ChartTexts", "%n cell", nullptr, cells)
                      : Translated("quilvane::ChartTexts", "%n cells", nullptr, cells);
}

std::string CountLabel(const ColourCount& count) {
    return WithArgs(Translated("quilvane::ChartTexts", "Colour %1: %2"),
                    {std::to_string(count.colour), CellCountText(count.cells)});
}

PageSize A4Page() {
    return {210.0, 297.0, "A4"};
}
PageSize LetterPage() {
    return {215.9, 279.4, "Letter"};
}

} // namespace quilvane
