/*
 * Checks the choice of what a chart prints in its cells (numbers, symbols or both), the fixed
 * symbol for each colour number, and the cell colours a chart document keeps for choosing them.
 * Charts are built from a built-in palette and from an own colour set, then compared cell by cell
 * with the grid they came from.
 */
#include "chart/chart_marks.hpp"

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "chart/chart_document.hpp"
#include "grid_fixtures.hpp"

namespace quilvane {
namespace {

TEST(ChartMarks, AreReadByTheirNamesOnly) {
    for (const ChartMarks marks : {ChartMarks::Numbers, ChartMarks::Symbols, ChartMarks::Both}) {
        // Writing a name and reading it back must give the same value, so a stored choice
        // survives.
        EXPECT_EQ(ReadChartMarks(ChartMarksName(marks)), marks);
    }
    EXPECT_EQ(ChartMarksName(ChartMarks::Symbols), "symbols");
    // Reading is exact: capitals, a trailing space, a shortened name and the empty text all yield
    // no value.
    for (const char* other : {"", "Symbols", "symbol", "both ", "none"}) {
        EXPECT_FALSE(ReadChartMarks(other)) << other;
    }
}

// Every colour number has a symbol of its own, fixed by the number alone.
TEST(ChartMarks, EachColourNumberHasItsOwnSymbol) {
    std::set<ChartSymbol> symbols;
    std::set<std::string> names;
    for (int colour = 1; colour <= kColoursPerPalette; ++colour) {
        symbols.insert(SymbolOfColour(colour));
        names.insert(std::string(ChartSymbolName(SymbolOfColour(colour))));
    }
    // A set drops duplicates, so the full size proves that no two colours share a symbol or a
    // symbol name.
    EXPECT_EQ(symbols.size(), std::size_t(kChartSymbolCount));
    EXPECT_EQ(names.size(), std::size_t(kChartSymbolCount));
    EXPECT_EQ(SymbolOfColour(1), ChartSymbol::FilledCircle);
    EXPECT_EQ(SymbolOfColour(7), ChartSymbol::FilledStar);
    EXPECT_EQ(SymbolOfColour(15), ChartSymbol::Heart);
}

ColourGrid Woven() {
    ColourGrid grid;
    for (int r = 1; r <= kGridSide; ++r) {
        for (int c = 1; c <= kGridSide; ++c) {
            // The colour changes along rows and columns, so a swapped or mirrored index shows: (1,
            // 1) holds 4 and (1, 32) holds 6.
            grid.Set(r, c, (r + 2 * c) % 15 + 1);
        }
    }
    return grid;
}

// The chart knows each cell's colour as it lies, so its symbol follows the cell: switched-off colours
// carry none, a mirrored chart carries them mirrored, and a colour set's colours go by their places.
TEST(ChartMarks, TheChartKnowsEachCellsColourAsItLies) {
    const ColourGrid grid = Woven();
    PaletteTable palettes;
    FillBuiltInPalettes(palettes);
    std::array<bool, kColoursPerPalette> checked = fixtures::AllOn();
    checked[4 - 1] = false;
    const ChartDocument plain = MakeChartDocument(grid, 9, palettes, true, true, checked);
    EXPECT_EQ(plain.marks, ChartMarks::Numbers);
    ChartDocument mirrored = plain;
    MirrorChartDocument(mirrored);
    for (int r = 1; r <= kGridSide; ++r) {
        for (int c = 1; c <= kGridSide; ++c) {
            const int colour = grid(r, c);
            // 0 marks a cell that carries no colour, which works because colour numbers start at
            // 1.
            const int expected = colour == 4 ? 0 : colour;
            EXPECT_EQ(plain.cellColours[CellIndex(r, c)], expected) << r << "," << c;
            EXPECT_EQ(mirrored.cellColours[CellIndex(r, kGridSide + 1 - c)], expected) << r << "," << c;
        }
    }

    OwnPalette own;
    own.setName = "Beads";
    for (int k = 1; k <= 3; ++k) {
        own.colours.push_back({RGB(10 * k, 0, 0), "Red " + std::to_string(k)});
    }
    ColourGrid small;
    for (int r = 1; r <= kGridSide; ++r) {
        for (int c = 1; c <= kGridSide; ++c) {
            small.Set(r, c, (r + c) % 3 + 1);
        }
    }
    const ChartDocument set = MakeOwnChartDocument(small, own, false, true, fixtures::AllOn());
    // (1 + 1) % 3 + 1 is 3, (1 + 2) % 3 + 1 is 1 and (32 + 32) % 3 + 1 is 2, so all three places
    // in the set are seen.
    EXPECT_EQ(set.cellColours[CellIndex(1, 1)], 3);
    EXPECT_EQ(set.cellColours[CellIndex(1, 2)], 1);
    EXPECT_EQ(set.cellColours[CellIndex(32, 32)], 2);
}

} // namespace
} // namespace quilvane
