/*
 * Checks the texts, layouts and input rules behind a chart: how lengths and counts are worded, how
 * a chart document colours and captions its cells, how mirroring rearranges them, which pitches
 * are accepted, and whether black or white ink is used on a background. The document tests build a
 * chart from a small grid and the built-in palettes, then read single cells back from its layout.
 */
#include "chart/chart_document.hpp"
#include "chart/chart_page.hpp"
#include "chart/chart_rules.hpp"

#include <vector>

#include <gtest/gtest.h>

#include "grid_fixtures.hpp"
#include "param_name.hpp"

namespace quilvane {
namespace {

using fixtures::AllOn;
using fixtures::Filled;

TEST(ChartTexts, LengthsMessagesAndCounts) {
    EXPECT_EQ(FormatMm(5.0), "5");
    EXPECT_EQ(FormatMm(2.6), "2.6");
    // Rounding noise from a calculated pitch must not reach the text, while two real decimals, as
    // in 2.55, are kept.
    EXPECT_EQ(FormatMm(5.9000000001), "5.9");
    EXPECT_EQ(FormatMm(2.55), "2.55");
    EXPECT_EQ(PaletteTitle(7), "Palette 7/16");

    ColourGrid grid = Filled(4);
    grid.Set(1, 1, 9);
    grid.Set(1, 2, 2);
    auto states = AllOn();
    states[1] = false; // colour 2 off
    const ColourCounts counts = CountColours(grid, states);
    // 1024 cells less the two changed ones leave 1022 of colour 4. Colour 2 is off, so it has no
    // entry and the total is 1023.
    EXPECT_EQ(counts.used, (std::vector<ColourCount>{{4, 1022}, {9, 1}}));
    EXPECT_EQ(counts.total, 1023);
    EXPECT_EQ(CountLabel(counts.used[0]), "Colour 4: 1022 cells");
    EXPECT_EQ(CountLabel(counts.used[1]), "Colour 9: 1 cell");
    EXPECT_EQ(CountColours(Filled(1), AllOn()).used, (std::vector<ColourCount>{{1, 1024}}));
}

TEST(ChartDocument, TakesAFreshDefaultLayout) {
    PaletteTable palettes;
    FillBuiltInPalettes(palettes);
    ColourGrid grid = Filled(3);
    // The last cell, number 1024, gets the one colour that is switched off below, so cells 1 and
    // 1024 show both states.
    grid.Set(32, 32, 15);
    auto states = AllOn();
    states[14] = false;
    const ChartDocument colour = MakeChartDocument(grid, 6, palettes, false, true, states);
    EXPECT_EQ(colour.palette, 6);
    EXPECT_EQ(colour.counts.total, 1023);
    EXPECT_EQ(colour.layout.Cell(1).background, palettes(3, 6));
    EXPECT_EQ(colour.layout.Cell(1).caption, "3");
    // A cell of a switched-off colour turns white and loses its caption, so it looks empty.
    EXPECT_EQ(colour.layout.Cell(1024).background, kWhite);
    EXPECT_EQ(colour.layout.Cell(1024).caption, "");
    // The legend is indexed by colour number and keeps the colour of 15 although it is switched
    // off.
    EXPECT_EQ(colour.layout.legend[15].background, palettes(15, 6));

    // With these two flags swapped, the background is white but the caption stays; with both off,
    // as in the last check, the caption goes.
    const ChartDocument plain = MakeChartDocument(grid, 6, palettes, true, false, states);
    EXPECT_EQ(plain.layout.Cell(1).background, kWhite);
    EXPECT_EQ(plain.layout.Cell(1).caption, "3");
    EXPECT_EQ(plain.layout.barColor, kBlack);
    EXPECT_EQ(MakeChartDocument(grid, 6, palettes, false, false, states).layout.Cell(1).caption, "");
}

// Mirrored, each row reads right to left; the cells keep their places, counts and key stay, and the
// title says so. Mirrored twice is the chart as it was.
TEST(ChartDocument, MirroringFlipsTheColumnsOnly) {
    ColourGrid grid;
    for (int r = 1; r <= kGridSide; ++r) {
        for (int c = 1; c <= kGridSide; ++c) {
            grid.Set(r, c, (r + 2 * c) % 15 + 1);
        }
    }
    PaletteTable palettes;
    FillBuiltInPalettes(palettes);
    const ChartDocument plain = MakeChartDocument(grid, 9, palettes, false, true, fixtures::AllOn());
    ChartDocument mirrored = plain;
    MirrorChartDocument(mirrored);
    EXPECT_TRUE(mirrored.mirrored);
    // The outer columns and the two beside the middle are where an index that is off by one would
    // show: column 1 must take from 32, and 16 from 17.
    for (int r : {1, 16, 17, 32}) {
        for (int c : {1, 2, 16, 17, 31, 32}) {
            const LabelLook& cell = mirrored.layout.cells[CellIndex(r, c)];
            const LabelLook& from = plain.layout.cells[CellIndex(r, kGridSide + 1 - c)];
            EXPECT_EQ(cell.caption, from.caption) << r << "," << c;
            EXPECT_EQ(cell.background, from.background) << r << "," << c;
            // The rectangle is compared with the same column, not the mirrored one, because only
            // the contents move.
            EXPECT_EQ(cell.rect, plain.layout.cells[CellIndex(r, c)].rect) << r << "," << c;
        }
    }
    EXPECT_EQ(mirrored.counts.used, plain.counts.used);
    EXPECT_EQ(ChartDocumentTitle(plain, 8.0).find("mirrored"), std::string::npos);
    EXPECT_NE(ChartDocumentTitle(mirrored, 8.0).find(" \u00b7 mirrored"), std::string::npos);
    MirrorChartDocument(mirrored);
    EXPECT_FALSE(mirrored.mirrored);
    // Compares whole cells, so anything the first mirroring changed and the second failed to
    // restore is caught.
    for (int i = 1; i <= kGridCells; ++i) {
        EXPECT_EQ(mirrored.layout.Cell(i), plain.layout.Cell(i));
    }
}

TEST(ChartDocument, PageCaptionsKeepTheirProportionToTheCell) {
    // 0.6 of the pitch: 3 mm, 8.5 pt, in a 5 mm cell.
    EXPECT_NEAR(SheetCaptionPoints(5.0), 3.0 * 72 / 25.4, 1e-9);
    // Caption size grows in step with the pitch, with no upper limit in this range: 50 mm gives 30
    // mm, about 85 pt.
    EXPECT_NEAR(SheetCaptionPoints(50.0), 10 * SheetCaptionPoints(5.0), 1e-9);
}

struct PitchCase {
    const char* text;
    // 0 can stand for refusal because the smallest pitch accepted is 1.
    double mm; // 0: refused
};

class ReadPitchTest : public ::testing::TestWithParam<PitchCase> {};

TEST_P(ReadPitchTest, TakesMillimetresFromOneToFiftyAndSaysWhyNot) {
    const PitchReading reading = ReadPitch(GetParam().text);
    // A reading without a value becomes 0.0, so accepted and refused texts share one comparison.
    EXPECT_EQ(reading.mm.value_or(0.0), GetParam().mm);
    EXPECT_EQ(reading.problem.empty(), reading.mm.has_value());
}

// Both ends, 1 and 50, are accepted, and values just outside are refused. "nan" needs its own
// case, since it compares false with any limit and could slip through a check for too small or too
// large. A decimal comma is refused, not cut off at 5.
INSTANTIATE_TEST_SUITE_P(Texts, ReadPitchTest,
                         ::testing::Values(PitchCase{"5", 5.0}, PitchCase{"2.6 mm", 2.6},
                                           PitchCase{"8mm", 8.0}, PitchCase{" 3.2 ", 3.2},
                                           PitchCase{"1 MM", 1.0}, PitchCase{"50", 50.0},
                                           PitchCase{"0.99", 0}, PitchCase{"50.01", 0}, PitchCase{"nan", 0},
                                           PitchCase{"inf mm", 0}, PitchCase{"", 0}, PitchCase{"five", 0},
                                           PitchCase{"5,5", 0}, PitchCase{"mm", 0}),
                         [](const auto& info) { return fixtures::ParamName(info.param.text); });

TEST(ReadPitch, ProblemsNameTheRange) {
    // A number outside the range is quoted back, while text that is no number gets an example of
    // what to type.
    EXPECT_EQ(ReadPitch("0.5").problem, "The pitch must be from 1 to 50 mm; 0.5 mm is not.");
    EXPECT_EQ(ReadPitch("big").problem,
              "Type the pitch as a number of millimetres from 1 to 50 mm, such as 5 or 2.6.");
}

struct InkCase {
    Color background;
    Color ink;
};

class LegibleInkTest : public ::testing::TestWithParam<InkCase> {};

TEST_P(LegibleInkTest, PicksTheInkThatStandsOutMore) {
    EXPECT_EQ(LegibleInk(GetParam().background), GetParam().ink);
}

INSTANTIATE_TEST_SUITE_P(Colours, LegibleInkTest,
                         ::testing::Values(InkCase{kWhite, kBlack}, InkCase{kBlack, kWhite},
                                           InkCase{RGB(255, 0, 0), kBlack},   // red: 5.25 to 4.0
                                           InkCase{RGB(128, 0, 0), kWhite},   // dark red
                                           InkCase{RGB(0, 0, 255), kWhite},   // blue
                                           InkCase{RGB(255, 255, 0), kBlack}, // yellow
                                           InkCase{RGB(0, 128, 0), kWhite},   // dark green
                                           InkCase{RGB(128, 128, 128), kBlack}),
                         [](const auto& info) {
                             const Channels c = SplitColor(info.param.background);
                             // The three channels make each name unique and keep it to letters and
                             // digits, for example Red128Green0Blue0.
                             return "Red" + std::to_string(c.red) + "Green" + std::to_string(c.green) +
                                    "Blue" + std::to_string(c.blue);
                         });

} // namespace
} // namespace quilvane
