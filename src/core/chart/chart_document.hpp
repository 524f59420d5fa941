#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "chart/chart_marks.hpp"
#include "chart/chart_page.hpp"
#include "chart/template_layout.hpp"
#include "colour/colour_set.hpp"
#include "colour/grids.hpp"
#include "colour/palettes.hpp"

namespace quilvane {

// What a printed or exported chart shows: the cells, legend colours and bar colour of the design laid
// out afresh, its palette number, the counts of its switched-on colours and the names it is known by.
struct ChartDocument {
    TemplateLayout layout;
    int palette = 1; // 1..16
    ColourCounts counts;
    std::string name;                                          // the picture's name; empty when unknown
    std::array<std::string, kColoursPerPalette> colourNames{}; // colourNames[k - 1]; empty for none
    std::string paletteName; // the name of a colour set of one's own; empty for a built-in palette
    bool mirrored = false;   // columns flipped, for working from the back
    // The colour number (1..15) of the cell at each row-major place as the chart lies, 0 where the
    // colour is switched off: what the boards' counts are counted from.
    std::array<std::uint8_t, kGridCells> cellColours{};
    ChartMarks marks = ChartMarks::Numbers; // what the cells of the printed chart carry
};

// Flips the chart's columns, for working from the back of the board (ironing, tape): the cell that
// lies in column 1 lies in column 32, and so on; rows, counts and key stay. The rulers go on
// numbering the board as it lies, and the title says the chart is mirrored.
void MirrorChartDocument(ChartDocument& document);

// The chart as it is to be drawn: mirrored when asked, its cells carrying `marks`.
ChartDocument DrawnChart(const ChartDocument& document, bool mirrored, ChartMarks marks);

// The chart's title at `pitchMm`, as ChartTitleText gives it, saying when it is mirrored.
std::string ChartDocumentTitle(const ChartDocument& document, double pitchMm);

// What the chart calls its palette: the set's own name, else "Palette k/16".
std::string ChartPaletteTitle(const ChartDocument& document);

// Whether some colour has a name of its own (a set's colours), so lists of them show names.
bool HasColourNames(const ChartDocument& document);

// The chart of a design as a fresh Design View would show it with the default cell settings, so it
// depends on nothing an earlier layout on screen left behind.
// `printerFriendly`: black numbers on white cells; otherwise coloured cells, numbered when `numbers`.
// checked[k - 1]: colour k is switched on. Preconditions: palette 1..16, every cell 1..15.
ChartDocument MakeChartDocument(const ColourGrid& design, int palette, const PaletteTable& palettes,
                                bool printerFriendly, bool numbers,
                                const std::array<bool, kColoursPerPalette>& checked);

// The same for a design in a colour set's own colours (every cell 1..own.colours.size()): the key
// and the table of colours used give each colour's name, the title the set's name.
ChartDocument MakeOwnChartDocument(const ColourGrid& design, const OwnPalette& own, bool printerFriendly,
                                   bool numbers, const std::array<bool, kColoursPerPalette>& checked);

// The size in points of the numbers on a sheet's cells of `pitchMm`: two digits fit across a cell
// with room to spare.
double SheetCaptionPoints(double pitchMm);

} // namespace quilvane
