/*
 * Checks how the texts and states of the main window become numbers, and how those numbers, a
 * design, a palette and the enabled colours become the places and looks of labels, bars, preview
 * and window. Most layout tests go through the fixture's LayOut, which hands its design and
 * palettes to LayOutTemplate. The previous layout is an input too, since some looks carry over
 * from it, so tests about that chain two calls. The rest covers hit testing, small text and pixel
 * conversions, and charts made from an own colour set.
 */
#include "chart/template_layout.hpp"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "chart/chart_document.hpp"
#include "colour/colour_set.hpp"
#include "grid_fixtures.hpp"
#include "param_name.hpp"

namespace quilvane {
namespace {

using fixtures::AllOn;

// Every colour number in turn, row by row, so each of the 15 appears in the chart.
ColourGrid CyclingDesign() {
    ColourGrid design;
    for (int r = 1; r <= kGridSide; ++r) {
        for (int c = 1; c <= kGridSide; ++c) {
            // Colours are numbered from 1 and, as 32 % 15 is 2, each row starts two colours
            // further on: row 1 with 1, row 2 with 32 % 15 + 1 = 3. Neighbours therefore differ
            // both across and down.
            design.Set(r, c, (kGridSide * (r - 1) + (c - 1)) % kColoursPerPalette + 1);
        }
    }
    return design;
}

// GoogleTest builds a new fixture for each test, so a test may overwrite design, as one below
// does, without touching the others.
class TemplateLayoutTest : public ::testing::Test {
protected:
    TemplateLayoutTest() { FillBuiltInPalettes(palettes); }

    // previous is the layout from before; what the new one leaves untouched, such as a
    // switched-off cell's border, comes from it.
    TemplateLayout LayOut(const TemplateSettings& settings,
                          const std::array<bool, kColoursPerPalette>& checked,
                          const TemplateLayout& previous) const {
        return LayOutTemplate({design, palette, palettes, settings, checked, previous});
    }
    TemplateLayout LayOut(const TemplateSettings& settings) const {
        return LayOut(settings, AllOn(), DesignTimeLayout());
    }
    // index counts cells from 1, row by row, as Cell does, while Cells() is indexed from 0: cell
    // 34 is entry 33, row 2, column 2.
    Color ColourOf(int index) const {
        return palettes(design.Cells()[static_cast<std::size_t>(index - 1)], palette);
    }

