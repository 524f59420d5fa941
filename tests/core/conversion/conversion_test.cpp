/*
 * Checks the two conversions of a picture, closest and speckly, over the whole palette table and
 * over a caller's own colours, and the ranking built on their errors. Expected results come from a
 * literal reference conversion, from pictures small enough in colours to work out by hand, or from
 * applying the rule again in the test. Scripted draws decide the speckly choices. Results are
 * indexed by row, column and palette from 1, while PaletteError and the picture's pixels count
 * from 0, the pixel taking column before row.
 */
#include "conversion/conversion.hpp"

#include <algorithm>
#include <cmath>
#include <span>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "grid_fixtures.hpp"
#include "literal_conversion.hpp"
#include "scripted_random.hpp"

namespace quilvane {
namespace {

using fixtures::Filled;

// Every palette all white except colours 1 and 2 of palette 1, so a dark pixel sees only those two.
PaletteTable TwoColourPalette(Color one, Color two) {
    PaletteTable table;
    for (int p = 1; p <= kPaletteCount; ++p) {
        for (int j = 1; j <= kColoursPerPalette; ++j) {
            table.Set(j, p, kWhite);
        }
    }
    table.Set(1, 1, one);
    table.Set(2, 1, two);
    return table;
}

PaletteTable BuiltIn() {
    PaletteTable table;
    FillBuiltInPalettes(table);
    return table;
}

SourceImage Pseudorandom(unsigned seed) {
    SourceImage image;
    unsigned state = seed;
    for (int y = 0; y < kGridSide; ++y) {
        for (int x = 0; x < kGridSide; ++x) {
            state = state * 1664525u + 1013904223u;
            // Shifting a 32-bit state right by 8 leaves 24 bits, which is exactly the range of a
            // packed colour.
            image.SetPixel(x, y, Color(static_cast<std::int32_t>(state >> 8)));
        }
    }
    return image;
}

// The errors stand in palette order, so the first entry belongs to palette 1 and the expected
// ranking is one higher than the places in the list.
struct RankCase {
    const char* name;
    PaletteErrors errors;
    Ranking expected;
};

class RankPalettesTest : public ::testing::TestWithParam<RankCase> {};

TEST_P(RankPalettesTest, NamesTheTwoSmallestErrors) {
    EXPECT_EQ(RankPalettes(GetParam().errors), GetParam().expected);
}

// In "FirstBestSecondWorst" the errors are 1 for palette 1 and 99 for palette 2; the smallest of
// the rest is 30 at palette 8. In "LowerNumberKeepsATie" palettes 3, 4 and 16 share the error 3,
// and the two lowest numbers win. "LastPaletteBest" makes the search replace its first place at
// the very last step while 8 at palette 2 stays second.
INSTANTIATE_TEST_SUITE_P(
    Cases, RankPalettesTest,
    ::testing::Values(
        RankCase{"AllEqualGivesOneAndTwo", {5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5}, {1, 2}},
        // Palette 2 is only preset as second: it must give way to the next smallest error.
        RankCase{
            "FirstBestSecondWorst", {1, 99, 50, 40, 60, 70, 80, 30, 90, 91, 92, 93, 94, 95, 96, 97}, {1, 8}},
        RankCase{"LowerNumberKeepsATie", {9, 9, 3, 3, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 3}, {3, 4}},
        RankCase{"SecondOnlyBeatsSecond", {9, 9, 9, 1, 9, 9, 2, 9, 9, 9, 9, 9, 9, 9, 9, 9}, {4, 7}},
        RankCase{"LastPaletteBest", {9, 8, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 0}, {16, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RankingCaption, IsTheSentenceWithBothNumbers) {
    EXPECT_EQ(RankingCaption({12, 3}), "I think the most accurate palette would be 12 or 3.");
}

// Compares the conversion with the plain rule on pictures of scattered colours. Any shortcut taken
// for speed must leave both the chosen numbers and the errors exactly as they are.
TEST(ConvertClosest, GivesExactlyWhatARootPerDistanceGives) {
    const PaletteTable palettes = BuiltIn();
    for (unsigned seed : {1u, 2u, 77u}) {
        const SourceImage image = Pseudorandom(seed);
        const Conversion fast = ConvertClosest(image, palettes);
        const Conversion literal = fixtures::ConvertClosestLiteral(image, palettes);
        EXPECT_EQ(fast.results, literal.results);
        EXPECT_EQ(fast.PaletteError, literal.PaletteError); // bit for bit
    }
}

TEST(ConvertClosest, OneColourImageGivesThatPaletteErrorZeroAndFirstPlace) {
    const PaletteTable palettes = BuiltIn();
    // Colour 7 of palette 5 fills the picture, so that palette fits without error. Its error is
    // entry 4, and both opposite corners of the grid are looked at.
    const Conversion out = ConvertClosest(Filled(palettes(7, 5)), palettes);
    EXPECT_EQ(out.PaletteError[4], 0.0);
    EXPECT_EQ(RankPalettes(out.PaletteError).first, 5);
    EXPECT_EQ(out.results(1, 1, 5), 7);
    EXPECT_EQ(out.results(32, 32, 5), 7);
}

TEST(ConvertClosest, HalfwayPixelTakesTheLowerColourNumber) {
    // Colour 1 at (10,0,0), colour 2 at (0,0,0): the pixel (5,0,0) is 5 from both.
    const Conversion out = ConvertClosest(Filled(RGB(5, 0, 0)), TwoColourPalette(RGB(10, 0, 0), kBlack));
    EXPECT_EQ(out.results(1, 1, 1), 1);
    // 1024 pixels, each 5 away, add up to 1024 * 25 before the root is taken.
    EXPECT_DOUBLE_EQ(out.PaletteError[0], std::sqrt(1024.0 * 25.0));
}

TEST(Conversions, DuplicatedColourClosestTakesFirstCopySpecklyTheLater) {
    const PaletteTable palettes = BuiltIn();
    ASSERT_EQ(palettes(3, 2), palettes(6, 2));
    const SourceImage image = Filled(palettes(3, 2));
    EXPECT_EQ(ConvertClosest(image, palettes).results(5, 9, 2), 3);
    // The draws do not matter here: with both copies at distance 0 the sum that u multiplies is 0,
    // so no u can save the nearest.
    testing::ScriptedRandom scripted({0.3f, 0.9f, 0.0f});
    const Conversion speckly = ConvertSpeckly(image, palettes, scripted);
    EXPECT_EQ(speckly.results(5, 9, 2), 6); // b = s = 0, and 0 > 0 fails
    EXPECT_EQ(speckly.PaletteError[1], 0.0);
}

// One value of u and the colour number that must come out when two colours are equally far away.
struct DrawCase {
    const char* name;
    float u;
    int expectedColour;
};

class SpecklyDrawTest : public ::testing::TestWithParam<DrawCase> {};

// Colours 1 and 2 equally far (5) from the pixel: the nearest wins only when 2 * 5^5 * u > 5^5.
TEST_P(SpecklyDrawTest, KeepsTheNearestOnlyAboveTheThreshold) {
    testing::ScriptedRandom scripted({GetParam().u});
    const Conversion out =
        ConvertSpeckly(Filled(RGB(5, 0, 0)), TwoColourPalette(kBlack, RGB(10, 0, 0)), scripted);
    EXPECT_EQ(out.results(1, 1, 1), GetParam().expectedColour);
    EXPECT_EQ(out.results(32, 32, 1), GetParam().expectedColour);
    EXPECT_DOUBLE_EQ(out.PaletteError[0], std::sqrt(1024.0 * 25.0)); // the same error either way
}

// 2 * 3125 * u > 3125 holds for u above 0.5 and not at 0.5 itself. The neighbouring floats on
// either side pin the comparison down: a >= in place of > would change the first case alone.
INSTANTIATE_TEST_SUITE_P(Threshold, SpecklyDrawTest,
                         ::testing::Values(DrawCase{"AtThreshold", 0.5f, 2},
                                           DrawCase{"JustBelow", std::nextafter(0.5f, 0.0f), 2},
                                           DrawCase{"JustAbove", std::nextafter(0.5f, 1.0f), 1},
                                           DrawCase{"Zero", 0.0f, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// With the nearest colour at distance 0 the threshold is 0, so even 0.001 keeps it. A draw of
// exactly 0 is not above it and sends the pixel to the second nearest. The colour must occur once
// in its palette, as a second copy would also be at distance 0.
TEST(ConvertSpeckly, ExactColourHeldOnceWinsUnlessUIsZero) {
    const PaletteTable palettes = BuiltIn();
    const SourceImage image = Filled(palettes(9, 4));
    testing::ScriptedRandom anyPositive({0.001f});
    EXPECT_EQ(ConvertSpeckly(image, palettes, anyPositive).results(3, 3, 4), 9);
    testing::ScriptedRandom zero({0.0f});
    EXPECT_NE(ConvertSpeckly(image, palettes, zero).results(3, 3, 4), 9);
}

TEST(ConvertSpeckly, ErrorCountsTheColourActuallyUsed) {
    // Colour 1 at distance 3, colour 2 at distance 4: taking the second adds 16 per pixel, not 9.
    const PaletteTable palettes = TwoColourPalette(RGB(3, 0, 0), RGB(0, 4, 0));
    testing::ScriptedRandom takeSecond({0.0f});
    // The root of 1024 * 16 is 128; had the nearest colour been counted instead, it would be 96,
    // the value expected further down.
    EXPECT_DOUBLE_EQ(ConvertSpeckly(Filled(kBlack), palettes, takeSecond).PaletteError[0],
                     std::sqrt(1024.0 * 16));
    testing::ScriptedRandom keepNearest({0.9f});
    EXPECT_DOUBLE_EQ(ConvertSpeckly(Filled(kBlack), palettes, keepNearest).PaletteError[0],
                     std::sqrt(1024.0 * 9));
}

TEST(ConvertSpeckly, DrawsOnceAPixelAndReportsEachPaletteInOrder) {
    testing::ScriptedRandom scripted({0.25f, 0.75f});
    std::vector<int> reported;
    const PaletteTable palettes = BuiltIn();
    ConvertSpeckly(Pseudorandom(5), palettes, scripted,
                   [&](int p, const ColourGrid&) { reported.push_back(p); });
    // One draw for each pixel of each palette, also where the outcome does not depend on it. A
    // conversion that skipped some would shift the draws for the pixels after them.
    EXPECT_EQ(scripted.draws(), 16u * 1024u);
    EXPECT_EQ(reported, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}));
}

TEST(ConvertClosest, ReportsEachFinishedPaletteWithItsResult) {
    const PaletteTable palettes = BuiltIn();
    const Conversion literal = fixtures::ConvertClosestLiteral(Pseudorandom(9), palettes);
    std::vector<int> reported;
    ConvertClosest(Pseudorandom(9), palettes, [&](int p, const ColourGrid& grid) {
        // The grid is compared inside the callback, so palette p must be complete when it is
        // reported, not just when the conversion returns.
        reported.push_back(p);
        EXPECT_EQ(grid, literal.results.Palette(p));
    });
    EXPECT_EQ(reported, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}));
}

TEST(ConvertWithOwnColours, FifteenColoursGiveWhatTheBuiltInPaletteGives) {
    const PaletteTable palettes = BuiltIn();
    const SourceImage image = Pseudorandom(31);
    const Conversion closest = ConvertClosest(image, palettes);
    ClockSeededRandom forTable(7);
    const Conversion speckly = ConvertSpeckly(image, palettes, forTable);
    ClockSeededRandom forSets(7); // the same draws, palette by palette
    // The second source lives outside the loop and carries on from palette to palette. Since each
    // palette uses 1024 draws, the loop has to run in the same rising order as the table
    // conversion to meet the same values.
    for (int p = 1; p <= kPaletteCount; ++p) {
        const std::array<Color, kColoursPerPalette> colours = palettes.Palette(p);
        const SingleConversion own = ConvertClosestWith(image, colours);
        EXPECT_EQ(own.result, closest.results.Palette(p)) << "palette " << p;
        // Exact equality on purpose: converting a palette alone must go through the same
        // arithmetic as converting it within the table.
        EXPECT_EQ(own.error, closest.PaletteError[p - 1]) << "palette " << p;
        const SingleConversion ownSpeckly = ConvertSpecklyWith(image, colours, forSets);
        EXPECT_EQ(ownSpeckly.result, speckly.results.Palette(p)) << "palette " << p;
        EXPECT_EQ(ownSpeckly.error, speckly.PaletteError[p - 1]) << "palette " << p;
    }
}

class FewerColoursTest : public ::testing::TestWithParam<int> {};

// The first k colours of palette 11, converted by the rule itself: a root per distance, lowest number
// on ties, and nothing beyond colour k ever taken.
TEST_P(FewerColoursTest, ClosestFollowsTheRuleOverTheColoursGiven) {
    const std::array<Color, kColoursPerPalette> palette = BuiltIn().Palette(11);
    // The span does not own its colours; it points into the array above, which therefore has to be
    // a named copy that lives as long as the test.
    const std::span<const Color> colours(palette.data(), static_cast<std::size_t>(GetParam()));
    const SourceImage image = Pseudorandom(12);
    ColourGrid expected;
    double sum = 0;
    for (int r = 1; r <= kGridSide; ++r) {
        for (int c = 1; c <= kGridSide; ++c) {
            // Larger than any possible distance, black to white being about 441.7, so the first
            // colour is always taken and no cell stays unset.
            double best = 500;
            for (std::size_t j = 0; j < colours.size(); ++j) {
                const double d = ColorDistance(image.Pixel(c - 1, r - 1), colours[j]);
                // Strictly less, so of two equally near colours the lower number stays.
                if (d < best) {
                    best = d;
                    expected.Set(r, c, static_cast<int>(j) + 1);
                }
            }
            sum += best * best;
        }
    }
    const SingleConversion out = ConvertClosestWith(image, colours);
    EXPECT_EQ(out.result, expected);
    // The sum here is made of squared roots and can be off in the last digits, hence a comparison
    // that allows a few units in the last place.
    EXPECT_DOUBLE_EQ(out.error, std::sqrt(sum));
}

// Speckly over k colours takes only the nearest two of those k.
TEST_P(FewerColoursTest, SpecklyTakesOneOfTheTwoNearestGiven) {
    const std::array<Color, kColoursPerPalette> palette = BuiltIn().Palette(11);
    const std::span<const Color> colours(palette.data(), static_cast<std::size_t>(GetParam()));
    const SourceImage image = Pseudorandom(13);
    ClockSeededRandom random(3);
    const SingleConversion out = ConvertSpecklyWith(image, colours, random);
    for (int r = 1; r <= kGridSide; ++r) {
        for (int c = 1; c <= kGridSide; ++c) {
            std::vector<std::pair<int, int>> byDistance; // (squared distance, colour number)
            for (std::size_t j = 0; j < colours.size(); ++j) {
                byDistance.emplace_back(SquaredColorDistance(image.Pixel(c - 1, r - 1), colours[j]),
                                        static_cast<int>(j) + 1);
            }
            // The comparison looks at the distance alone, and the stable sort leaves equal ones in
            // the order they were added, so the lower colour number comes first.
            std::stable_sort(byDistance.begin(), byDistance.end(),
                             [](auto a, auto b) { return a.first < b.first; });
            const int got = out.result(r, c);
            // With one colour there is no second entry, so the size is tested before it is read.
            EXPECT_TRUE(got == byDistance[0].second || (byDistance.size() > 1 && got == byDistance[1].second))
                << "cell " << r << "," << c << " took " << got;
        }
    }
}

// One colour has no second nearest, two leave no others to ignore, and 14 is one short of a full
// palette.
INSTANTIATE_TEST_SUITE_P(Counts, FewerColoursTest, ::testing::Values(1, 2, 7, 14),
                         [](const auto& info) { return std::to_string(info.param) + "Colours"; });

TEST(ConvertWithOwnColours, SpecklyWithOneColourKeepsItAndStillDrawsOncePerPixel) {
    const std::array<Color, 1> only = {RGB(40, 80, 120)};
    const SourceImage image = Pseudorandom(4);
    testing::ScriptedRandom zero({0.0f}); // would take the second nearest if there were one
    const SingleConversion out = ConvertSpecklyWith(image, only, zero);
    // Every cell holds colour number 1, although a draw of 0 normally turns down the nearest
    // colour.
    EXPECT_EQ(out.result, Filled(1));
    EXPECT_EQ(out.error, ConvertClosestWith(image, only).error);
    // The draws are used up even without a choice to make, so the number taken from a shared
    // source depends on the pixels and not on how many colours were given.
    EXPECT_EQ(zero.draws(), 1024u);
}

} // namespace
} // namespace quilvane
