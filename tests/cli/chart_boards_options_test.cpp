/*
 * Checks the chart tool's peg board and overlap options, from reading the arguments to reporting
 * what was written. Argument lists go through ParseChartToolArguments; accepted ones are compared
 * field by field, refused ones by how their message begins. The report tests skip parsing:
 * BoardChart builds a ChartWritten by hand with Counted, and the text and JSON reports of it are
 * compared with exact strings.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cli/chart_options.hpp"
#include "cli/chart_report.hpp"
#include "param_name.hpp"

namespace quilvane {
namespace {

ParsedOptions Parse(std::vector<std::string> args) {
    return ParseChartToolArguments(args);
}

TEST(ChartToolBoards, ReadsTheBoardAndTheOverlap) {
    const ParsedOptions square = Parse({"a.jpg", "--chart", "c.pdf", "--board", "29", "--overlap", "2"});
    // Stops the test on a refusal, since the next lines dereference the options, and prints the
    // reason.
    ASSERT_TRUE(square.options) << square.error;
    // A single number means a square board, so 29 gives 29 x 29; two numbers are read as across x
    // down.
    EXPECT_EQ(square.options->board, (BoardSize{29, 29}));
    EXPECT_EQ(square.options->overlap, 2);
    // The sheet layout is a separate structure made from the options, so a value that was parsed
    // but not carried over would show only here.
    const ChartSheetOptions layout = ChartSheetLayout(*square.options);
    EXPECT_EQ(layout.board, (BoardSize{29, 29}));
    EXPECT_EQ(layout.overlap, 2);
    const ParsedOptions wide = Parse({"a.jpg", "--chart", "c.png", "--board", "29x14"});
    ASSERT_TRUE(wide.options) << wide.error;
    EXPECT_EQ(wide.options->board, (BoardSize{29, 14}));
    EXPECT_EQ(wide.options->overlap, 0);
    // None unless asked.
    const ParsedOptions plain = Parse({"a.jpg", "--chart", "c.png"});
    EXPECT_FALSE(plain.options->board.Used());
    EXPECT_EQ(plain.options->overlap, 0);
    EXPECT_EQ(ChartSheetLayout(*plain.options).board, BoardSize{});
}

// A refused command line and the words its error must begin with.
struct Refusal {
    std::vector<std::string> arguments;
    const char* says;
};

class BoardRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(BoardRefusal, SaysWhatTheOptionTakes) {
    const ParsedOptions parsed = ParseChartToolArguments(GetParam().arguments);
    EXPECT_FALSE(parsed.options);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test:
    // "--overlap repeats cells" stands for a longer message.
    EXPECT_EQ(parsed.error.rfind(GetParam().says, 0), 0u) << parsed.error;
}

const char* const kBoardTakes =
    "--board takes a number of pegs from 8 to 100, as 29, or across x down, as 29x14";
const char* const kOverlapTakes = "--overlap takes a whole number from 0 to 3";

// 7 and 101 lie just outside 8 to 100, as -1 and 4 do outside 0 to 3. The last two rows give
// values within range but no --chart, so there the combination is refused.
INSTANTIATE_TEST_SUITE_P(
    Table, BoardRefusal,
    ::testing::Values(Refusal{{"a.jpg", "--chart", "c.pdf", "--board", "7"}, kBoardTakes},
                      Refusal{{"a.jpg", "--chart", "c.pdf", "--board", "101"}, kBoardTakes},
                      Refusal{{"a.jpg", "--chart", "c.pdf", "--board", "0"}, kBoardTakes},
                      Refusal{{"a.jpg", "--chart", "c.pdf", "--board", "29x"}, kBoardTakes},
                      Refusal{{"a.jpg", "--chart", "c.pdf", "--board", "twenty"}, kBoardTakes},
                      Refusal{{"a.jpg", "--chart", "c.pdf", "--board", "none"}, kBoardTakes},
                      Refusal{{"a.jpg", "--chart", "c.pdf", "--board"}, kBoardTakes},
                      Refusal{{"a.jpg", "--chart", "c.pdf", "--overlap", "4"}, kOverlapTakes},
                      Refusal{{"a.jpg", "--chart", "c.pdf", "--overlap", "-1"}, kOverlapTakes},
                      Refusal{{"a.jpg", "--chart", "c.pdf", "--overlap", "1.5"}, kOverlapTakes},
                      Refusal{{"a.jpg", "--board", "29"},
                              "--board draws the boards on the chart and needs --chart"},
                      Refusal{{"a.jpg", "--overlap", "1"}, "--overlap repeats cells"}),
    [](const auto& info) {
        // The arguments after the chart's name, or for a run without a chart all after the picture.
        const std::vector<std::string>& arguments = info.param.arguments;
        const bool chart = arguments.size() > 2 && arguments[1] == "--chart";
        std::string name = chart ? "" : "without_chart";
        // With a chart the loop skips the picture, --chart and its file name; without one it skips
        // only the picture. GoogleTest needs the names in a suite to be unique, so a new row must
        // differ in what is left.
        for (std::size_t i = chart ? 3 : 1; i < arguments.size(); ++i) {
            name += name.empty() ? "" : "_";
            name += fixtures::ParamName(arguments[i]);
        }
        return name;
    });

TEST(ChartToolBoards, TheHelpAndTheUsageNameBoth) {
    EXPECT_NE(ChartToolUsage().find("[--board N|NxM] [--overlap N]"), std::string::npos) << ChartToolUsage();
    EXPECT_NE(ChartToolHelp().find("  --board N|NxM   pegboards of N x N pegs"), std::string::npos);
    EXPECT_NE(ChartToolHelp().find("  --overlap N     each sheet repeats"), std::string::npos);
}

// Derives the total from the colour counts, so a board made here cannot contradict itself.
BoardCount Counted(const std::string& name, CellRange cells, std::vector<ColourCount> used) {
    BoardCount count;
    count.board.name = name;
    count.board.cells = cells;
    for (const ColourCount& c : used) {
        count.total += c.cells;
    }
    // Moved only after the loop above has read the counts.
    count.used = std::move(used);
    return count;
}

// A 32 x 32 grid cut into boards of 29 leaves strips 3 cells wide. The ranges give rows first,
// then columns: A2 is rows 1 to 29 and columns 30 to 32, so 29 * 3 = 87 cells.
ChartWritten BoardChart() {
    ChartWritten chart{4, {"a.pdf"}};
    chart.board = {29, 29};
    chart.boards.push_back(Counted("A1", {1, 29, 1, 29}, {{1, 800}, {3, 41}}));
    chart.boards.push_back(Counted("A2", {1, 29, 30, 32}, {{2, 87}}));
    chart.boards.push_back(Counted("B1", {30, 32, 1, 29}, {{1, 87}}));
    chart.boards.push_back(Counted("B2", {30, 32, 30, 32}, {{1, 8}, {2, 1}}));
    return chart;
}

// The sizes print as across x down, the reverse of the ranges: A2, with 3 columns and 29 rows, is
// "3 x 29".
TEST(ChartToolBoards, TheTableListsTheCellsOfEachBoard) {
    EXPECT_EQ(ChartWrittenLine(BoardChart()), "  chart: 4 sheets written: a.pdf\n"
                                              "  boards of 29 x 29 pegs: 4\n"
                                              "    A1 (29 x 29): 841 cells; colour 1: 800, colour 3: 41\n"
                                              "    A2 (3 x 29): 87 cells; colour 2: 87\n"
                                              "    B1 (29 x 3): 87 cells; colour 1: 87\n"
                                              "    B2 (3 x 3): 9 cells; colour 1: 8, colour 2: 1\n");
    // With no boards the board lines are left out, and the overlap shares one pair of brackets
    // with the mirrored note.
    ChartWritten repeated{2, {"a-1.png", "a-2.png"}};
    repeated.overlap = 2;
    EXPECT_EQ(ChartWrittenLine(repeated), "  chart: 2 sheets written: a-1.png, a-2.png (overlap 2)\n");
    repeated.mirrored = true;
    EXPECT_EQ(ChartWrittenLine(repeated),
              "  chart: 2 sheets written: a-1.png, a-2.png (mirrored, overlap 2)\n");
}

TEST(ChartToolBoards, TheJsonCarriesTheBoardsAndTheOverlapOnlyWhenUsed) {
    // An unused overlap or board leaves its key out instead of writing a zero.
    EXPECT_EQ(ChartWrittenJson(ChartWritten{1, {"a.pdf"}}),
              ",\"chart\":{\"sheets\":1,\"files\":[\"a.pdf\"]}");
    ChartWritten chart = BoardChart();
    chart.overlap = 1;
    // Two boards keep the expected string short; the sheet count is a field of its own and stays
    // 4.
    chart.boards.resize(2);
    EXPECT_EQ(ChartWrittenJson(chart),
              ",\"chart\":{\"sheets\":4,\"files\":[\"a.pdf\"],\"overlap\":1,"
              "\"board\":{\"columns\":29,\"rows\":29},\"boards\":["
              "{\"name\":\"A1\",\"rows\":[1,29],\"columns\":[1,29],\"cells\":841,"
              "\"colours\":[{\"number\":1,\"cells\":800},{\"number\":3,\"cells\":41}]},"
              "{\"name\":\"A2\",\"rows\":[1,29],\"columns\":[30,32],\"cells\":87,"
              "\"colours\":[{\"number\":2,\"cells\":87}]}]}");
}

} // namespace
} // namespace quilvane
