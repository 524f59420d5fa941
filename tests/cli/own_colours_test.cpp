/*
 * Runs the own-colours conversion on small synthetic pictures and pins its numbers, its text
 * table, its JSON and its chart. A test typically builds a picture and a colour set, passes both
 * to RunOwnColours with a colour limit and a seeded random source, then hands the run to a
 * formatter or chart builder. The formatters take the colour set again, because a run holds
 * zero-based indexes into it; the same set must therefore go to both calls.
 */
#include "cli/own_colours.hpp"

#include <gtest/gtest.h>

#include "chart/chart_sheets.hpp"
#include "grid_fixtures.hpp"

namespace quilvane {
namespace {

// Red on the top 8 rows, a deep blue below: two colours, 256 and 768 cells.
SourceImage RedOverBlue() {
    // Start from blue everywhere, then overwrite rows 0 to 7: 8 x 32 = 256 red cells, leaving 1024
    // - 256 = 768 blue. Neither shade is in Beads() exactly, so the error is not zero.
    SourceImage image = fixtures::Filled(RGB(10, 20, 200));
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < kGridSide; ++x) {
            image.SetPixel(x, y, RGB(250, 0, 0));
        }
    }
    return image;
}

// The quotes in the set name exercise JSON escaping, and the two-byte UTF-8 letter must come
// through unchanged. The order matters, since tests refer to colours by position.
ColourSet Beads() {
    return {"Midi \"basic\"",
            {{kWhite, "White"},
             {RGB(255, 0, 0), "Rot"},
             {kBlack, "Black"},
             {RGB(0, 0, 255), ""},
             {RGB(0, 0, 200), "Blau \xC3\xBC"}}};
}

TEST(OwnColours, TableListsTheChosenColoursWithCellsAndNames) {
    ClockSeededRandom random(1);
    const OwnColoursRun run = RunOwnColours(RedOverBlue(), Beads(), 15, ConversionMethod::Closest, 1, random);
    // Zero-based positions in the set: Rot and the darker blue. The limit of 15 is only a ceiling,
    // so the three colours no cell needs are left out.
    EXPECT_EQ(run.chosen, (std::vector<std::size_t>{1, 4}));
    // The error is the square root of the summed squared RGB distances. Red is off by 5, giving
    // 256 x 25 = 6400; blue is off by (10, 20, 0), giving 768 x 500 = 384000; the root of 390400
    // is 624.82. The colour column numbers the chosen colours from 1, not their places in the set.
    EXPECT_EQ(FormatOwnColoursTable("pic.png", Beads(), run),
              "pic.png\n"
              "  2 of the 5 colours of Midi \"basic\", rgb distance, error 624.82\n"
              "  colour   cells  rgb      name\n"
              "       1     256  #ff0000  Rot\n"
              "       2     768  #0000c8  Blau \xC3\xBC\n"
              "  isolated cells: 0\n");
}

TEST(OwnColours, JsonCarriesTheSetEachColourAndTheDesign) {
    ClockSeededRandom random(1);
    const ColourSet beads = Beads();
    const OwnColoursRun run = RunOwnColours(RedOverBlue(), beads, 1, ConversionMethod::Closest, 1, random);
    const std::string json = FormatOwnColoursJson("pic.png", ConversionMethod::Closest, beads, run);
    // One colour only: the blue covering three quarters serves best alone.
    const std::string head =
        "{\"picture\":\"pic.png\",\"method\":\"closest\",\"seed\":null,\"colour_set\":\"Midi \\\"basic\\\"\","
        "\"distance\":\"rgb\",\"colours\":[{\"colour\":1,\"in_set\":5,\"rgb\":[0,0,200],\"name\":\"Blau "
        "\xC3\xBC\","
        "\"count\":1024}],\"error\":";
    // The comparison stops just before the error's digits, so their formatting is not pinned here.
    // Set index 4 appears as in_set 5, while colour restarts at 1 within the chosen list.
    EXPECT_EQ(json.substr(0, head.size()), head);
    EXPECT_NE(json.find(",\"design\":[[1,1,"), std::string::npos);
    EXPECT_EQ(json.find('\n'), std::string::npos);
    EXPECT_EQ(json.back(), '}');
}

