/*
 * Checks the shopping list made from a chart and the two text forms for its rows, CSV records and
 * tab-separated lines. The list tests build a grid with known cell counts, turn it into a chart
 * document and from that into a list, then check colours, packs and totals. The text tests pass
 * plain fields straight to the formatting functions.
 */
#include "chart/shopping_list.hpp"

#include <gtest/gtest.h>

#include "grid_fixtures.hpp"

namespace quilvane {
namespace {

struct CsvCase {
    const char* name;
    std::vector<std::string> fields;
    const char* record;
};

class CsvRecordTest : public testing::TestWithParam<CsvCase> {};

// A comma, quote, line break or space at either end puts a field in quotes; an inner space or a
// semicolon does not. Quotes inside are doubled, so a field of two quotes becomes six: four for
// the content and two around it. Records end in CR LF.
TEST_P(CsvRecordTest, QuotesOnlyWhatNeedsIt) {
    EXPECT_EQ(CsvRecord(GetParam().fields), GetParam().record);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CsvRecordTest,
    testing::Values(CsvCase{"Plain", {"3", "#a01010", "Moss", "120", "1"}, "3,#a01010,Moss,120,1\r\n"},
                    CsvCase{"Comma", {"Red, dark", "2"}, "\"Red, dark\",2\r\n"},
                    CsvCase{"Quote", {"12\" tile"}, "\"12\"\" tile\"\r\n"},
                    CsvCase{"OnlyQuotes", {"\"\""}, "\"\"\"\"\"\"\r\n"},
                    CsvCase{"LineBreak", {"two\nlines", "x"}, "\"two\nlines\",x\r\n"},
                    CsvCase{"CarriageReturn", {"a\rb"}, "\"a\rb\"\r\n"},
                    CsvCase{"EdgeSpaces", {" Sky ", "Sea"}, "\" Sky \",Sea\r\n"},
                    CsvCase{"InnerSpace", {"Sky blue"}, "Sky blue\r\n"},
                    CsvCase{"EmptyFields", {"Total", "", "", "1024"}, "Total,,,1024\r\n"},
                    CsvCase{"Semicolon", {"a;b"}, "a;b\r\n"}),
    [](const testing::TestParamInfo<CsvCase>& info) { return std::string(info.param.name); });

TEST(TabSeparatedLineTest, KeepsColumnsWhenAFieldHoldsATabOrLineBreak) {
    // Each tab, CR or LF inside a field becomes one space, so CR LF leaves two. Otherwise the
    // field would spread over further columns or rows.
    EXPECT_EQ(TabSeparatedLine({"1", "Red\tdark", "two\r\nlines", "5"}), "1\tRed dark\ttwo  lines\t5\n");
    EXPECT_EQ(TabSeparatedLine({"Total", "", "1024"}), "Total\t\t1024\n");
}

// Colour k on k x 10 cells of a row-by-row design, for k = 1..4; the rest colour 5.
ColourGrid FourCounted() {
    ColourGrid grid = fixtures::Filled(5);
    int cell = 1;
    for (int k = 1; k <= 4; ++k) {
        for (int n = 0; n < 10 * k; ++n, ++cell) {
            // The cell number runs on from colour to colour and is split into row and column, both
            // from 1: cell 33 is row 2, column 1. The four colours take 10 + 20 + 30 + 40 = 100
            // cells, which leaves 924 of colour 5.
            grid.Set((cell - 1) / kGridSide + 1, (cell - 1) % kGridSide + 1, k);
        }
    }
    return grid;
}

TEST(MakeShoppingListTest, ListsTheSwitchedOnColoursWithTheirPacks) {
    PaletteTable palettes;
    FillBuiltInPalettes(palettes);
    std::array<bool, kColoursPerPalette> on = fixtures::AllOn();
    on[1] = false; // colour 2 switched off
    const ChartDocument document = MakeChartDocument(FourCounted(), 3, palettes, true, true, on);
    const ShoppingList list = MakeShoppingList(document, PackRule{25, 1000});
    // Stops the test before the items are indexed. Colour 2 is switched off and colours 6 to 15
    // have no cells, so four entries remain.
    ASSERT_EQ(list.items.size(), 4U);
    const std::vector<int> numbers{list.items[0].number, list.items[1].number, list.items[2].number,
                                   list.items[3].number};
    EXPECT_EQ(numbers, (std::vector<int>{1, 3, 4, 5}));
    // 10, 30, 40 and 924 cells with 10 % spare in packs of 25: 11, 33, 44 and 1016.4 beads.
    const std::vector<std::int64_t> packs{list.items[0].packs, list.items[1].packs, list.items[2].packs,
                                          list.items[3].packs};
    EXPECT_EQ(packs, (std::vector<std::int64_t>{1, 2, 2, 41}));
    EXPECT_EQ(list.items[3].cells, 924);
    // The 20 cells of colour 2 are missing from the total: 1024 - 20.
    EXPECT_EQ(list.totalCells, 1004);
    EXPECT_EQ(list.totalPacks, 46);
    // Printer-friendly charts still list the palette's own colours.
    EXPECT_EQ(list.items[1].colour, palettes(3, 3));
    EXPECT_FALSE(list.named);
    EXPECT_EQ(list.items[0].name, "");
}

TEST(MakeShoppingListTest, GivesTheNamesOfASetsColours) {
    OwnPalette own;
    own.setName = "Beads";
    // The position in this list is the colour number, so the five entries match colours 1 to 5 of
    // the grid. The third has no name on purpose.
    own.colours = {{RGB(200, 0, 0), "Red, \"cherry\""},
                   {RGB(0, 90, 0), "Moss"},
                   {RGB(0, 0, 200), ""},
                   {RGB(250, 250, 0), "Lemon"},
                   {RGB(9, 9, 9), "Coal"}};
    const ChartDocument document = MakeOwnChartDocument(FourCounted(), own, false, true, fixtures::AllOn());
    const ShoppingList list = MakeShoppingList(document, PackRule{});
    ASSERT_EQ(list.items.size(), 5U);
    EXPECT_TRUE(list.named);
    // The list holds the name as it was entered; quoting is left to CsvRecord.
    EXPECT_EQ(list.items[0].name, "Red, \"cherry\"");
    // One unnamed colour keeps its place with an empty name, and the list still counts as named.
    EXPECT_EQ(list.items[2].name, "");
    EXPECT_EQ(list.items[4].colour, RGB(9, 9, 9));
    EXPECT_EQ(list.totalCells, 1024);
    // A pack of 1000 each, but two for the 924 cells of colour 5, which with 10 % are 1016.4 beads.
    EXPECT_EQ(list.items[4].packs, 2);
    EXPECT_EQ(list.totalPacks, 6);
}

} // namespace
} // namespace quilvane
