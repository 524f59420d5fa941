/*
 * Checks the edits made to a 32 by 32 colour grid: finding and tidying isolated cells, filling a
 * joined region, painting strokes and numbering cells. Tidying and filling return a list of
 * changes, each with a cell, its colour before and its colour after, and a stroke gathers the same
 * kind of list call by call. The tests apply such a list with ApplyAfter to see the result and,
 * where undo matters, take it back with ApplyBefore. Inputs and expected grids are drawn as small
 * pictures over a plain background, and cells are numbered from 1, row by row.
 */
#include "design/design_edits.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "grid_fixtures.hpp"

namespace quilvane {
namespace {

using fixtures::Filled;

// A design of `background` with `rows` drawn from (top, left) on: one character a cell, '1'..'9' and
// 'a'..'f' for colours 1..15, '.' leaving the background.
ColourGrid Drawn(int background, const std::vector<std::string>& rows, int top = 1, int left = 1) {
    ColourGrid grid = Filled(background);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            const char ch = rows[r][c];
            if (ch != '.') {
                // Digits sort before letters, so one comparison splits them: '7' gives 7 and 'c'
                // gives 'c' - 'a' + 10 = 12.
                const int colour = ch <= '9' ? ch - '0' : ch - 'a' + 10;
                // Rows and columns count from 1, so with the default top and left the first
                // character lands on (1, 1). A drawing has to fit between its start and row and
                // column 32.
                grid.Set(top + static_cast<int>(r), left + static_cast<int>(c), colour);
            }
        }
    }
    return grid;
}

// Cells whose row and column add up to an even number, (1, 1) among them, get `even`. A step to a
// side neighbour changes that sum by one, so side neighbours differ whenever the two colours do.
ColourGrid Checkerboard(int even, int odd) {
    ColourGrid grid;
    for (int r = 1; r <= kGridSide; ++r) {
        for (int c = 1; c <= kGridSide; ++c) {
            grid.Set(r, c, (r + c) % 2 == 0 ? even : odd);
        }
    }
    return grid;
}

// Turns the flags, indexed from 0, into cell numbers from 1. The list comes out in ascending
// order, so a case has to name its expected cells in that order too.
std::vector<int> IsolatedList(const ColourGrid& design) {
    const auto isolated = IsolatedCells(design);
    std::vector<int> cells;
    for (int cell = 1; cell <= kGridCells; ++cell) {
        if (isolated[static_cast<std::size_t>(cell - 1)]) {
            cells.push_back(cell);
        }
    }
    return cells;
}

struct IsolatedCase {
    std::string name;
    ColourGrid design;
    std::vector<int> isolated;
};

class IsolatedCellsTest : public testing::TestWithParam<IsolatedCase> {};

TEST_P(IsolatedCellsTest, FindsTheCellsNoNeighbourShares) {
    const IsolatedCase& c = GetParam();
    EXPECT_EQ(IsolatedList(c.design), c.isolated);
    // The count is a separate function, so it is held to the same list as the flags.
    EXPECT_EQ(CountIsolated(c.design), static_cast<int>(c.isolated.size()));
}

// Corner and LastCell use cells 1 and 1024, which have two side neighbours instead of four, so the
// search has to cope with neighbours that do not exist.
INSTANTIATE_TEST_SUITE_P(
    Designs, IsolatedCellsTest,
    testing::Values(IsolatedCase{"OneColour", Filled(4), {}}, IsolatedCase{"Corner", Drawn(4, {"7"}), {1}},
                    IsolatedCase{"InsideTheGrid", Drawn(4, {".2"}, 5, 9), {CellNumber(5, 10)}},
                    IsolatedCase{"APairIsNotIsolated", Drawn(4, {"22"}, 5, 9), {}},
                    IsolatedCase{"AColumnPairIsNotIsolated", Drawn(4, {"2", "2"}, 5, 9), {}},
                    // Diagonal neighbours do not count.
                    IsolatedCase{
                        "Diagonal", Drawn(4, {"2.", ".2"}, 5, 9), {CellNumber(5, 9), CellNumber(6, 10)}},
                    // The last cell of a row and the first of the next follow each other but do not touch.
                    IsolatedCase{"RowEndAndNextRowStart", Drawn(4, {"5"}, 3, 32), {CellNumber(3, 32)}},
                    IsolatedCase{"RowEndBesideNextRowStart",
                                 [] {
                                     ColourGrid g = Drawn(4, {"5"}, 3, 32);
                                     g.Set(4, 1, 5);
                                     return g;
                                 }(),
                                 {CellNumber(3, 32), CellNumber(4, 1)}},
                    // A pair across the middle of the grid, where the marker bars lie, is a pair.
                    IsolatedCase{"PairAcrossTheMiddle", Drawn(4, {"9", "9"}, 16, 17), {}},
                    IsolatedCase{"LastCell", Drawn(4, {"c"}, 32, 32), {kGridCells}}),
    [](const testing::TestParamInfo<IsolatedCase>& info) { return info.param.name; });