// Mid grey with a green-tinted grey (nearer in RGB) and a lighter grey (nearer to the eye) in the set.
ColourSet Greys() {
    // From mid grey, the mint is 40 away in RGB (green only) and the light grey about 45 (26 in
    // each channel). The margin is small, so changing either value can flip the RGB choice.
    return {"Greys",
            {{RGB(128, 168, 128), "Mint grey"}, {RGB(154, 154, 154), "Light grey"}, {kBlack, "Black"}}};
}

TEST(OwnColours, PerceptualChoosesAndConvertsAsTheEyeSeesAndSaysSo) {
    ClockSeededRandom random(1);
    const SourceImage grey = fixtures::Filled(RGB(128, 128, 128));
    const OwnColoursRun rgb = RunOwnColours(grey, Greys(), 1, ConversionMethod::Closest, 1, random);
    EXPECT_EQ(rgb.chosen, (std::vector<std::size_t>{0}));
    EXPECT_EQ(rgb.distance, MatchDistance::Rgb);
    const OwnColoursRun perceptual =
        RunOwnColours(grey, Greys(), 1, ConversionMethod::Closest, 1, random, MatchDistance::Perceptual);
    EXPECT_EQ(perceptual.chosen, (std::vector<std::size_t>{1}));
    EXPECT_EQ(perceptual.distance, MatchDistance::Perceptual);
    // With both colours to take, each pixel still takes the one that looks nearer.
    const OwnColoursRun two =
        RunOwnColours(grey, Greys(), 2, ConversionMethod::Closest, 1, random, MatchDistance::Perceptual);
    // A limit of 2 still yields one colour: the picture is uniform, so a second colour would have
    // no cells.
    EXPECT_EQ(two.chosen, (std::vector<std::size_t>{1}));

    const std::string table = FormatOwnColoursTable("grey.png", Greys(), perceptual);
    EXPECT_NE(table.find("  1 of the 3 colours of Greys, perceptual distance, error "), std::string::npos)
        << table;
    const std::string json = FormatOwnColoursJson("grey.png", ConversionMethod::Closest, Greys(), perceptual);
    EXPECT_NE(json.find(",\"colour_set\":\"Greys\",\"distance\":\"perceptual\",\"colours\":["),
              std::string::npos)
        << json;
}

TEST(OwnColours, PerceptualSpecklyMixesTheTwoThatLookNearest) {
    ClockSeededRandom random(3);
    SourceImage grey = fixtures::Filled(RGB(128, 128, 128));
    for (int x = 0; x < kGridSide; ++x) {
        // Without this dark bottom row the picture would be uniform and Black would not be chosen,
        // leaving speckly nothing to mix.
        grey.SetPixel(x, 31, RGB(40, 40, 40));
    }
    const ColourSet two = {"Two", {{RGB(154, 154, 154), "Light"}, {kBlack, "Black"}}};
    const OwnColoursRun run =
        RunOwnColours(grey, two, 2, ConversionMethod::Speckly, 1, random, MatchDistance::Perceptual);
    ASSERT_EQ(run.chosen, (std::vector<std::size_t>{0, 1}));
    // The run's draws are the speckly conversion's own, matched perceptually.
    ClockSeededRandom again(3);
    // Equality needs the same seed and a run that draws nothing from the source before its
    // conversion; an extra draw while choosing colours would shift the sequence.
    EXPECT_EQ(run.conversion.result,
              ConvertSpecklyWith(grey, run.colours, again, MatchDistance::Perceptual).result);
}