    PaletteTable palettes;
    ColourGrid design = CyclingDesign();
    int palette = 5;
};

TEST(ReadTemplateSettings, DefaultTextsGiveTheDefaultNumbers) {
    const TemplateSettings s = ReadTemplateSettings(MainWindowSettings{});
    EXPECT_EQ(s.side, 12.0f);
    EXPECT_EQ(s.fontSize, 7.0f);
    EXPECT_EQ(s.between, 2.0f);
    EXPECT_EQ(s.background, RGB(30, 30, 30));
    EXPECT_TRUE(s.numbers);
    EXPECT_FALSE(s.printerFriendly);
}

// Leading blanks and trailing letters are skipped, a text without a number reads as 0, and a
// negative gap is let through unclamped. The last matters for the layout, where a gap below zero
// makes cells overlap.
TEST(ReadTemplateSettings, TextsAreReadByTheirLeadingNumber) {
    MainWindowSettings raw;
    raw.cellSide = " 10.5px";
    raw.cellFontSize = "abc";
    raw.cellBetween = "-1";
    const TemplateSettings s = ReadTemplateSettings(raw);
    EXPECT_EQ(s.side, 10.5f);
    EXPECT_EQ(s.fontSize, 0.0f);
    EXPECT_EQ(s.between, -1.0f);
}

struct ChannelCase {
    const char* text;
    int expected;
};

class BackgroundChannel : public ::testing::TestWithParam<ChannelCase> {};

// Halves go to the even neighbour; values outside 0..255 are held to the nearest end.
TEST_P(BackgroundChannel, IsRoundedHalfToEvenAndHeldToAByte) {
    const ChannelCase& c = GetParam();
    MainWindowSettings raw;
    raw.red = c.text;
    raw.green = "0";
    raw.blue = "0";
    EXPECT_EQ(ReadTemplateSettings(raw).background, RGB(c.expected, 0, 0)) << "text: \"" << c.text << "\"";
    raw.red = "0";
    raw.blue = c.text;
    EXPECT_EQ(ReadTemplateSettings(raw).background, RGB(0, 0, c.expected)) << "text: \"" << c.text << "\"";
}

// 12.5 is what tells half-to-even from rounding up, giving 12 and not 13. The names go through
// ParamName because GoogleTest accepts only letters, digits and underscores in them, and a text
// such as "-0.5" has other characters.
INSTANTIATE_TEST_SUITE_P(Texts, BackgroundChannel,
                         ::testing::Values(ChannelCase{"30", 30}, ChannelCase{"0.5", 0},
                                           ChannelCase{"1.5", 2}, ChannelCase{"12.5", 12},
                                           ChannelCase{"13.5", 14}, ChannelCase{"12.51", 13},
                                           ChannelCase{"254.5", 254}, ChannelCase{"255.5", 255},
                                           ChannelCase{"256", 255}, ChannelCase{"1e9", 255},
                                           ChannelCase{"-0.5", 0}, ChannelCase{"-7", 0}, ChannelCase{"x", 0}),
                         [](const auto& info) { return fixtures::ParamName(info.param.text); });

TEST(ReadTemplateSettings, NumbersNeedState1AndPrinterFriendlyAnyNonZeroState) {
    for (const auto& [state, numbers, printerFriendly] :
         {std::tuple{0, false, false}, std::tuple{1, true, true}, std::tuple{2, false, true}}) {
        MainWindowSettings raw;
        raw.numbers = state;
        raw.printerFriendly = state;
        const TemplateSettings s = ReadTemplateSettings(raw);
        EXPECT_EQ(s.numbers, numbers) << "state " << state;
        EXPECT_EQ(s.printerFriendly, printerFriendly) << "state " << state;
    }
}

TEST_F(TemplateLayoutTest, DefaultSettingsPlaceEveryPart) {
    const TemplateLayout layout = LayOut(TemplateSettings{});
    // A PixelRect is left, top, width, height. The pitch is side + between = 14 and cell 1 sits
    // one pitch in from the corner, so column c starts at 14c: cell 16 at 224, cell 512 (row 16,
    // column 32) at 448, 224.
    EXPECT_EQ(layout.Cell(1).rect, (PixelRect{14, 14, 12, 12}));
    EXPECT_EQ(layout.Cell(16).rect, (PixelRect{224, 14, 12, 12}));
    EXPECT_EQ(layout.Cell(512).rect, (PixelRect{448, 224, 12, 12}));
    EXPECT_EQ(layout.Cell(1024).rect, (PixelRect{448, 448, 12, 12}));
    for (int k = 1; k <= kColoursPerPalette; ++k) {
        // Legend entries are two sides high without gaps, entry k starting at side * (2k + 1): 36
        // for colour 1, 372 for colour 15. Their left edge is 35 pitches, 490. The check box is
        // centred on its entry: (24 - 13) / 2 = 5.5.
        const auto top = static_cast<float>(12 * (2 * k + 1));
        EXPECT_EQ(layout.legend[static_cast<std::size_t>(k)].rect, (PixelRect{490, top, 60, 24}))
            << "colour " << k;
        EXPECT_EQ(layout.checkBoxes[static_cast<std::size_t>(k - 1)], (PixelRect{555, top + 5.5f, 12, 13}))
            << "colour " << k;
    }
    EXPECT_EQ(layout.legend[1].rect.top, 36.0f);
    EXPECT_EQ(layout.legend[15].rect.top + layout.legend[15].rect.height, 396.0f);
    // Entry 0 is the palette label, so colours start at index 1 in legend but at 0 in checkBoxes.
    EXPECT_EQ(layout.legend[0].rect, (PixelRect{490, 14, 60, 24}));
    EXPECT_EQ(layout.legend[0].caption, "Palette 5/16");
    EXPECT_EQ(layout.legend[0].fontSize, 7.0f);
    EXPECT_EQ(layout.preview, (PixelRect{490, 426, 34, 34}));
    // The bars cover the gap after cell 16 and one pixel of the cells on each side: 16 * 14 + 12 -
    // 1 = 235, width 2 + 2 = 4. Their length spans the grid, 32 * 12 + 31 * 2 = 446.
    EXPECT_EQ(layout.verticalBar, (PixelRect{235, 14, 4, 446}));
    EXPECT_EQ(layout.horizontalBar, (PixelRect{14, 235, 446, 4}));
    EXPECT_FLOAT_EQ(layout.windowWidthTwips, 550 * 15.72f + 100);
    EXPECT_FLOAT_EQ(layout.windowHeightTwips, 460 * 15.72f + 305);
    EXPECT_EQ(layout.windowBackground, RGB(30, 30, 30));
    EXPECT_EQ(layout.barColor, kRed);
}

TEST_F(TemplateLayoutTest, ColouredCellsCarryTheirNumberInTheShiftedColour) {
    const TemplateLayout layout = LayOut(TemplateSettings{});
    for (int i = 1; i <= kGridCells; ++i) {
        const int number = design.Cells()[static_cast<std::size_t>(i - 1)];
        // Whole labels are compared, so a field not set here must still have its default value in
        // the layout.
        LabelLook expected;
        expected.rect = layout.Cell(i).rect;
        expected.background = ColourOf(i);
        expected.textColor = ShiftColor(ColourOf(i), 100);
        expected.border = BorderStyle::None;
        expected.fontSize = 7.0f;
        expected.caption = std::to_string(number);
        expected.tooltip = std::to_string(number);
        ASSERT_EQ(layout.Cell(i), expected) << "cell " << i;
    }
    for (int k = 1; k <= kColoursPerPalette; ++k) {
        const LabelLook& label = layout.legend[static_cast<std::size_t>(k)];
        EXPECT_EQ(label.background, palettes(k, palette));
        EXPECT_EQ(label.textColor, ShiftColor(palettes(k, palette), 100));
        EXPECT_EQ(label.caption, std::to_string(k));
        EXPECT_EQ(label.tooltip, std::to_string(k));
    }
    for (int y = 0; y < kGridSide; ++y) {
        for (int x = 0; x < kGridSide; ++x) {
            // Pixels are stored row by row from 0, the design counts from 1: pixel 33 is row 2,
            // column 2.
            ASSERT_EQ(layout.previewPixels[static_cast<std::size_t>(kGridSide * y + x)],
                      palettes(design(y + 1, x + 1), palette));
        }
    }
}

TEST_F(TemplateLayoutTest, WithoutNumbersCellsAndLegendAreBlankAndKeepTheirTextLook) {
    TemplateSettings settings;
    settings.numbers = false;
    settings.fontSize = 9.0f;
    // The previous layout has font size 7 and the new settings ask for 9. With numbers off the
    // cells must still have 7, while the palette label, whose caption is shown regardless, takes
    // the 9.
    const TemplateLayout layout = LayOut(settings, AllOn(), LayOut(TemplateSettings{}));
    for (int i = 1; i <= kGridCells; ++i) {
        ASSERT_EQ(layout.Cell(i).caption, "") << "cell " << i;
        ASSERT_EQ(layout.Cell(i).background, ColourOf(i)) << "cell " << i;
        ASSERT_EQ(layout.Cell(i).textColor, ShiftColor(ColourOf(i), 100)) << "cell " << i;
        ASSERT_EQ(layout.Cell(i).fontSize, 7.0f) << "cell " << i;
    }
    for (int k = 1; k <= kColoursPerPalette; ++k) {
        EXPECT_EQ(layout.legend[static_cast<std::size_t>(k)].caption, "");
    }
    EXPECT_EQ(layout.legend[0].caption, "Palette 5/16");
    EXPECT_EQ(layout.legend[0].fontSize, 9.0f);
}

// WithParamInterface is added to the fixture instead of TestWithParam, which would bring in a
// second ::testing::Test base.
class PrinterFriendlyLayout : public TemplateLayoutTest, public ::testing::WithParamInterface<bool> {};

// Black numbers on white bordered cells whether or not numbers are asked for; the legend follows
// the numbers setting only.
TEST_P(PrinterFriendlyLayout, GivesBlackNumbersOnWhiteCells) {
    TemplateSettings settings;
    settings.printerFriendly = true;
    settings.numbers = GetParam();
    const TemplateLayout layout = LayOut(settings);
    for (int i = 1; i <= kGridCells; ++i) {
        const LabelLook& cell = layout.Cell(i);
        ASSERT_EQ(cell.background, kWhite) << "cell " << i;
        ASSERT_EQ(cell.textColor, kBlack) << "cell " << i;
        ASSERT_EQ(cell.border, BorderStyle::FixedSingle) << "cell " << i;
        ASSERT_EQ(cell.caption, cell.tooltip) << "cell " << i;
        ASSERT_EQ(cell.caption, std::to_string(design.Cells()[static_cast<std::size_t>(i - 1)]))
            << "cell " << i;
    }
    EXPECT_EQ(layout.windowBackground, kWhite);
    EXPECT_EQ(layout.barColor, kBlack);
    for (int k = 1; k <= kColoursPerPalette; ++k) {
        const LabelLook& label = layout.legend[static_cast<std::size_t>(k)];
        EXPECT_EQ(label.background, palettes(k, palette));
        EXPECT_EQ(label.caption, settings.numbers ? std::to_string(k) : "");
    }
}

INSTANTIATE_TEST_SUITE_P(NumbersOnAndOff, PrinterFriendlyLayout, ::testing::Bool(), [](const auto& info) {
    return std::string(info.param ? "WithNumbers" : "WithoutNumbers");
});

TEST_F(TemplateLayoutTest, EveryColourOffLeavesWhiteBlankCellsAndTheConfiguredWindow) {
    TemplateSettings settings;
    settings.printerFriendly = true;
    const TemplateLayout layout = LayOut(settings, {}, DesignTimeLayout());
    for (int i = 1; i <= kGridCells; ++i) {
        ASSERT_EQ(layout.Cell(i).background, kWhite) << "cell " << i;
        ASSERT_EQ(layout.Cell(i).caption, "") << "cell " << i;
        ASSERT_EQ(layout.Cell(i).border, BorderStyle::None) << "cell " << i;
        // The preview ignores both the check boxes and printer-friendly mode and keeps the palette
        // colours.
        ASSERT_EQ(layout.previewPixels[static_cast<std::size_t>(i - 1)], ColourOf(i))
            << "pixel of cell " << i;
    }
    // Printer-friendly mode is on, yet the window stays as configured, because no cell was drawn
    // that way.
    EXPECT_EQ(layout.windowBackground, RGB(30, 30, 30));
    EXPECT_EQ(layout.barColor, kRed);
}

// Only colours the design uses count: switching on colours it lacks turns nothing white.
TEST_F(TemplateLayoutTest, WindowTurnsWhiteOnlyWhenAnEnabledCellIsDrawnPrinterFriendly) {
    for (int r = 1; r <= kGridSide; ++r) {
        for (int c = 1; c <= kGridSide; ++c) {
            // Colour 4 appears once, in cell 1024, and colour 1 everywhere else. With both off,
            // the 13 colours still enabled have no cell at all.
            design.Set(r, c, r == 32 && c == 32 ? 4 : 1);
        }
    }
    TemplateSettings settings;
    settings.printerFriendly = true;
    std::array<bool, kColoursPerPalette> checked = AllOn();
    checked[0] = false;
    checked[3] = false;
    const TemplateLayout none = LayOut(settings, checked, DesignTimeLayout());
    EXPECT_EQ(none.windowBackground, RGB(30, 30, 30));
    EXPECT_EQ(none.barColor, kRed);

    // One enabled cell is enough, even the last of the grid. Cell 1 is white only because it is
    // switched off, as its missing border shows.
    checked[3] = true;
    const TemplateLayout last = LayOut(settings, checked, DesignTimeLayout());
    EXPECT_EQ(last.windowBackground, kWhite);
    EXPECT_EQ(last.barColor, kBlack);
    EXPECT_EQ(last.Cell(1).background, kWhite);
    EXPECT_EQ(last.Cell(1).border, BorderStyle::None);
    EXPECT_EQ(last.Cell(1024).border, BorderStyle::FixedSingle);
}

TEST_F(TemplateLayoutTest, SwitchedOffCellKeepsTheBorderItHad) {
    TemplateSettings printerFriendly;
    printerFriendly.printerFriendly = true;
    const TemplateLayout first = LayOut(printerFriendly);

    std::array<bool, kColoursPerPalette> checked = AllOn();
    checked[2] = false; // colour 3
    // The first layout gave all cells a fixed border. With it as previous, enabled cells go back
    // to no border, while cells of colour 3 turn white and blank but keep theirs.
    const TemplateLayout second = LayOut(TemplateSettings{}, checked, first);
    for (int i = 1; i <= kGridCells; ++i) {
        const bool off = design.Cells()[static_cast<std::size_t>(i - 1)] == 3;
        ASSERT_EQ(second.Cell(i).border, off ? BorderStyle::FixedSingle : BorderStyle::None) << "cell " << i;
        ASSERT_EQ(second.Cell(i).background, off ? kWhite : ColourOf(i)) << "cell " << i;
        ASSERT_EQ(second.Cell(i).caption.empty(), off) << "cell " << i;
    }
    EXPECT_EQ(second.windowBackground, RGB(30, 30, 30));
}

TEST_F(TemplateLayoutTest, FractionalSettingsStayUnrounded) {
    TemplateSettings settings;
    settings.side = 10.25f;
    settings.between = 0.5f;
    const TemplateLayout layout = LayOut(settings);
    // Both settings are exact in binary, so the floats can be compared with EXPECT_EQ. The pitch
    // is 10.75: cell 3 starts at 3 * 10.75 = 32.25, the legend at 35 * 10.75 = 376.25, and its
    // entry 2 at 5 * 10.25 = 51.25.
    EXPECT_EQ(layout.Cell(3).rect, (PixelRect{32.25f, 10.75f, 10.25f, 10.25f}));
    EXPECT_EQ(layout.legend[2].rect, (PixelRect{376.25f, 51.25f, 51.25f, 20.5f}));
    EXPECT_EQ(layout.checkBoxes[1].top, 51.25f + 3.75f);
    EXPECT_EQ(layout.verticalBar, (PixelRect{10.75f * 16 + 10.25f - 1, 10.75f, 2.5f, 32 * 10.25f + 15.5f}));
    EXPECT_EQ(layout.preview.top, 10.75f * 32 + 10.25f - 34);
}

TEST_F(TemplateLayoutTest, CellAtFindsTheCellDrawnOnTopAndNothingBetween) {
    const TemplateLayout spaced = LayOut(TemplateSettings{});
    // The left and top edges belong to a cell, the right and lower ones do not: cell 1 covers 14
    // to 25, and the last cell ends before 448 + 12 = 460.
    EXPECT_EQ(CellAt(spaced, 14, 14), 1);
    EXPECT_EQ(CellAt(spaced, 25, 25), 1);
    EXPECT_EQ(CellAt(spaced, 26, 20), 0); // the gap right of cell 1
    EXPECT_EQ(CellAt(spaced, 20, 27), 0); // the gap below it
    EXPECT_EQ(CellAt(spaced, 459, 459), kGridCells);
    EXPECT_EQ(CellAt(spaced, 460, 459), 0);
    EXPECT_EQ(CellAt(spaced, 13, 13), 0);

    TemplateSettings overlapping;
    overlapping.between = -6.0f; // pitch 6: each cell covers half of its neighbours
    const TemplateLayout stacked = LayOut(overlapping);
    // Column c now starts at 6c and is 12 wide. Point (14, 8) lies in cells 1 and 2, and (14, 14)
    // in 1, 2, 33 and 34; the highest number wins.
    EXPECT_EQ(CellAt(stacked, 8, 8), 1);
    EXPECT_EQ(CellAt(stacked, 14, 8), 2);
    EXPECT_EQ(CellAt(stacked, 14, 14), 34);

    TemplateSettings inverted;
    inverted.side = -12.0f; // cells of negative size are never drawn, so nothing can be hit
    const TemplateLayout none = LayOut(inverted);
    // The pitch is -12 + 2 = -10, so cell 1 starts at -10 with width -12. Turned round, it would
    // contain (-20, -20), which must still miss.
    EXPECT_EQ(CellAt(none, -20, -20), 0);
    EXPECT_EQ(CellAt(none, -5, -5), 0);
}

TEST(ChannelText, WritesEachChannelAfterASpace) {
    EXPECT_EQ(ChannelText(RGB(12, 200, 7)), "R: 12, G: 200, B: 7");
    EXPECT_EQ(ChannelText(kBlack), "R: 0, G: 0, B: 0");
    EXPECT_EQ(ChannelText(kWhite), "R: 255, G: 255, B: 255");
}

// 2.5 gives 3 here, unlike the background channels, where 12.5 goes to 12. Infinities are held to
// 2^24 - 1 = 16777215 on either side.
TEST(WholePixels, RoundsHalvesAwayFromZeroAndHoldsWildValues) {
    EXPECT_EQ(WholePixels(1.5f), 2);
    EXPECT_EQ(WholePixels(2.5f), 3);
    EXPECT_EQ(WholePixels(-1.5f), -2);
    EXPECT_EQ(WholePixels(0.49f), 0);
    EXPECT_EQ(WholePixels(1.6e7f), 16000000);
    EXPECT_EQ(WholePixels(std::numeric_limits<float>::infinity()), 16777215);
    EXPECT_EQ(WholePixels(-std::numeric_limits<float>::infinity()), -16777215);
    EXPECT_EQ(WholePixels(std::numeric_limits<float>::quiet_NaN()), 0);
}

// The window's size: at least a pixel, and nothing past the largest widget, where the window says
// so instead of drawing.
TEST(ShownPixels, KeepsTheWindowToWhatAWidgetCanTake) {
    // Sizes come in at 15 units to the pixel. Too large a size, infinity and NaN give no value, so
    // a caller has to handle the empty case; WholePixels turns NaN into 0 instead.
    EXPECT_EQ(ShownPixels(15.0f * 1338), 1338);
    EXPECT_EQ(ShownPixels(0.0f), 1);
    EXPECT_EQ(ShownPixels(-300.0f), 1);
    EXPECT_EQ(ShownPixels(15.0f * 4272), 4272);
    EXPECT_EQ(ShownPixels(15.0f * 16777216), std::nullopt);
    EXPECT_EQ(ShownPixels(std::numeric_limits<float>::infinity()), std::nullopt);
    EXPECT_EQ(ShownPixels(std::numeric_limits<float>::quiet_NaN()), std::nullopt);
}

} // namespace
} // namespace quilvane

