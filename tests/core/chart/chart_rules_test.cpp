#include "chart/chart_document.hpp"
#include "chart/chart_rules.hpp"

#include <gtest/gtest.h>

#include "grid_fixtures.hpp"

namespace quilvane {
namespace {

using fixtures::AllOn;
using fixtures::Filled;

TEST(ChartTexts, LengthsMessagesAndCounts) {
    EXPECT_EQ(FormatMm(5.0), "5");
    EXPECT_EQ(FormatMm(2.6), "2.6");
    EXPECT_EQ(FormatMm(5.9000000001), "5.9");
    EXPECT_EQ(FormatMm(2.55), "2.55");
    EXPECT_EQ(DoesNotFitText(8.0, "A4", 5.9),
              "The chart at 8 mm does not fit on an A4 page; the largest pitch that fits is 5.9 mm.");
    EXPECT_EQ(DoesNotFitText(8.0, "Letter", std::nullopt),
              "The chart at 8 mm does not fit on a Letter page at any pitch.");
    EXPECT_EQ(PaletteTitle(7), "Palette 7/16");

    ColourGrid grid = Filled(4);
    grid.Set(1, 1, 9);
    grid.Set(1, 2, 2);
    auto states = AllOn();
    states[1] = false; // colour 2 off
    const ColourCounts counts = CountColours(grid, states);
    EXPECT_EQ(ColoursUsedText(counts), "Colour 4: 1022 cells\nColour 9: 1 cell\nTotal: 1023 cells\n"
                                       "Switched off: 1 cell");
    EXPECT_EQ(PitchNote(2.6, counts), "2.6 mm pitch, 1023 cells");
    EXPECT_EQ(ColoursUsedText(CountColours(Filled(1), AllOn())), "Colour 1: 1024 cells\nTotal: 1024 cells");
}

TEST(ChartDocument, TakesTheDefaultLayoutAndItsSpacing) {
    PaletteTable palettes;
    FillBuiltInPalettes(palettes);
    ColourGrid grid = Filled(3);
    grid.Set(32, 32, 15);
    auto states = AllOn();
    states[14] = false;
    const ChartDocument colour = MakeChartDocument(grid, 6, palettes, false, true, states);
    EXPECT_EQ(colour.palette, 6);
    EXPECT_EQ(colour.counts.total, 1023);
    EXPECT_EQ(colour.layout.Cell(1).background, palettes(3, 6));
    EXPECT_EQ(colour.layout.Cell(1).caption, "3");
    EXPECT_EQ(colour.layout.Cell(1024).background, kWhite);
    EXPECT_EQ(colour.layout.Cell(1024).caption, "");
    EXPECT_EQ(colour.layout.legend[15].background, palettes(15, 6));
    EXPECT_DOUBLE_EQ(CellGapFraction(colour.layout), 2.0 / 14.0);
    EXPECT_DOUBLE_EQ(ChartPageOptionsFor(colour, 2.6).gapFraction, 2.0 / 14.0);
    EXPECT_DOUBLE_EQ(ChartPageOptionsFor(colour, 2.6).pitchMm, 2.6);

    const ChartDocument plain = MakeChartDocument(grid, 6, palettes, true, false, states);
    EXPECT_EQ(plain.layout.Cell(1).background, kWhite);
    EXPECT_EQ(plain.layout.Cell(1).caption, "3");
    EXPECT_EQ(plain.layout.barColor, kBlack);
    EXPECT_EQ(MakeChartDocument(grid, 6, palettes, false, false, states).layout.Cell(1).caption, "");
    // A layout with no spacing, or one that overlaps its cells, leaves no gap on paper.
    EXPECT_DOUBLE_EQ(CellGapFraction(DesignTimeLayout()), 0.0);
}

TEST(ChartDocument, PageCaptionsKeepTheirProportionToTheCell) {
    // 7 pt in a 12-pixel cell (3.175 mm at 96 per inch) becomes 11.02 pt in a 5 mm cell.
    EXPECT_NEAR(PageFontPoints(7.0f, 12.0f, 5.0), 7.0 * 5.0 / 3.175, 1e-9);
    EXPECT_DOUBLE_EQ(PageFontPoints(7.0f, 0.0f, 5.0), 7.0);
}

} // namespace
} // namespace quilvane