TEST(OwnColours, PacksAreAddedToTableAndJsonOnlyWhenAsked) {
    ClockSeededRandom random(1);
    const ColourSet beads = Beads();
    const OwnColoursRun run = RunOwnColours(RedOverBlue(), beads, 15, ConversionMethod::Closest, 1, random);
    // 256 cells + 10 % = 281.6 -> 2 packs of 200; 768 + 10 % = 844.8 -> 5.
    const PackRule rule{200, 1000};
    EXPECT_EQ(
        FormatOwnColoursTable("pic.png", beads, run, std::nullopt, std::nullopt, std::nullopt, {}, rule),
        "pic.png\n"
        "  2 of the 5 colours of Midi \"basic\", rgb distance, error 624.82\n"
        "  packs of 200 beads, 10 % spare\n"
        "  colour   cells  packs  rgb      name\n"
        "       1     256      2  #ff0000  Rot\n"
        "       2     768      5  #0000c8  Blau \xC3\xBC\n"
        "  isolated cells: 0\n");
    // Spare is given in hundredths of a percent, so 1250 prints as 12.5. It is added before
    // rounding up: 768 cells would fill one pack of 768 exactly, but 864 need two.
    const std::string json =
        FormatOwnColoursJson("pic.png", ConversionMethod::Closest, beads, run, std::nullopt, std::nullopt,
                             std::nullopt, {}, PackRule{768, 1250});
    EXPECT_NE(json.find("\"count\":256,\"packs\":1}"), std::string::npos);
    EXPECT_NE(json.find("\"count\":768,\"packs\":2}],\"pack\":768,\"spare\":12.5,\"error\":"),
              std::string::npos);
    EXPECT_EQ(FormatOwnColoursJson("pic.png", ConversionMethod::Closest, beads, run).find("packs"),
              std::string::npos);
}

TEST(OwnColours, ReportsTheChartWritten) {
    ClockSeededRandom random(1);
    const OwnColoursRun run = RunOwnColours(RedOverBlue(), Beads(), 15, ConversionMethod::Closest, 1, random);
    // Filled in by hand: the formatters only report these names, so the test needs no image files.
    const ChartWritten chart{2, {"pic-1.png", "pic-2.png"}};
    const std::string table = FormatOwnColoursTable("pic.png", Beads(), run, std::nullopt, chart);
    const std::string line = "\n  chart: 2 sheets written: pic-1.png, pic-2.png\n";
    EXPECT_EQ(table.substr(table.size() - line.size()), line);
    const std::string json =
        FormatOwnColoursJson("pic.png", ConversionMethod::Closest, Beads(), run, std::nullopt, chart);
    // The leading brackets close the design, and the last brace closes the whole object, so this
    // also pins the chart as the final field.
    const std::string field = "]],\"chart\":{\"sheets\":2,\"files\":[\"pic-1.png\",\"pic-2.png\"]}}";
    EXPECT_EQ(json.substr(json.size() - field.size()), field);
}

// The key names each colour as the set does, the title names the set, and the cells are the design's.
TEST(OwnColours, TheChartNamesTheSetAndEachColour) {
    ClockSeededRandom random(1);
    const ColourSet beads = Beads();
    const OwnColoursRun run = RunOwnColours(RedOverBlue(), beads, 15, ConversionMethod::Closest, 1, random);
    const ChartDocument chart = OwnColoursChart(beads, run, false, "pic");
    EXPECT_EQ(chart.colourNames[0], "Rot");
    EXPECT_EQ(chart.colourNames[1], "Blau \xC3\xBC");
    // Slots beyond the chosen colours keep an empty name.
    EXPECT_EQ(chart.colourNames[2], "");
    EXPECT_EQ(chart.counts.used, (std::vector<ColourCount>{{1, 256}, {2, 768}}));
    EXPECT_EQ(ChartTitleText(chart.name, ChartPaletteTitle(chart), 5.0),
              "pic \u00b7 Midi \"basic\" \u00b7 5 mm pitch \u00b7 32 x 32 cells, 160 x 160 mm");
    // Cells count from 1 at the top left to 1024 at the bottom right, and show the set's colour
    // (255, 0, 0), not the picture's (250, 0, 0).
    EXPECT_EQ(chart.layout.Cell(1).background, RGB(255, 0, 0));
    EXPECT_EQ(chart.layout.Cell(1024).background, RGB(0, 0, 200));
    const ChartSheets sheets = LayOutChartSheets(A4Page(), {}, chart.counts, chart.colourNames);
    ASSERT_FALSE(sheets.sheets.empty());
    EXPECT_EQ(KeyEntryText(sheets.sheets[0].key[1]), "Colour 2, Blau \xC3\xBC: 768 cells");
}