namespace quilvane {
namespace {

// A design in three colours of a set: the legend names them, the palette label names the set, and
// the labels past the third are not shown; a built-in layout after it gives plain numbers again.
TEST_F(TemplateLayoutTest, ColoursOfASetAreNamedInTheLegendAndTheSetInThePaletteLabel) {
    const OwnPalette own{"Midi beads",
                         {{RGB(200, 10, 10), "Cherry"}, {RGB(10, 200, 10), ""}, {RGB(10, 10, 200), "Navy"}}};
    ColourGrid threeColours;
    for (int r = 1; r <= kGridSide; ++r) {
        for (int c = 1; c <= kGridSide; ++c) {
            threeColours.Set(r, c, (r + c) % 3 + 1);
        }
    }
    const PaletteTable table = OwnPaletteTable(own);
    TemplateInput input{threeColours, 1, table, TemplateSettings{}, AllOn(), DesignTimeLayout()};
    input.names = OwnPaletteNames(own);
    input.paletteTitle = own.setName;
    input.colourCount = 3;
    const TemplateLayout layout = LayOutTemplate(input);
    EXPECT_EQ(layout.legend[0].caption, "Midi beads");
    EXPECT_EQ(layout.legend[1].tooltip, "1: Cherry");
    EXPECT_EQ(layout.legend[2].tooltip, "2"); // no name, only the number
    EXPECT_EQ(layout.legend[3].tooltip, "3: Navy");
    EXPECT_EQ(layout.legend[3].caption, "3"); // the caption stays the number
    EXPECT_EQ(layout.legend[3].background, RGB(10, 10, 200));
    EXPECT_EQ(layout.colourCount, 3);
    // Row 17, column 20 is cell 532, past both bars. (17 + 20) % 3 = 1, so it has colour 2, which
    // is entry 1 of own.colours, counted from 0.
    const int cell = 32 * (17 - 1) + 20; // across the seam of the bars
    EXPECT_EQ(layout.Cell(cell).background, own.colours[static_cast<std::size_t>((17 + 20) % 3)].colour);
    EXPECT_EQ(layout.Cell(cell).tooltip, std::to_string((17 + 20) % 3 + 1));

    // The set's layout goes in as previous, so a title, name or count leaking through from it
    // would show here: legend entry 3 must say "3" and no longer "3: Navy".
    const TemplateLayout builtIn =
        LayOutTemplate({design, palette, palettes, TemplateSettings{}, AllOn(), layout});
    EXPECT_EQ(builtIn.legend[0].caption, "Palette 5/16");
    EXPECT_EQ(builtIn.legend[0].tooltip, "");
    EXPECT_EQ(builtIn.legend[3].tooltip, "3");
    EXPECT_EQ(builtIn.colourCount, kColoursPerPalette);
}

TEST(OwnChartDocument, NamesEveryColourAndTheSet) {
    const OwnPalette own{"Threads", {{RGB(1, 2, 3), "Ink"}, {RGB(250, 250, 250), "Snow"}}};
    ColourGrid design;
    for (int r = 1; r <= kGridSide; ++r) {
        for (int c = 1; c <= kGridSide; ++c) {
            design.Set(r, c, c <= 10 ? 1 : 2);
        }
    }
    std::array<bool, kColoursPerPalette> on{};
    on.fill(true);
    const ChartDocument document = MakeOwnChartDocument(design, own, false, true, on);
    EXPECT_EQ(ChartPaletteTitle(document), "Threads");
    EXPECT_EQ(document.colourNames[0], "Ink");
    EXPECT_EQ(document.colourNames[1], "Snow");
    EXPECT_EQ(document.colourNames[2], "");
    // The size is asserted first because used[1] is read next; that entry is colour 2, with 22 of
    // the 32 columns.
    ASSERT_EQ(document.counts.used.size(), 2u);
    EXPECT_EQ(document.counts.used[1].cells, 32 * 22);
    EXPECT_EQ(document.layout.legend[2].background, RGB(250, 250, 250));
    EXPECT_EQ(document.layout.colourCount, 2);
}

} // namespace
} // namespace quilvane
