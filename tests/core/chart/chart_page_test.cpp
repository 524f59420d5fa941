#include "chart/chart_page.hpp"

#include <gtest/gtest.h>

#include "chart/chart_sheets.hpp"
#include "grid_fixtures.hpp"

namespace quilvane {
namespace {

using fixtures::AllOn;

// Colour k on every cell of rows whose number modulo 15 is k - 1, so all 15 colours appear.
ColourGrid Striped() {
    ColourGrid grid;
    for (int r = 1; r <= kGridSide; ++r) {
        for (int c = 1; c <= kGridSide; ++c) {
            grid.Set(r, c, (r - 1) % 15 + 1);
        }
    }
    return grid;
}

TEST(CountColours, CountsEveryCellOfSwitchedOnColours) {
    ColourCounts counts = CountColours(Striped(), AllOn());
    EXPECT_EQ(counts.total, 1024);
    ASSERT_EQ(counts.used.size(), 15u);
    EXPECT_EQ(counts.used[0], (ColourCount{1, 96})); // rows 1, 16, 31
    EXPECT_EQ(counts.used[2], (ColourCount{3, 64})); // rows 3, 18

    auto someOff = AllOn();
    someOff[0] = false;
    someOff[14] = false;
    counts = CountColours(Striped(), someOff);
    EXPECT_EQ(counts.total, 1024 - 96 - 64);
    EXPECT_EQ(counts.used.front().colour, 2);
    EXPECT_EQ(counts.used.back().colour, 14);
}

TEST(CountColours, LeavesOutUnusedColoursAndLabelsCounts) {
    ColourGrid grid; // a design holds colour numbers from 1; fill it with colour 4
    for (int r = 1; r <= kGridSide; ++r) {
        for (int c = 1; c <= kGridSide; ++c) {
            grid.Set(r, c, 4);
        }
    }
    grid.Set(1, 1, 9);
    const ColourCounts counts = CountColours(grid, AllOn());
    EXPECT_EQ(counts.used, (std::vector<ColourCount>{{4, 1023}, {9, 1}}));
    EXPECT_EQ(CountLabel(counts.used[0]), "Colour 4: 1023 cells");
    EXPECT_EQ(CountLabel(counts.used[1]), "Colour 9: 1 cell");
}

// Isolated cells are counted over every colour, switched on or not.
TEST(CountColours, CountsIsolatedCellsOfEveryColour) {
    ColourGrid grid = fixtures::Filled(4);
    grid.Set(1, 1, 9);
    grid.Set(17, 16, 2);
    grid.Set(32, 32, 9);
    auto nineOff = AllOn();
    nineOff[8] = false;
    const ColourCounts counts = CountColours(grid, nineOff);
    EXPECT_EQ(counts.total, 1022);
    EXPECT_EQ(counts.isolated, 3);
    EXPECT_EQ(KeyFootText(counts), "Total: 1022 cells (2 cells switched off) \u00b7 Isolated: 3 cells");
    EXPECT_EQ(KeyFootText(CountColours(Striped(), AllOn())), "Total: 1024 cells \u00b7 Isolated: 0 cells");
}

} // namespace
} // namespace quilvane