// A set holding a built-in palette's 15 colours, used on a picture drawn only in them.
TEST(OwnColours, ABuiltInPaletteInsideTheSetGivesErrorZeroAndExactlyItsColours) {
    PaletteTable builtIn;
    FillBuiltInPalettes(builtIn);
    ColourSet set{"big", {}};
    for (int i = 0; i < 120; ++i) {
        set.colours.push_back({RGB((37 * i) % 256, (91 * i) % 256, (53 * i + 7) % 256), "other"});
        // Slips one palette colour in after i = 2, 10, ... 114, fifteen in all, at set positions
        // 3, 12, ... 129. They go in palette order, which the final checks rely on because chosen
        // colours are compared with the palette in sequence.
        if (i % 8 == 2 && i / 8 < kColoursPerPalette) {
            set.colours.push_back({builtIn(i / 8 + 1, 13), "palette 13 colour " + std::to_string(i / 8 + 1)});
        }
    }
    ColourGrid design;
    for (int r = 1; r <= kGridSide; ++r) {
        for (int c = 1; c <= kGridSide; ++c) {
            // Diagonal stripes running through 1 to 15, so every palette colour is used and none
            // can be dropped from the choice.
            design.Set(r, c, (r + c) % kColoursPerPalette + 1);
        }
    }
    SourceImage picture;
    const std::array<Color, kGridCells> pixels = DesignPixels(design, builtIn, 13);
    for (int i = 0; i < kGridCells; ++i) {
        // Pixels are stored row by row: i = 33 becomes x = 1, y = 1. SetPixel counts from 0,
        // whereas the design's rows and columns count from 1.
        picture.SetPixel(i % kGridSide, i / kGridSide, pixels[static_cast<std::size_t>(i)]);
    }

    // Each pixel has an exact match in the set, so speckly must reproduce the design too instead
    // of mixing.
    for (ConversionMethod method : {ConversionMethod::Closest, ConversionMethod::Speckly}) {
        ClockSeededRandom random(9);
        const OwnColoursRun run = RunOwnColours(picture, set, 15, method, 1, random);
        const std::array<Color, kColoursPerPalette> palette = builtIn.Palette(13);
        EXPECT_EQ(run.colours, std::vector<Color>(palette.begin(), palette.end()));
        EXPECT_EQ(run.conversion.error, 0.0);
        EXPECT_EQ(run.conversion.result, design);
        for (std::size_t k = 0; k < run.chosen.size(); ++k) {
            EXPECT_EQ(set.colours[run.chosen[k]].name, "palette 13 colour " + std::to_string(k + 1));
        }
    }
}

TEST(OwnColours, SpecklyBestOfIsNeverWorseThanItsFirstRunAndASeedRepeatsIt) {
    const SourceImage picture = RedOverBlue();
    const ColourSet set = Beads();
    // Three separate sources with one seed. Sharing one would let each run continue the previous
    // sequence, and the first of the 25 tries would no longer equal the single run, which is what
    // guarantees the best is no worse.
    ClockSeededRandom once(4), many(4), again(4);
    const OwnColoursRun first = RunOwnColours(picture, set, 3, ConversionMethod::Speckly, 1, once);
    const OwnColoursRun best = RunOwnColours(picture, set, 3, ConversionMethod::Speckly, 25, many);
    const OwnColoursRun repeat = RunOwnColours(picture, set, 3, ConversionMethod::Speckly, 25, again);
    EXPECT_LE(best.conversion.error, first.conversion.error);
    EXPECT_EQ(best.conversion.result, repeat.conversion.result);
    EXPECT_EQ(best.chosen, first.chosen); // the choice is made for the closest conversion either way
}

} // namespace
} // namespace quilvane
