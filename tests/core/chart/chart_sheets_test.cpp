/*
 * Checks how a chart of 32 x 32 coloured cells is laid out on paper, and the texts and file names
 * that go with it. LayOutChartSheets turns a page size, options and colour counts into plain
 * geometry in millimetres, so the tests compare rectangles and numbers and draw nothing. One table
 * of paper, pitch and orientation feeds the rules that hold for every layout in it; a second table
 * varies the length of the colour names. The single tests pin down exact ranges, lines, numbers
 * and texts for a few layouts. The layouts share one grid with all fifteen colours, so the key has
 * its full 15 entries throughout.
 */
#include "chart/chart_sheets.hpp"

#include <cmath>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "chart/chart_rules.hpp"
#include "grid_fixtures.hpp"

namespace quilvane {
namespace {

using fixtures::AllOn;

// Every colour on a diagonal weave, so the key holds all 15.
ColourCounts AllFifteen() {
    ColourGrid grid;
    for (int r = 1; r <= kGridSide; ++r) {
        for (int c = 1; c <= kGridSide; ++c) {
            // Along a row the colour moves in steps of 3, so one row shows only five colours. The
            // next row shifts by 7, which is 1 modulo 3, so three rows in a row cover all fifteen:
            // row 1 begins with colour 11, row 2 with colour 3, row 3 with colour 10.
            grid.Set(r, c, (7 * r + 3 * c) % 15 + 1);
        }
    }
    return CountColours(grid, AllOn());
}

// One row of the layout table: three inputs, then the layout they must give.
struct SheetCase {
    // Becomes part of the gtest name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* name;
    PageSize paper;
    double pitch;
    SheetOrientation orientation;
    // Includes the key's own sheet, if there is one: 3 across by 4 down with a separate key makes
    // 13, not 12.
    int sheets;
    int across;
    int down;
    bool landscape;
    bool keyOnOwnSheet;
};

// Runs each rule below against each row of the table.
class ChartSheetLayout : public ::testing::TestWithParam<SheetCase> {
protected:
    // Only pitch and orientation differ from the defaults. The tests rely on this when they read
    // the margin from a fresh ChartSheetOptions instead of from the layout.
    ChartSheets LayOut() const {
        ChartSheetOptions options;
        options.pitchMm = GetParam().pitch;
        options.orientation = GetParam().orientation;
        return LayOutChartSheets(GetParam().paper, options, AllFifteen());
    }
};

TEST_P(ChartSheetLayout, SplitsIntoTheFewestSheetsTheOrientationAllows) {
    const SheetCase& c = GetParam();
    const ChartSheets sheets = LayOut();
    EXPECT_EQ(sheets.Count(), c.sheets);
    EXPECT_EQ(sheets.across, c.across);
    EXPECT_EQ(sheets.down, c.down);
    EXPECT_EQ(sheets.landscape, c.landscape);
    EXPECT_EQ(sheets.keyOnOwnSheet, c.keyOnOwnSheet);
    // Ties the flag to the page itself: a landscape layout must also report a page wider than it
    // is high.
    EXPECT_EQ(sheets.widthMm > sheets.heightMm, c.landscape);
}

TEST_P(ChartSheetLayout, PutsEveryCellOnExactlyOneSheetAtThePitch) {
    const double pitch = GetParam().pitch;
    const ChartSheets sheets = LayOut();
    // Counts how often each cell turns up over all sheets. A gap between two ranges leaves a 0 and
    // an overlap a 2, and both differ from the array of ones at the end.
    std::array<int, kGridCells> seen{};
    for (const ChartSheet& sheet : sheets.sheets) {
        const CellRange& cells = sheet.cells;
        EXPECT_DOUBLE_EQ(sheet.grid.width, cells.Columns() * pitch);
        EXPECT_DOUBLE_EQ(sheet.grid.height, cells.Rows() * pitch);
        for (int r = cells.firstRow; r <= cells.lastRow; ++r) {
            for (int c = cells.firstColumn; c <= cells.lastColumn; ++c) {
                ++seen[CellIndex(r, c)];
                // A cell is placed relative to the first cell of its own sheet, not of the chart:
                // on a sheet starting at column 17, column 18 lies one pitch from the grid's left
                // edge.
                const RectMm cell = sheet.Cell(r, c);
                EXPECT_NEAR(cell.x, sheet.grid.x + (c - cells.firstColumn) * pitch, 1e-9);
                EXPECT_NEAR(cell.y, sheet.grid.y + (r - cells.firstRow) * pitch, 1e-9);
                EXPECT_DOUBLE_EQ(cell.width, pitch);
                EXPECT_DOUBLE_EQ(cell.height, pitch);
            }
        }
        // Everything, numbers and arrows included, stays inside the margins.
        const double margin = ChartSheetOptions{}.marginMm;
        // The slack of 1e-9 mm absorbs rounding, so an item lying exactly on the margin still
        // counts as inside.
        auto inside = [&](const RectMm& r) {
            return r.x >= margin - 1e-9 && r.y >= margin - 1e-9 &&
                   r.right() <= sheets.widthMm - margin + 1e-9 &&
                   r.bottom() <= sheets.heightMm - margin + 1e-9;
        };
        EXPECT_TRUE(inside(sheet.grid)) << "sheet " << sheet.number;
        EXPECT_TRUE(inside(sheet.titleLine));
        for (const RulerMark& mark : sheet.rowNumbers) {
            EXPECT_TRUE(inside(mark.at)) << "row " << mark.number << " on sheet " << sheet.number;
        }
        for (const RulerMark& mark : sheet.columnNumbers) {
            EXPECT_TRUE(inside(mark.at)) << "column " << mark.number << " on sheet " << sheet.number;
        }
        for (const auto& arrow : sheet.arrows) {
            for (const PointMm& p : arrow) {
                // A point is tested as a rectangle of no size, whose right and bottom edges are
                // the point itself.
                EXPECT_TRUE(inside({p.x, p.y, 0, 0})) << "arrow on sheet " << sheet.number;
            }
        }
        // The key must be known to exist before front() is called, since that is undefined on an
        // empty list.
        if (sheet.HasKey()) {
            EXPECT_TRUE(inside(sheet.keyTotal));
            EXPECT_GE(sheet.key.front().swatch.y, sheet.grid.bottom());
        }
    }
    std::array<int, kGridCells> once{};
    once.fill(1);
    EXPECT_EQ(seen, once);
}

TEST_P(ChartSheetLayout, PutsTheKeyOnTheFirstSheetOrOnOneOfItsOwn) {
    const ChartSheets sheets = LayOut();
    std::vector<int> withKey;
    for (const ChartSheet& sheet : sheets.sheets) {
        if (sheet.HasKey()) {
            withKey.push_back(sheet.number);
            EXPECT_EQ(sheet.key.size(), 15u);
        }
    }
    // The expected list has a single entry, so the comparison also fails if no sheet or more than
    // one carries the key. Sheet numbers start at 1, so a key with its own sheet has the number
    // Count().
    EXPECT_EQ(withKey, std::vector<int>{GetParam().keyOnOwnSheet ? sheets.Count() : 1});
    // A sheet made for the key alone comes last and holds no cells; otherwise the last sheet must
    // hold some.
    EXPECT_EQ(sheets.sheets.back().cells.Empty(), GetParam().keyOnOwnSheet);
}

// Every number beside the grid names the row or column it stands beside, on every sheet: each
// row's left and right of it, each column's above and below it; all of them where they have room,
// every fifth at least where they do not.
TEST_P(ChartSheetLayout, NumbersEachRowAndColumnBesideItOnEverySheet) {
    constexpr double kRoomForEveryNumberMm = 4.0; // closer numbers would run into each other
    const double pitch = GetParam().pitch;
    // Reading the data member directly keeps the returned layout alive for the whole loop. Going
    // through a function that returns a reference would, before C++23, leave the loop reading a
    // destroyed object.
    for (const ChartSheet& sheet : LayOut().sheets) {
        // The key's own sheet has no rows or columns to number.
        if (sheet.cells.Empty()) {
            continue;
        }
        const CellRange& cells = sheet.cells;
        const RectMm& grid = sheet.grid;
        std::map<int, int> rows;
        for (const RulerMark& mark : sheet.rowNumbers) {
            SCOPED_TRACE("row " + std::to_string(mark.number) + " on sheet " + std::to_string(sheet.number));
            // These two assertions end the test on a number from outside the sheet, before it is
            // passed to Cell.
            ASSERT_GE(mark.number, cells.firstRow);
            ASSERT_LE(mark.number, cells.lastRow);
            EXPECT_NEAR(mark.at.y, sheet.Cell(mark.number, cells.firstColumn).y, 1e-9);
            EXPECT_NEAR(mark.at.height, pitch, 1e-9);
            // The number's box must touch the grid: its right edge on the grid's left side, or its
            // left edge on the grid's right side.
            EXPECT_TRUE(std::abs(mark.at.right() - grid.x) < 1e-9 ||
                        std::abs(mark.at.x - grid.right()) < 1e-9);
            ++rows[mark.number];
        }
        std::map<int, int> columns;
        for (const RulerMark& mark : sheet.columnNumbers) {
            SCOPED_TRACE("column " + std::to_string(mark.number) + " on sheet " +
                         std::to_string(sheet.number));
            ASSERT_GE(mark.number, cells.firstColumn);
            ASSERT_LE(mark.number, cells.lastColumn);
            EXPECT_NEAR(mark.at.x, sheet.Cell(cells.firstRow, mark.number).x, 1e-9);
            EXPECT_NEAR(mark.at.width, pitch, 1e-9);
            EXPECT_TRUE(std::abs(mark.at.bottom() - grid.y) < 1e-9 ||
                        std::abs(mark.at.y - grid.bottom()) < 1e-9);
            ++columns[mark.number];
        }
        const auto expectTwiceEach = [&](const std::map<int, int>& marks, int first, int last,
                                         const char* what) {
            for (int n = first; n <= last; ++n) {
                const auto found = marks.find(n);
                const int count = found == marks.end() ? 0 : found->second;
                // A number may be missing only if the cells are small and it is no multiple of
                // five. Once it shows up at all it must show up twice. At 2.6 mm, for example, 31
                // may be absent, while 30 is required and 32, if present, needs both its marks.
                if (pitch >= kRoomForEveryNumberMm || n % 5 == 0 || count > 0) {
                    EXPECT_EQ(count, 2) << what << " " << n << " on sheet " << sheet.number;
                }
            }
        };
        expectTwiceEach(rows, cells.firstRow, cells.lastRow, "row");
        expectTwiceEach(columns, cells.firstColumn, cells.lastColumn, "column");
    }
}

const PageSize kA4 = A4Page();
const PageSize kLetter = LetterPage();
constexpr auto kAuto = SheetOrientation::Auto;
constexpr auto kPortrait = SheetOrientation::Portrait;
constexpr auto kLandscape = SheetOrientation::Landscape;

// Auto is tested where the orientations differ. At 8 mm on A4, landscape needs 2 sheets and
// portrait 4, so it turns the page. At 10 mm both split 2 x 2, but landscape needs a fifth sheet
// for the key, so it stays upright. At 50 mm A4 comes out landscape and Letter portrait.
INSTANTIATE_TEST_SUITE_P(
    PitchByPaper, ChartSheetLayout,
    ::testing::Values(SheetCase{"A4_1mm", kA4, 1.0, kAuto, 1, 1, 1, false, false},
                      SheetCase{"A4_2_6mm", kA4, 2.6, kAuto, 1, 1, 1, false, false},
                      SheetCase{"A4_5mm", kA4, 5.0, kAuto, 1, 1, 1, false, false},
                      SheetCase{"A4_5mm_landscape", kA4, 5.0, kLandscape, 2, 1, 1, true, true},
                      SheetCase{"A4_6mm", kA4, 6.0, kAuto, 2, 2, 1, false, false},
                      SheetCase{"A4_8mm", kA4, 8.0, kAuto, 2, 1, 2, true, false},
                      SheetCase{"A4_8mm_portrait", kA4, 8.0, kPortrait, 4, 2, 2, false, false},
                      SheetCase{"A4_10mm", kA4, 10.0, kAuto, 4, 2, 2, false, false},
                      SheetCase{"A4_10mm_landscape", kA4, 10.0, kLandscape, 5, 2, 2, true, true},
                      SheetCase{"A4_20mm_landscape", kA4, 20.0, kLandscape, 13, 3, 4, true, true},
                      SheetCase{"A4_50mm", kA4, 50.0, kAuto, 78, 7, 11, true, true},
                      SheetCase{"Letter_5mm", kLetter, 5.0, kAuto, 1, 1, 1, false, false},
                      SheetCase{"Letter_8mm", kLetter, 8.0, kAuto, 4, 2, 2, false, false},
                      SheetCase{"Letter_8mm_landscape", kLetter, 8.0, kLandscape, 4, 2, 2, true, false},
                      SheetCase{"Letter_50mm", kLetter, 50.0, kAuto, 89, 11, 8, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Reduces a layout to its cell ranges in sheet order, so that one comparison covers both the split
// and the order.
std::vector<CellRange> Ranges(const ChartSheets& sheets) {
    std::vector<CellRange> out;
    for (const ChartSheet& sheet : sheets.sheets) {
        out.push_back(sheet.cells);
    }
    return out;
}

TEST(ChartSheets, SplitEvenlyAtCellBoundariesRowOfSheetsByRowOfSheets) {
    ChartSheetOptions options;
    options.pitchMm = 8.0;
    const ColourCounts counts = AllFifteen();
    // A range reads first row, last row, first column, last column. The two sheets lie one below
    // the other and each spans all 32 columns.
    EXPECT_EQ(Ranges(LayOutChartSheets(kA4, options, counts)),
              (std::vector<CellRange>{{1, 16, 1, 32}, {17, 32, 1, 32}}));
    options.orientation = SheetOrientation::Portrait;
    const ChartSheets four = LayOutChartSheets(kA4, options, counts);
    EXPECT_EQ(Ranges(four),
              (std::vector<CellRange>{{1, 16, 1, 16}, {1, 16, 17, 32}, {17, 32, 1, 16}, {17, 32, 17, 32}}));
    EXPECT_EQ(SheetCountText(four), "4 sheets, 2 x 2");
    // The index counts from 0 and the text from 1, so index 1 gives page 2. It is the upper right
    // sheet, because the order runs across before it runs down.
    EXPECT_EQ(PageMapText(four, 1), "page 2 of 4: rows 1-16, columns 17-32");
    // The small map on a sheet shows all four sheets, not just its own.
    EXPECT_EQ(four.sheets[1].pageMap.size(), 4u);

    options.pitchMm = 20.0;
    options.orientation = SheetOrientation::Landscape;
    const ChartSheets thirteen = LayOutChartSheets(kA4, options, counts);
    // 13 columns a sheet at most: 11, 11 and 10; 8 rows a sheet.
    EXPECT_EQ(thirteen.sheets[0].cells, (CellRange{1, 8, 1, 11}));
    // The third sheet across takes the remaining 10 columns, 23 to 32. The fourth sheet then
    // starts the next row of sheets, back at column 1.
    EXPECT_EQ(thirteen.sheets[2].cells, (CellRange{1, 8, 23, 32}));
    EXPECT_EQ(thirteen.sheets[3].cells, (CellRange{9, 16, 1, 11}));
    EXPECT_EQ(SheetCountText(thirteen), "13 sheets, 3 x 4 and one for the key");
    EXPECT_EQ(PageMapText(thirteen, 12), "page 13 of 13: key");

    options.pitchMm = 5.0;
    EXPECT_EQ(SheetCountText(LayOutChartSheets(kA4, ChartSheetOptions{}, counts)), "fits on one sheet");
}

TEST(ChartSheets, OutlineEveryCellWithAHeavierLineEveryFifth) {
    ChartSheetOptions options;
    options.pitchMm = 8.0;
    // Taken by value on purpose: the layout is a temporary, and a reference to one of its sheets
    // would dangle after this statement.
    const ChartSheet sheet = LayOutChartSheets(kA4, options, AllFifteen()).sheets[1]; // rows 17-32
    std::vector<double> heavyRows;
    int thinRows = 0;
    for (const GridRule& rule : sheet.rules) {
        // A rule is a thin rectangle, so one that is wider than high is a line between rows.
        if (rule.at.width > rule.at.height) {
            if (rule.heavy) {
                // The middle of the line, measured from the grid's top in cells, gives the number
                // of rows above it on this sheet. The line after row 20 has rows 17 to 20 above it
                // and yields 4.
                heavyRows.push_back((rule.at.y + rule.at.height / 2 - sheet.grid.y) / 8.0);
            } else {
                ++thinRows;
            }
        }
    }
    // Lines after rows 20, 25, 30 and the chart's bottom edge; the thin ones between all others.
    ASSERT_EQ(heavyRows.size(), 4u);
    EXPECT_NEAR(heavyRows[0], 4, 1e-9);
    EXPECT_NEAR(heavyRows[3], 16, 1e-9);
    // Sixteen rows have 17 lines, counting both edges. The top edge is among the thin ones here,
    // as it follows row 16, which is no multiple of five.
    EXPECT_EQ(thinRows, 17 - 4);
    // 17 lines for the 16 rows and 33 for the 32 columns.
    EXPECT_EQ(sheet.rules.size(), 17u + 33u);
}

TEST(ChartSheets, NumberTheRulersAndPointAtTheCentreBars) {
    ChartSheetOptions options;
    options.pitchMm = 8.0;
    const ChartSheets sheets = LayOutChartSheets(kA4, options, AllFifteen());
    const ChartSheet& top = sheets.sheets[0];
    ASSERT_EQ(top.rowNumbers.size(), 32u); // 1..16 on both sides
    EXPECT_EQ(top.rowNumbers.front().number, 1);
    EXPECT_EQ(top.rowNumbers.back().number, 16);
    EXPECT_NEAR(top.rowNumbers.back().at.y, top.Cell(16, 1).y, 1e-9);
    // All 32 columns are on this sheet, each numbered above and below.
    EXPECT_EQ(top.columnNumbers.size(), 64u);
    // The bar between rows 16 and 17 lies along this sheet's bottom edge and along the next one's top.
    EXPECT_NEAR(top.acrossBar.y + top.acrossBar.height / 2, top.grid.bottom(), 1e-9);
    const ChartSheet& bottom = sheets.sheets[1];
    EXPECT_NEAR(bottom.acrossBar.y + bottom.acrossBar.height / 2, bottom.grid.y, 1e-9);
    // This sheet spans the full width, so the upright bar runs through the middle of its grid,
    // centred on the line between columns 16 and 17.
    EXPECT_NEAR(top.uprightBar.x + top.uprightBar.width / 2, top.Cell(1, 17).x, 1e-9);
    // With four sheets, each meets both bars along two of its edges.
    options.orientation = SheetOrientation::Portrait;
    // The last of the four sheets holds rows and columns 17 to 32, so the bars lie along its top
    // and left edges.
    const ChartSheet corner = LayOutChartSheets(kA4, options, AllFifteen()).sheets[3];
    EXPECT_NEAR(corner.acrossBar.y + corner.acrossBar.height / 2, corner.grid.y, 1e-9);
    EXPECT_NEAR(corner.uprightBar.x + corner.uprightBar.width / 2, corner.grid.x, 1e-9);
    // The options are shared with the layouts further down, which are meant to choose their own
    // orientation. The sheet called top is unaffected, as it belongs to the layout made earlier.
    options.orientation = SheetOrientation::Auto;
    ASSERT_EQ(top.arrows.size(), 4u);
    // The first arrow's third point is level with the bar between rows 16 and 17 and lies to the
    // left of the grid.
    EXPECT_NEAR(top.arrows[0][2].y, top.grid.bottom(), 1e-9);
    EXPECT_LT(top.arrows[0][2].x, top.grid.x);

    // Small cells number every fifth, and the ends where they stay clear of those.
    auto numbers = [](const ChartSheet& sheet) {
        std::vector<int> out;
        // The two marks of a column stand next to each other in the list, so every second entry
        // gives each number once.
        for (std::size_t i = 0; i < sheet.columnNumbers.size(); i += 2) {
            out.push_back(sheet.columnNumbers[i].number);
        }
        return out;
    };
    options.pitchMm = 2.6;
    // Column 32 is two cells from 30. That is 5.2 mm here, enough to show both, but only 2 mm at
    // the 1 mm pitch below, where 32 is dropped. Column 1 is four cells from 5 and stays in both.
    EXPECT_EQ(numbers(LayOutChartSheets(kA4, options, AllFifteen()).sheets[0]),
              (std::vector<int>{1, 5, 10, 15, 20, 25, 30, 32}));
    options.pitchMm = 1.0;
    EXPECT_EQ(numbers(LayOutChartSheets(kA4, options, AllFifteen()).sheets[0]),
              (std::vector<int>{1, 5, 10, 15, 20, 25, 30}));
}

TEST(ChartSheets, KeyEntriesCarryTheirNames) {
    std::array<std::string, kColoursPerPalette> names{};
    // Names are indexed from 0, so this one belongs to colour 7. The others stay empty, and their
    // entries then read without a comma or name.
    names[6] = "Crimson";
    const ChartSheets sheets = LayOutChartSheets(kA4, ChartSheetOptions{}, AllFifteen(), names);
    const KeyEntry& seventh = sheets.sheets[0].key[6];
    EXPECT_EQ(KeyEntryText(seventh), "Colour 7, Crimson: " + CellCountText(seventh.count.cells));
    EXPECT_EQ(KeyEntryText(sheets.sheets[0].key[0]),
              "Colour 1: " + CellCountText(sheets.sheets[0].key[0].count.cells));
    ColourCounts some = AllFifteen();
    EXPECT_EQ(KeyTotalText(some), "Total: 1024 cells");
    // Lowering the total alone stands for cells of colours switched off: 1024 - 1000 leaves the 24
    // the text must mention.
    some.total = 1000;
    EXPECT_EQ(KeyTotalText(some), "Total: 1000 cells (24 cells switched off)");
}

struct NamedKeyCase {
    const char* name;
    std::size_t nameLength; // every colour named with this many letters
    double pitch;
    int columns; // entries side by side on the sheet with the key
};

class NamedKeyLayout : public ::testing::TestWithParam<NamedKeyCase> {};

// Named entries widen to hold their text, side by side without overlap, all within the margins.
TEST_P(NamedKeyLayout, EntriesHoldTheirTextWithinTheSheet) {
    std::array<std::string, kColoursPerPalette> names{};
    names.fill(std::string(GetParam().nameLength, 'x'));
    if (GetParam().nameLength == 0) {
        names.fill("");
    }
    ChartSheetOptions options;
    options.pitchMm = GetParam().pitch;
    const ChartSheets sheets = LayOutChartSheets(kA4, options, AllFifteen(), names);
    // The key is on the last sheet if it has one of its own, and on the first otherwise.
    const ChartSheet& keySheet = sheets.keyOnOwnSheet ? sheets.sheets.back() : sheets.sheets.front();
    ASSERT_EQ(keySheet.key.size(), 15u);
    int columns = 0;
    for (const KeyEntry& entry : keySheet.key) {
        EXPECT_GE(entry.swatch.x, options.marginMm);
        EXPECT_LE(entry.label.right(), sheets.widthMm - options.marginMm + 1e-9);
        // Entries level with the first one form the top line of the key, and their number is the
        // number of columns.
        columns += entry.label.y == keySheet.key[0].label.y ? 1 : 0;
    }
    for (std::size_t i = 1; i < keySheet.key.size(); ++i) {
        const KeyEntry& left = keySheet.key[i - 1];
        // Only neighbours on the same line can collide. The last entry of a line and the first of
        // the next differ in height and are skipped.
        if (left.label.y == keySheet.key[i].label.y) {
            EXPECT_LE(left.label.right(), keySheet.key[i].swatch.x);
        }
    }
    EXPECT_EQ(columns, GetParam().columns);
}

// Longer names leave room for fewer columns, down to one. At 200 letters there is nothing left to
// give up, yet the label must still end inside the margin.
INSTANTIATE_TEST_SUITE_P(NameLengths, NamedKeyLayout,
                         ::testing::Values(NamedKeyCase{"Unnamed", 0, 5.0, 4},
                                           NamedKeyCase{"Short", 4, 5.0, 3},
                                           NamedKeyCase{"Medium", 12, 5.0, 2},
                                           NamedKeyCase{"Long", 40, 5.0, 1},
                                           NamedKeyCase{"TooLongForTheSheet", 200, 5.0, 1},
                                           NamedKeyCase{"LongOnSeveralSheets", 40, 8.0, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// Every sheet, the key's own included, carries a 50 mm check ruler inside its margins, clear of
// the page map's text.
TEST_P(ChartSheetLayout, EverySheetCarriesTheCheckRuler) {
    const ChartSheets sheets = LayOut();
    // This test also runs for the whole layout table, although it comes after the table: gtest
    // combines tests and parameters only when the program starts.
    const double margin = ChartSheetOptions{}.marginMm;
    for (const ChartSheet& sheet : sheets.sheets) {
        const CheckRuler& ruler = sheet.checkRuler;
        EXPECT_DOUBLE_EQ(ruler.bar.width, 50.0) << "sheet " << sheet.number;
        // One tick per millimetre from 0 to 50, both ends included.
        ASSERT_EQ(ruler.ticks.size(), 51U);
        // Measured between the middles of the outer ticks, so that the thickness of a tick does
        // not add to the length.
        EXPECT_NEAR(ruler.ticks.back().x + ruler.ticks.back().width / 2 -
                        (ruler.ticks.front().x + ruler.ticks.front().width / 2),
                    50.0, 1e-9);
        EXPECT_GE(ruler.bar.x, margin);
        EXPECT_LE(ruler.label.right(), sheets.widthMm - margin + 1e-9);
        EXPECT_LE(sheet.pageMapText.right(), ruler.bar.x) << "sheet " << sheet.number;
        // Together with the next check this keeps the ruler in the strip between title and grid.
        EXPECT_GE(ruler.bar.y, sheet.titleLine.bottom());
        EXPECT_LE(ruler.bar.bottom(), sheet.grid.y);
    }
    EXPECT_EQ(CheckRulerText(), "50 mm");
}

TEST(ChartSheets, TitleAndFileNames) {
    EXPECT_EQ(ChartTitleText("photo", PaletteTitle(7), 8.0),
              "photo \u00b7 Palette 7/16 \u00b7 8 mm pitch \u00b7 32 x 32 cells, 256 x 256 mm");
    // Without a name the text starts at the palette, with no separator in front. The size is 32 x
    // 2.6 = 83.2 mm.
    EXPECT_EQ(ChartTitleText("", PaletteTitle(2), 2.6),
              "Palette 2/16 \u00b7 2.6 mm pitch \u00b7 32 x 32 cells, 83.2 x 83.2 mm");
    EXPECT_EQ(PageOfText(1, 4), "page 1 of 4");
    // A single sheet keeps the path as given; with several, the number goes before the extension.
    EXPECT_EQ(SheetFilePath("out/chart.png", 1, 1), "out/chart.png");
    EXPECT_EQ(SheetFilePath("out/chart.png", 2, 4), "out/chart-2.png");
    // The dot belongs to the folder, not to an extension, so the number goes at the very end.
    EXPECT_EQ(SheetFilePath("out.d/chart", 3, 4), "out.d/chart-3");
    // A {page} in the path is replaced instead of a number being added, even when there is only
    // one sheet.
    EXPECT_EQ(SheetFilePath("chart-{page}-of-4.png", 3, 4), "chart-3-of-4.png");
    EXPECT_EQ(SheetFilePath("chart-{page}.png", 1, 1), "chart-1.png");
}

} // namespace
} // namespace quilvane
