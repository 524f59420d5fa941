#pragma once

#include <array>

#include "chart/chart_page.hpp"
#include "chart/template_layout.hpp"
#include "colour/grids.hpp"
#include "colour/palettes.hpp"

namespace quilvane {

// What a printed or exported chart shows: the cells, legend colours, bar colour and background of
// a laid-out Design View, its palette number and the counts of its switched-on colours.
struct ChartDocument {
    TemplateLayout layout;
    int palette = 1; // 1..16
    ColourCounts counts;
};

// The chart of a design as a fresh Design View would show it with the default cell settings.
// `printerFriendly`: black numbers on white cells; otherwise coloured cells, numbered when `numbers`.
// checked[k - 1]: colour k is switched on. Preconditions: palette 1..16, every cell 1..15.
ChartDocument MakeChartDocument(const ColourGrid& design, int palette, const PaletteTable& palettes,
                                bool printerFriendly, bool numbers,
                                const std::array<bool, kColoursPerPalette>& checked);

// The part of the pitch that the layout leaves between its cells, held to 0..0.9.
double CellGapFraction(const TemplateLayout& layout);

// Page options at `pitchMm` with the document's own spacing between cells and the default margin.
ChartPageOptions ChartPageOptionsFor(const ChartDocument& document, double pitchMm);

// The size in points of a caption drawn in a page cell of `cellMm`, keeping the proportion of the
// caption to its cell that the Design View shows (a cell of cellSidePx pixels at 96 per inch).
double PageFontPoints(float fontSize, float cellSidePx, double cellMm);

} // namespace quilvane
