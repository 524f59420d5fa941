/*
 * Checks how the 32 x 32 design is cut into pegboards, how the colours on each board are counted,
 * and how boards and repeated cells change the printed sheets. One small design, ByColumns, feeds
 * nearly all of it, so the expected counts can be worked out by hand. The first half calls the
 * board functions directly, either on a plain grid's cells or on the cell colours of a chart
 * document, which may be mirrored or have colours switched off. The second half goes through the
 * Sheets helper, which lays the same three colours out on A4, and reads the result back as cell
 * ranges, edges, marks and key entries.
 */
#include "chart/chart_boards.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "chart/chart_document.hpp"
#include "chart/chart_sheets.hpp"
#include "colour/palettes.hpp"
#include "grid_fixtures.hpp"
#include "param_name.hpp"

namespace quilvane {
namespace {

using fixtures::AllOn;

// Colour 1 in columns 1..29, colour 2 in 30..32, and colour 3 in row 32 from column 20 on: a
// design whose boards each hold colours of their own.
ColourGrid ByColumns() {
    ColourGrid grid;
    for (int r = 1; r <= kGridSide; ++r) {
        for (int c = 1; c <= kGridSide; ++c) {
            // The test for row 32 comes first, so colour 3 wins over both column rules there. Over
            // the whole design that gives 918 cells of colour 1, 93 of colour 2 and 13 of colour
            // 3, 1024 together.
            grid.Set(r, c, r == kGridSide && c >= 20 ? 3 : c <= 29 ? 1 : 2);
        }
    }
    return grid;
}

// CountBoards takes a flat array of cell colours, not a grid. Handing over the grid's own cells
// skips the step that switches colours off, so every cell counts.
std::array<std::uint8_t, kGridCells> ColoursOf(const ColourGrid& grid) {
    return grid.Cells();
}

struct BoardCase {
    const char* name;
    // Pegs across first, then pegs down, whereas the ranges below give first and last row before
    // first and last column. A size of {29, 14} therefore has {1, 14, 1, 29} as its first board.
    BoardSize size;
    std::vector<std::pair<std::string, CellRange>> boards;
};

class BoardLayout : public ::testing::TestWithParam<BoardCase> {};

TEST_P(BoardLayout, NamesTheBoardsRowLetterThenColumnNumberFromTheTopLeft) {
    const std::vector<Board> boards = LayOutBoards(GetParam().size);
    // Stops the test on a wrong number of boards, since the loop indexes the expected list by the
    // position in the actual one.
    ASSERT_EQ(boards.size(), GetParam().boards.size());
    for (std::size_t i = 0; i < boards.size(); ++i) {
        EXPECT_EQ(boards[i].name, GetParam().boards[i].first) << i;
        EXPECT_EQ(boards[i].cells, GetParam().boards[i].second) << boards[i].name;
    }
}

TEST_P(BoardLayout, TheBoardsHoldEveryCellOnceAndTheirCountsAddUpToTheTotal) {
    const ColourGrid design = ByColumns();
    const std::vector<BoardCount> counts = CountBoards(GetParam().size, ColoursOf(design));
    int total = 0;
    // One slot more than there are colours, so a colour number indexes it directly without
    // subtracting 1.
    std::array<int, kColoursPerPalette + 1> perColour{};
    for (const BoardCount& board : counts) {
        total += board.total;
        int sum = 0;
        for (const ColourCount& count : board.used) {
            sum += count.cells;
            perColour[static_cast<std::size_t>(count.colour)] += count.cells;
        }
        EXPECT_EQ(sum, board.total) << board.board.name;
        // Every cell of this design is switched on, so a board's total must equal its area, also
        // for the cut-off boards at the right and bottom. With 29 x 29 boards, B1 has 3 rows of 29
        // columns, which is 87.
        EXPECT_EQ(board.total, board.board.cells.Rows() * board.board.cells.Columns()) << board.board.name;
    }
    EXPECT_EQ(total, kGridCells);
    // The same cells counted without boards give an independent reference: a cell put on the wrong
    // board still adds up, but one lost, doubled or given another colour does not.
    const ColourCounts whole = CountColours(design, AllOn());
    for (const ColourCount& count : whole.used) {
        EXPECT_EQ(perColour[static_cast<std::size_t>(count.colour)], count.cells) << count.colour;
    }
}

// The sizes cover boards that leave a remainder (32 is 29 + 3, or 14 + 14 + 4), a board that is
// not square, one that matches the design exactly and one that is larger and gets clipped to 32 x
// 32. The case names become part of the test names, so they must be unique and hold letters and
// digits only.
INSTANTIATE_TEST_SUITE_P(Sizes, BoardLayout,
                         ::testing::Values(BoardCase{"Square29",
                                                     {29, 29},
                                                     {{"A1", {1, 29, 1, 29}},
                                                      {"A2", {1, 29, 30, 32}},
                                                      {"B1", {30, 32, 1, 29}},
                                                      {"B2", {30, 32, 30, 32}}}},
                                           BoardCase{"Square14",
                                                     {14, 14},
                                                     {{"A1", {1, 14, 1, 14}},
                                                      {"A2", {1, 14, 15, 28}},
                                                      {"A3", {1, 14, 29, 32}},
                                                      {"B1", {15, 28, 1, 14}},
                                                      {"B2", {15, 28, 15, 28}},
                                                      {"B3", {15, 28, 29, 32}},
                                                      {"C1", {29, 32, 1, 14}},
                                                      {"C2", {29, 32, 15, 28}},
                                                      {"C3", {29, 32, 29, 32}}}},
                                           // 29 pegs across, 14 down.
                                           BoardCase{"Wide29x14",
                                                     {29, 14},
                                                     {{"A1", {1, 14, 1, 29}},
                                                      {"A2", {1, 14, 30, 32}},
                                                      {"B1", {15, 28, 1, 29}},
                                                      {"B2", {15, 28, 30, 32}},
                                                      {"C1", {29, 32, 1, 29}},
                                                      {"C2", {29, 32, 30, 32}}}},
                                           BoardCase{
                                               "LargerThanTheDesign", {50, 40}, {{"A1", {1, 32, 1, 32}}}},
                                           BoardCase{"ExactlyTheDesign", {32, 32}, {{"A1", {1, 32, 1, 32}}}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A default BoardSize means that no boards are wanted. Each function answers that with an empty
// result, so callers need no special case before asking.
TEST(Boards, NoneWithoutABoardSize) {
    EXPECT_TRUE(LayOutBoards({}).empty());
    EXPECT_TRUE(CountBoards({}, ColoursOf(ByColumns())).empty());
    EXPECT_EQ(BoardsText({}), "");
    EXPECT_EQ(BoardsOnText({}, {1, 32, 1, 32}), "");
}

TEST(Boards, CountEachColourOnEachBoard) {
    const std::vector<BoardCount> counts = CountBoards({29, 29}, ColoursOf(ByColumns()));
    ASSERT_EQ(counts.size(), 4u);
    // Only colours present on a board are listed, in rising order of colour number. A1 is 29 x 29
    // = 841 cells of colour 1, and A2 is 29 rows of 3 columns, 87 cells.
    EXPECT_EQ(counts[0].used, (std::vector<ColourCount>{{1, 841}}));
    EXPECT_EQ(counts[1].used, (std::vector<ColourCount>{{2, 87}}));
    // Rows 30..32 of columns 1..29, with row 32's columns 20..29 in colour 3.
    EXPECT_EQ(counts[2].used, (std::vector<ColourCount>{{1, 77}, {3, 10}}));
    // B2 has 9 cells; its part of row 32 is columns 30..32, which takes 3 of them for colour 3.
    EXPECT_EQ(counts[3].used, (std::vector<ColourCount>{{2, 6}, {3, 3}}));
}

TEST(Boards, SwitchedOffCellsAreNotCounted) {
    std::array<bool, kColoursPerPalette> checked = AllOn();
    // The switches count from 0 and the colours from 1, so colour 3 sits at index 2.
    checked[2] = false; // colour 3
    const ChartDocument document = MakeChartDocument(ByColumns(), 1, PaletteTable(), false, true, checked);
    // The document's cell colours already leave out what is switched off, so the board counts
    // follow without being told of the switches. B1 loses the entry for colour 3 altogether, and
    // B2's total falls from 9 to 6 although the board still covers 9 cells.
    const std::vector<BoardCount> counts = CountBoards({29, 29}, document.cellColours);
    EXPECT_EQ(counts[2].used, (std::vector<ColourCount>{{1, 77}}));
    EXPECT_EQ(counts[3].total, 6);
}

// Worked from the back, the board that lies at the top left is the one the chart shows there: the
// boards are named and counted as the mirrored chart lies, so A1 holds the design's columns 4..32.
TEST(Boards, AMirroredChartHasItsBoardsAsTheBoardLies) {
    ChartDocument document = MakeChartDocument(ByColumns(), 1, PaletteTable(), false, true, AllOn());
    // Mirroring has to come before the count, because CountBoards takes the cells as they lie at
    // that moment. Design column c moves to chart column 33 - c, so column 32 comes first.
    MirrorChartDocument(document);
    const std::vector<BoardCount> counts = CountBoards({29, 29}, document.cellColours);
    ASSERT_EQ(counts.size(), 4u);
    EXPECT_EQ(counts[0].board.name, "A1");
    // Design columns 32..4 lie in chart columns 1..29: three columns of colour 2, 26 of colour 1.
    EXPECT_EQ(counts[0].used, (std::vector<ColourCount>{{1, 26 * 29}, {2, 3 * 29}}));
    // Chart columns 30..32 are the design's columns 3..1, all colour 1 even in row 32, since
    // colour 3 starts at design column 20. Hence 87 cells here and 9 on B2.
    EXPECT_EQ(counts[1].used, (std::vector<ColourCount>{{1, 87}}));
    // Rows 30 and 31 as above; row 32's colour 3 (design columns 20..32) lies in chart columns 1..13.
    EXPECT_EQ(counts[2].used, (std::vector<ColourCount>{{1, 26 * 2 + 16}, {2, 3 * 2}, {3, 13}}));
    EXPECT_EQ(counts[3].used, (std::vector<ColourCount>{{1, 9}}));
    // Mirrored back, the boards count as the design lies again.
    MirrorChartDocument(document);
    EXPECT_EQ(CountBoards({29, 29}, document.cellColours)[0].used, (std::vector<ColourCount>{{1, 841}}));
}

TEST(Boards, Texts) {
    // Sizes read across by down, as the board size itself does: A2 is 3 columns wide and 29 rows
    // high. The size shown is the clipped one, not the nominal 29 x 29.
    EXPECT_EQ(BoardsText({29, 29}), "4 boards: A1 29 x 29, A2 3 x 29, B1 29 x 3, B2 3 x 3");
    EXPECT_EQ(BoardsText({40, 40}), "1 board: A1 32 x 32");
    EXPECT_EQ(BoardSizeText({29, 14}), "29 x 14 pegs");
    EXPECT_EQ(BoardSizeText({}), "no boards");
    // The short form gives a square board as a single number and any other as two; ReadBoardSize
    // takes both forms, as the reading cases below show.
    EXPECT_EQ(BoardSizeValue({29, 29}), "29");
    EXPECT_EQ(BoardSizeValue({29, 14}), "29x14");
    EXPECT_EQ(BoardSizeValue({}), "none");
    // Rows 1..16 stay above the board edge after row 29, while columns 17..32 cross the one after
    // column 29, so the range touches A1 and A2 but no B board.
    EXPECT_EQ(BoardsOnText({29, 29}, {1, 16, 17, 32}), "boards A1, A2");
    EXPECT_EQ(BoardsOnText({29, 29}, {30, 32, 30, 32}), "board B2");
    // The arguments are the board's row and column counted from 1: row 3 is C and column 12 stays
    // a number.
    EXPECT_EQ(BoardName(3, 12), "C12");
}

struct BoardReadingCase {
    const char* text;
    // Three outcomes are told apart: a size with pegs, an empty BoardSize for a valid choice of no
    // boards, and nullopt for text that is refused.
    std::optional<BoardSize> size;
};

class BoardSizeReading : public ::testing::TestWithParam<BoardReadingCase> {};

TEST_P(BoardSizeReading, TakesPegsAcrossAndDownOrSaysWhatIsWrong) {
    const BoardReading reading = ReadBoardSize(GetParam().text);
    EXPECT_EQ(reading.size, GetParam().size);
    // Exactly one of size and problem is filled. An empty BoardSize still counts as a value, so
    // "None" and the empty text must not bring a problem.
    EXPECT_EQ(reading.problem.empty(), GetParam().size.has_value());
    if (!reading.size) {
        EXPECT_NE(reading.problem.find("8 to 100"), std::string::npos) << reading.problem;
    }
}

// 8 and 100 are accepted and 7 and 101 refused, which pins both ends of the range as inclusive.
// Spaces, a capital X and the word pegs are tolerated, but a missing side, a third number or a
// fraction is not. ParamName turns the texts into test names, since googletest takes no spaces,
// dots or signs there.
INSTANTIATE_TEST_SUITE_P(
    Texts, BoardSizeReading,
    ::testing::Values(BoardReadingCase{"29", BoardSize{29, 29}}, BoardReadingCase{"29x14", BoardSize{29, 14}},
                      BoardReadingCase{"29 X 14", BoardSize{29, 14}},
                      BoardReadingCase{"14 x 14 pegs", BoardSize{14, 14}},
                      BoardReadingCase{"8", BoardSize{8, 8}}, BoardReadingCase{"100x8", BoardSize{100, 8}},
                      BoardReadingCase{"None", BoardSize{}}, BoardReadingCase{"", BoardSize{}},
                      BoardReadingCase{"7", std::nullopt}, BoardReadingCase{"101", std::nullopt},
                      BoardReadingCase{"0", std::nullopt}, BoardReadingCase{"-29", std::nullopt},
                      BoardReadingCase{"29.5", std::nullopt}, BoardReadingCase{"29x", std::nullopt},
                      BoardReadingCase{"x29", std::nullopt}, BoardReadingCase{"29x14x3", std::nullopt},
                      BoardReadingCase{"pegs", std::nullopt}, BoardReadingCase{"big", std::nullopt}),
    [](const auto& info) { return fixtures::ParamName(info.param.text); });

// ---- Boards and overlap on the sheets

ColourCounts FewColours() {
    // Three colours keep the key short; the tests compare it with these same counts.
    return CountColours(ByColumns(), AllOn());
}

ChartSheets Sheets(double pitch, BoardSize board, int overlap = 0,
                   SheetOrientation orientation = SheetOrientation::Portrait) {
    ChartSheetOptions options;
    // Only these four options are set; all others keep their defaults, so a changed default can
    // shift the ranges expected below.
    options.pitchMm = pitch;
    options.orientation = orientation;
    options.board = board;
    options.overlap = overlap;
    return LayOutChartSheets(A4Page(), options, FewColours());
}

std::vector<CellRange> OwnRanges(const ChartSheets& sheets) {
    std::vector<CellRange> out;
    for (const ChartSheet& sheet : sheets.sheets) {
        // Some sheets may carry no part of the grid, and those have no range to report. For the
        // rest, own leaves out the rows and columns repeated from a neighbouring sheet, while
        // cells includes them.
        if (!sheet.cells.Empty()) {
            out.push_back(sheet.own);
        }
    }
    return out;
}

// The x of each upright board edge on a sheet, as grid columns (0 for the grid's left edge).
std::vector<int> UprightEdges(const ChartSheet& sheet) {
    std::vector<int> out;
    for (const RectMm& edge : sheet.boardEdges) {
        // Edges are thin rectangles, so the longer side tells an upright edge from a level one.
        if (edge.height > edge.width) {
            const double middle = edge.x + edge.width / 2;
            // The middle of the line is used because the rectangle has a thickness and straddles
            // the true edge. Its distance from the grid's left side in pitches is rounded, then
            // shifted by the sheet's first column: on a sheet starting at column 30, an edge at
            // the grid's left side gives 0 + 30 - 1 = 29.
            out.push_back(static_cast<int>(std::lround((middle - sheet.grid.x) / sheet.pitchMm)) +
                          sheet.cells.firstColumn - 1);
        }
    }
    return out;
}

// 5.8 mm on portrait A4 leaves room for 30 columns: 32 split evenly is 16 and 16, but a 29-peg
// board fits, so the sheets split at its edge.
TEST(BoardSheets, SplitAtTheBoardEdgeWhenABoardFitsOnASheet) {
    // Without boards the same pitch gives the even split, which shows that the ranges below come
    // from the board size alone.
    EXPECT_EQ(OwnRanges(Sheets(5.8, {})), (std::vector<CellRange>{{1, 32, 1, 16}, {1, 32, 17, 32}}));
    const ChartSheets sheets = Sheets(5.8, {29, 29});
    EXPECT_EQ(OwnRanges(sheets), (std::vector<CellRange>{{1, 32, 1, 29}, {1, 32, 30, 32}}));
    // Sheet 1 ends and sheet 2 starts at the board edge, both outlined; the design's edges as well.
    EXPECT_EQ(UprightEdges(sheets.sheets[0]), (std::vector<int>{0, 29}));
    EXPECT_EQ(UprightEdges(sheets.sheets[1]), (std::vector<int>{29, 32}));
    // Sheets are indexed from 0 but numbered from 1 in the text, so index 1 is page 2. Its 32 rows
    // cross the edge after row 29, hence both A2 and B2.
    EXPECT_EQ(PageMapText(sheets, 1), "page 2 of 2: rows 1-32, columns 30-32 \u00b7 boards A2, B2");
}

// Whole boards go on a sheet as long as they fit: two 14-peg boards and the last four columns.
TEST(BoardSheets, ASheetHoldsAsManyWholeBoardsAsFitWithASeamInside) {
    const ChartSheets sheets = Sheets(5.8, {14, 14});
    // Two boards take 28 of the 30 columns that fit. Filling the sheet to 30 would cut the third
    // board, so the last 2 columns of room stay unused.
    EXPECT_EQ(OwnRanges(sheets), (std::vector<CellRange>{{1, 32, 1, 28}, {1, 32, 29, 32}}));
    EXPECT_EQ(UprightEdges(sheets.sheets[0]), (std::vector<int>{0, 14, 28}));
    EXPECT_EQ(UprightEdges(sheets.sheets[1]), (std::vector<int>{28, 32}));
    // The seam inside sheet 1 lies on the line between columns 14 and 15, heavier than the grid.
    const ChartSheet& first = sheets.sheets[0];
    // Looks for an upright edge whose middle lies on the left side of column 15; the tolerance
    // only absorbs floating-point rounding.
    const auto seam = std::find_if(first.boardEdges.begin(), first.boardEdges.end(), [&](const RectMm& e) {
        return e.height > e.width && std::abs(e.x + e.width / 2 - first.Cell(1, 15).x) < 1e-9;
    });
    ASSERT_NE(seam, first.boardEdges.end());
    // A rule's thickness is its shorter side, which works for upright and level rules alike. The
    // seam must be thicker than the thickest of them to stand out.
    const auto heaviest =
        std::max_element(first.rules.begin(), first.rules.end(), [](const auto& a, const auto& b) {
            return std::min(a.at.width, a.at.height) < std::min(b.at.width, b.at.height);
        });
    EXPECT_GT(seam->width, std::min(heaviest->at.width, heaviest->at.height));
    // The letters and numbers: columns of boards 1 and 2 on sheet 1, 3 on sheet 2; rows A to C on both.
    std::vector<std::string> marks;
    for (const BoardMark& mark : sheets.sheets[1].boardMarks) {
        marks.push_back(mark.text);
    }
    // The order matters here: the column numbers on the sheet come first, then the row letters
    // from top to bottom.
    EXPECT_EQ(marks, (std::vector<std::string>{"3", "A", "B", "C"}));
}

// Each side on its own: 8 mm leaves 21 columns and 30 rows on portrait A4, so a 29-peg board fits
// down a sheet but not across it.
TEST(BoardSheets, ABoardTooLargeForASheetLeavesTheEvenSplitOnThatSide) {
    // 32 cells need two sheets each way, split 16 and 16, and the sheets run across before down.
    EXPECT_EQ(OwnRanges(Sheets(8.0, {})),
              (std::vector<CellRange>{{1, 16, 1, 16}, {1, 16, 17, 32}, {17, 32, 1, 16}, {17, 32, 17, 32}}));
    // 29 is within the 30 rows, so the rows split at 29, but it is beyond the 21 columns, so the
    // columns keep 16 and 16.
    EXPECT_EQ(OwnRanges(Sheets(8.0, {29, 29})),
              (std::vector<CellRange>{{1, 29, 1, 16}, {1, 29, 17, 32}, {30, 32, 1, 16}, {30, 32, 17, 32}}));
    // A 40-peg board fits neither way, so the layout is the one without boards.
    EXPECT_EQ(OwnRanges(Sheets(8.0, {40, 40})), OwnRanges(Sheets(8.0, {})));
}

TEST(BoardSheets, TheBoardMarksStayClearOfTheCentreArrows) {
    for (const BoardSize board : {BoardSize{29, 29}, BoardSize{14, 14}, BoardSize{8, 8}, BoardSize{29, 14}}) {
        for (const double pitch : {2.6, 5.0, 8.0}) {
            const ChartSheets sheets = Sheets(pitch, board, 0, SheetOrientation::Auto);
            for (const ChartSheet& sheet : sheets.sheets) {
                for (const BoardMark& mark : sheet.boardMarks) {
                    for (const auto& arrow : sheet.arrows) {
                        // Each arrow is a triangle of three points; its bounding box stands in for
                        // it, which is stricter than testing the triangle itself.
                        const double left = std::min({arrow[0].x, arrow[1].x, arrow[2].x});
                        const double right = std::max({arrow[0].x, arrow[1].x, arrow[2].x});
                        const double top = std::min({arrow[0].y, arrow[1].y, arrow[2].y});
                        const double bottom = std::max({arrow[0].y, arrow[1].y, arrow[2].y});
                        // Two boxes are apart if one ends before the other begins on at least one
                        // axis. Touching sides pass.
                        const bool apart = mark.at.right() <= left || right <= mark.at.x ||
                                           mark.at.bottom() <= top || bottom <= mark.at.y;
                        EXPECT_TRUE(apart) << mark.text << " on sheet " << sheet.number << " at " << pitch;
                    }
                }
            }
        }
    }
}

TEST(BoardSheets, TheKeyListsTheCellsOfEveryBoardWithinTheSheet) {
    for (const BoardSize board : {BoardSize{29, 29}, BoardSize{8, 8}}) {
        for (const double pitch : {2.6, 5.0, 8.0}) {
            const ChartSheets sheets = Sheets(pitch, board, 0, SheetOrientation::Auto);
            // Which sheet carries the key depends on pitch and orientation, so it is searched for
            // and must be found before it is dereferenced.
            const auto key = std::find_if(sheets.sheets.begin(), sheets.sheets.end(),
                                          [](const ChartSheet& s) { return s.HasKey(); });
            ASSERT_NE(key, sheets.sheets.end());
            const BoardTable& table = key->boardTable;
            // One row for each board of the design, not just those on this sheet: 4 rows for 29
            // pegs and 4 x 4 = 16 for 8 pegs.
            ASSERT_EQ(table.rows.size(), LayOutBoards(board).size());
            EXPECT_EQ(table.rows.front().name, "A1");
            EXPECT_EQ(table.swatches.size(), FewColours().used.size());
            EXPECT_GE(table.heading.y, key->keyTotal.bottom());
            for (const BoardTable::Row& row : table.rows) {
                // Each row has a count for every colour the design uses, even where the board
                // holds none of it, so the counts line up under the swatches.
                EXPECT_EQ(row.counts.size(), FewColours().used.size());
                // 10 mm is the margin kept free on each side; the 1e-9 lets an exact fit pass
                // despite rounding.
                EXPECT_LE(row.total.right(), sheets.widthMm - 10.0 + 1e-9);
                EXPECT_LE(row.total.bottom(), sheets.heightMm - 10.0 + 1e-9) << pitch;
            }
        }
    }
}

TEST(BoardSheets, WithoutBoardsOrOverlapNothingIsAdded) {
    for (const double pitch : {2.6, 8.0, 20.0}) {
        for (const ChartSheet& sheet : Sheets(pitch, {}, 0, SheetOrientation::Auto).sheets) {
            // With nothing repeated, the cells shown and the cells owned are the same range.
            EXPECT_EQ(sheet.own, sheet.cells);
            EXPECT_TRUE(sheet.boardEdges.empty());
            EXPECT_TRUE(sheet.boardMarks.empty());
            EXPECT_TRUE(sheet.repeated.empty());
            EXPECT_TRUE(sheet.boardTable.Empty());
        }
    }
}

// 8 mm portrait: 21 columns and 30 rows; one repeated leaves 20 and 29, so 2 x 2 sheets of 16.
TEST(OverlapSheets, SheetTwoRepeatsTheLastColumnOfSheetOneAndNumbersItAsItIs) {
    const ChartSheets sheets = Sheets(8.0, {}, 1);
    ASSERT_EQ(sheets.across, 2);
    ASSERT_EQ(sheets.down, 2);
    const ChartSheet& second = sheets.sheets[1];
    EXPECT_EQ(second.own, (CellRange{1, 16, 17, 32}));
    // The sheet shows 17 columns but owns 16: column 16 belongs to sheet 1 and is printed again
    // here for lining the sheets up.
    EXPECT_EQ(second.cells, (CellRange{1, 16, 16, 32}));
    EXPECT_TRUE(second.Repeated(5, 16));
    EXPECT_FALSE(second.Repeated(5, 17));
    // The repeated column comes first on the grid and its ruler numbers it 16, the next 17.
    EXPECT_DOUBLE_EQ(second.Cell(1, 16).x, second.grid.x);
    std::vector<int> top;
    for (const RulerMark& mark : second.columnNumbers) {
        // Keeps the ruler above the grid, so that numbers placed elsewhere, such as below it, do
        // not mix into the sequence.
        if (mark.at.y < second.grid.y) {
            top.push_back(mark.number);
        }
    }
    ASSERT_GE(top.size(), 2u);
    EXPECT_EQ(top[0], 16);
    EXPECT_EQ(top[1], 17);
    EXPECT_EQ(top.back(), 32);
    // The wash covers exactly the repeated column.
    ASSERT_EQ(second.repeated.size(), 1u);
    EXPECT_DOUBLE_EQ(second.repeated[0].x, second.grid.x);
    EXPECT_DOUBLE_EQ(second.repeated[0].width, 8.0);
    EXPECT_DOUBLE_EQ(second.repeated[0].height, second.grid.height);
    // The page map names the owned columns, so it says 17-32 although the grid starts at 16.
    EXPECT_EQ(PageMapText(sheets, 1), "page 2 of 4: rows 1-16, columns 17-32");
    // Sheet 3 repeats the last row of sheet 1; sheet 4 a row and a column.
    EXPECT_EQ(sheets.sheets[2].cells, (CellRange{16, 32, 1, 16}));
    EXPECT_EQ(sheets.sheets[3].cells, (CellRange{16, 32, 16, 32}));
    // One strip for the repeated row and one for the repeated column.
    EXPECT_EQ(sheets.sheets[3].repeated.size(), 2u);
    // Cell (16, 16) shows up again on the later sheets, but on sheet 1 it is an owned cell. Being
    // repeated is a property of the sheet, not of the cell.
    EXPECT_FALSE(sheets.sheets[0].Repeated(16, 16));
}

// 8 mm landscape A4 holds the 32 columns exactly: across, nothing is repeated and no sheet is added;
// down, the second sheet repeats the first one's last row.
TEST(OverlapSheets, ASideThatFitsOnOneSheetRepeatsNothing) {
    const ChartSheets plain = Sheets(8.0, {}, 0, SheetOrientation::Landscape);
    const ChartSheets repeated = Sheets(8.0, {}, 1, SheetOrientation::Landscape);
    ASSERT_EQ(plain.across, 1);
    // If the overlap were taken off the room in any case, 32 columns would shrink to 31 and force
    // a second sheet across.
    EXPECT_EQ(repeated.across, 1);
    EXPECT_EQ(OwnRanges(repeated), (std::vector<CellRange>{{1, 16, 1, 32}, {17, 32, 1, 32}}));
    EXPECT_EQ(repeated.sheets[1].cells, (CellRange{16, 32, 1, 32}));
    EXPECT_EQ(repeated.sheets[0].cells, repeated.sheets[0].own);
}

TEST(OverlapSheets, TheOwnCellsOfTheSheetsHoldEveryCellExactlyOnce) {
    for (const int overlap : {1, 2, 3}) {
        for (const BoardSize board : {BoardSize{}, BoardSize{14, 14}}) {
            // 50 mm is the hard case: A4's short side has 190 mm between the margins, room for at
            // most 3 such cells. An overlap of 3 would use them all up, yet the sheets must still
            // move on and cover the design.
            for (const double pitch : {5.0, 8.0, 12.0, 50.0}) {
                const ChartSheets sheets = Sheets(pitch, board, overlap, SheetOrientation::Auto);
                std::array<int, kGridCells> seen{};
                for (const CellRange& own : OwnRanges(sheets)) {
                    for (int r = own.firstRow; r <= own.lastRow; ++r) {
                        for (int c = own.firstColumn; c <= own.lastColumn; ++c) {
                            ++seen[CellIndex(r, c)];
                        }
                    }
                }
                // A 0 would be a cell that no sheet owns and a 2 one owned twice; both fail.
                EXPECT_TRUE(std::all_of(seen.begin(), seen.end(), [](int n) { return n == 1; }))
                    << overlap << " at " << pitch;
                // Repeated cells take room, yet every grid stays inside the sheet's margins.
                for (const ChartSheet& sheet : sheets.sheets) {
                    if (!sheet.cells.Empty()) {
                        EXPECT_GE(sheet.grid.x, 10.0);
                        EXPECT_LE(sheet.grid.right(), sheets.widthMm - 10.0 + 1e-9) << pitch;
                        EXPECT_LE(sheet.grid.bottom(), sheets.heightMm - 10.0 + 1e-9) << pitch;
                    }
                }
            }
        }
    }
}

TEST(OverlapSheets, RepeatedCellsAreNeverCountedTwice) {
    const ChartSheets plain = Sheets(8.0, {29, 29});
    const ChartSheets repeated = Sheets(8.0, {29, 29}, 3);
    // Gathers the key entries over all sheets in order, so the result does not depend on which
    // sheet the key lands on.
    const auto keyOf = [](const ChartSheets& sheets) {
        std::vector<ColourCount> out;
        for (const ChartSheet& sheet : sheets.sheets) {
            for (const KeyEntry& entry : sheet.key) {
                out.push_back(entry.count);
            }
        }
        return out;
    };
    EXPECT_EQ(keyOf(repeated), keyOf(plain));
    // Comparing with the design's own counts also rules out that both layouts are wrong in the
    // same way: colour 1 must stay at 918 however often its cells are printed.
    EXPECT_EQ(keyOf(repeated), FewColours().used);
}

TEST(OverlapSheets, BoardsAndOverlapTogether) {
    // 5.8 mm: 30 columns, less 2 repeated leaves 28: a 29-peg board no longer fits, 14-peg ones do.
    const ChartSheets sheets = Sheets(5.8, {14, 14}, 2);
    EXPECT_EQ(OwnRanges(sheets), (std::vector<CellRange>{{1, 32, 1, 28}, {1, 32, 29, 32}}));
    const ChartSheet& second = sheets.sheets[1];
    // The owned columns start at 29 and two more are repeated before them, 27 and 28.
    EXPECT_EQ(second.cells.firstColumn, 27);
    // The board edge between columns 28 and 29 lies after the two repeated columns.
    EXPECT_EQ(UprightEdges(second), (std::vector<int>{28, 32}));
    ASSERT_FALSE(second.boardMarks.empty());
    EXPECT_EQ(second.boardMarks.front().text, "3");
    // The board number stands over the board's own columns and not over the repeated ones, which
    // belong to board 2.
    EXPECT_GE(second.boardMarks.front().at.x, second.Cell(1, 29).x);
}

} // namespace
} // namespace quilvane