// A plain TEST may share the name of the parameterised fixture, because the parameterised cases
// run under the name Designs/IsolatedCellsTest.
TEST(IsolatedCellsTest, EveryCellOfACheckerboardIsIsolated) {
    EXPECT_EQ(CountIsolated(Checkerboard(1, 2)), kGridCells);
}

TEST(TidyIsolatedTest, TakesTheMostCommonNeighbourColour) {
    // The 7 has three neighbours of 3 and one of 5.
    const ColourGrid design = Drawn(3, {".5.", ".7.", "..."}, 10, 10);
    // The changes are compared as a list, so their order counts: (10, 11) is cell 9 * 32 + 11 =
    // 299 and comes before (11, 11), cell 331.
    const CellChanges changes = TidyIsolated(design);
    // The 5 is isolated too: its neighbours are 3, 3, 3 and the 7.
    const CellChanges expected{{CellNumber(10, 11), 5, 3}, {CellNumber(11, 11), 7, 3}};
    EXPECT_EQ(changes, expected);
}

TEST(TidyIsolatedTest, ATieGoesToTheLowerColourNumber) {
    // The 6 has two neighbours of 9 and two of 8; a corner 1 has one 2 and one 4.
    const ColourGrid design = Drawn(4, {"14...", "2..9.", "..868", "...9."});
    const CellChanges changes = TidyIsolated(design);
    ASSERT_FALSE(changes.empty());
    const auto find = [&changes](int cell) {
        for (const CellChange& change : changes) {
            if (change.cell == cell) {
                return change.after;
            }
        }
        // No colour has the number 0, so a cell missing from the changes fails the checks below.
        return 0;
    };
    EXPECT_EQ(find(1), 2);
    EXPECT_EQ(find(CellNumber(3, 4)), 8);
}

TEST(TidyIsolatedTest, DecidesEveryCellFromTheDesignBeforeTheTidy) {
    // Every cell is isolated; taken one at a time, each tidied cell would change the next one's vote.
    const ColourGrid before = Checkerboard(1, 2);
    ColourGrid tidied = before;
    ApplyAfter(tidied, TidyIsolated(before));
    // Each cell sees only the other colour around it, so votes taken from the old grid swap the
    // two colours everywhere.
    EXPECT_EQ(tidied, Checkerboard(2, 1));
}

TEST(TidyIsolatedTest, UndoGivesBackTheDesign) {
    const ColourGrid before = Drawn(3, {"5.7", ".2.", "e.1"}, 15, 15);
    ColourGrid design = before;
    const CellChanges changes = TidyIsolated(design);
    // Only the five drawn marks are isolated. The 3 at (15, 16) lies between the 5, the 7 and the
    // 2, but it still touches the 3 above it.
    EXPECT_EQ(changes.size(), 5u);
    ApplyAfter(design, changes);
    EXPECT_EQ(design, Filled(3));
    EXPECT_EQ(CountIsolated(design), 0);
    ApplyBefore(design, changes);
    EXPECT_EQ(design, before);
}

TEST(TidyIsolatedTest, NothingIsolatedChangesNothing) {
    // The two 5s touch each other and so do the four 7s, so a patch that is merely small is left
    // alone.
    EXPECT_TRUE(TidyIsolated(Drawn(3, {"55", "77", "77"}, 20, 2)).empty());
}

struct FillCase {
    std::string name;
    ColourGrid design;
    CellPlace start;
    int colour = 0;
    ColourGrid expected;
};

class FillRegionTest : public testing::TestWithParam<FillCase> {};

TEST_P(FillRegionTest, FillsTheJoinedCellsOfOneColour) {
    const FillCase& c = GetParam();
    ColourGrid design = c.design;
    const CellChanges changes = FillRegion(design, c.start.row, c.start.column, c.colour);
    ApplyAfter(design, changes);
    EXPECT_EQ(design, c.expected);
    // Taking the changes back must give the case's own design, which also proves the colour
    // recorded as `before` in the list.
    ApplyBefore(design, changes);
    EXPECT_EQ(design, c.design);
}

INSTANTIATE_TEST_SUITE_P(
    Regions, FillRegionTest,
    testing::Values(
        FillCase{"TheWholeGrid", Filled(2), {17, 17}, 9, Filled(9)},
        FillCase{"InsideAWall",
                 Drawn(2, {"555", "5.5", "555"}, 4, 4),
                 {5, 5},
                 7,
                 Drawn(2, {"555", "575", "555"}, 4, 4)},
        FillCase{"TheWallItself",
                 Drawn(2, {"555", "5.5", "555"}, 4, 4),
                 {4, 4},
                 7,
                 Drawn(2, {"777", "7.7", "777"}, 4, 4)},
        // A corner touching a corner is no way through.
        FillCase{"NotDiagonally", Drawn(2, {"5.", ".5"}, 8, 8), {8, 8}, 6, Drawn(2, {"6.", ".5"}, 8, 8)},
        // The end of a row does not lead on to the start of the next.
        FillCase{"NotAcrossARowEnd",
                 [] {
                     ColourGrid g = Drawn(2, {"5"}, 3, 32);
                     g.Set(4, 1, 5);
                     return g;
                 }(),
                 {3, 32},
                 6,
                 [] {
                     ColourGrid g = Drawn(2, {"6"}, 3, 32);
                     g.Set(4, 1, 5);
                     return g;
                 }()},
        FillCase{"AcrossTheMiddle",
                 Drawn(2, {"5.", "55", ".5"}, 15, 16),
                 {15, 16},
                 1,
                 Drawn(2, {"1.", "11", ".1"}, 15, 16)}),
    [](const testing::TestParamInfo<FillCase>& info) { return info.param.name; });

TEST(FillRegionTest, TheSameColourChangesNothing) {
    // The region already has the fill colour, so the list stays empty rather than holding changes
    // from 5 to 5.
    EXPECT_TRUE(FillRegion(Drawn(2, {"5"}, 3, 3), 3, 3, 5).empty());
}

TEST(FillRegionTest, AFullGridFillHoldsEveryCellOnce) {
    const CellChanges changes = FillRegion(Filled(4), 32, 1, 11);
    ASSERT_EQ(changes.size(), static_cast<std::size_t>(kGridCells));
    std::vector<bool> seen(kGridCells, false);
    for (const CellChange& change : changes) {
        // A count of 1024 alone could hide one cell listed twice and another left out, so each
        // cell is ticked off at index cell - 1.
        EXPECT_FALSE(seen[static_cast<std::size_t>(change.cell - 1)]) << change.cell;
        seen[static_cast<std::size_t>(change.cell - 1)] = true;
    }
}

TEST(StrokeTest, TakesEachCellOnceAndSkipsCellsOfThePaintColour) {
    ColourGrid design = Drawn(2, {"34"}, 6, 6);
    CellChanges stroke;
    EXPECT_TRUE(AddToStroke(stroke, design, CellNumber(6, 6), 4));
    // The design has to take the stroke so far before the next calls, so that (6, 6) already holds
    // 4 when it is offered again.
    ApplyAfter(design, stroke);
    EXPECT_FALSE(AddToStroke(stroke, design, CellNumber(6, 7), 4)); // has it already
    EXPECT_FALSE(AddToStroke(stroke, design, CellNumber(6, 6), 4)); // painted in this stroke
    EXPECT_TRUE(AddToStroke(stroke, design, CellNumber(6, 8), 4));
    const CellChanges expected{{CellNumber(6, 6), 3, 4}, {CellNumber(6, 8), 2, 4}};
    EXPECT_EQ(stroke, expected);
}

TEST(CellPlaceTest, NumbersAndPlacesAgree) {
    // The pairs sit at row ends and starts, where an error of one shows: 32 ends row 1, 33 starts
    // row 2, and (16, 32) is 15 * 32 + 32 = 512.
    const std::vector<std::pair<int, std::pair<int, int>>> cases{
        {1, {1, 1}}, {16, {1, 16}}, {32, {1, 32}}, {33, {2, 1}}, {512, {16, 32}}, {1024, {32, 32}}};
    for (const auto& [cell, place] : cases) {
        EXPECT_EQ(PlaceOfCell(cell).row, place.first) << cell;
        EXPECT_EQ(PlaceOfCell(cell).column, place.second) << cell;
        EXPECT_EQ(CellNumber(place.first, place.second), cell);
    }
}

} // namespace
} // namespace quilvane
