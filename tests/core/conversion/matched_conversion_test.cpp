/*
 * Checks that choosing and converting colours by a perceptual distance gives other answers than
 * plain RGB distance. Most tests rest on one grey and two candidates whose order flips between the
 * two measures, so the colour picked tells which measure was at work. ChooseColours returns
 * indexes into the set counted from 0, while conversion results hold colour numbers counted from
 * 1. The last test uses 120 colours and a varied picture instead, and scores both choices with the
 * same OKLab cost.
 */
#include "conversion/matched_conversion.hpp"

#include <cmath>
#include <cstdint>
#include <numeric>
#include <vector>

#include <gtest/gtest.h>

#include "conversion/colour_choice.hpp"
#include "conversion/conversion.hpp"
#include "grid_fixtures.hpp"
#include "scripted_random.hpp"

namespace quilvane {
namespace {

using fixtures::Filled;

// Against mid grey, a green-tinted grey is nearer in RGB (40 against 45) but a lighter grey looks
// nearer: the eye sees the green tint more than the small step in lightness.
constexpr Color kGrey = RGB(128, 128, 128);
constexpr Color kTinted = RGB(128, 168, 128);
constexpr Color kLighter = RGB(154, 154, 154);
// Its squared RGB distance to the grey is 22532, against 1600 for the tint and 2028 for the
// lighter grey, so it never competes for a grey pixel.
constexpr Color kRed = RGB(200, 30, 40);

// The premise of the tests below: if the two measures agreed on these colours, picking one over
// the other would prove nothing.
TEST(PerceptualMatch, DisagreesWithRgbOnGreyBetweenATintAndALighterGrey) {
    ASSERT_LT(SquaredColorDistance(kGrey, kTinted), SquaredColorDistance(kGrey, kLighter));
    EXPECT_LT(OkLabDistance(OkLabOf(kGrey), OkLabOf(kLighter)),
              OkLabDistance(OkLabOf(kGrey), OkLabOf(kTinted)));
    EXPECT_LT(Ciede2000(kGrey, kLighter), Ciede2000(kGrey, kTinted));
}

TEST(PerceptualMatch, ChoosesTheColourThatLooksNearer) {
    const std::vector<Color> set = {kTinted, kLighter, kRed};
    const SourceImage grey = Filled(kGrey);
    EXPECT_EQ(ChooseColours(grey, set, 1).chosen, (std::vector<std::size_t>{0}));
    EXPECT_EQ(ChooseColours(grey, set, 1, MatchDistance::Rgb).chosen, (std::vector<std::size_t>{0}));
    EXPECT_EQ(ChooseColours(grey, set, 1, MatchDistance::Perceptual).chosen, (std::vector<std::size_t>{1}));
    EXPECT_EQ(ChooseColours(grey, set, 1, ColourMetric::Ciede2000).chosen, (std::vector<std::size_t>{1}));
}

// Grey above row 17, red from there: the seam runs across the middle of the grid.
SourceImage GreyOverRed() {
    SourceImage image;
    for (int y = 0; y < kGridSide; ++y) {
        for (int x = 0; x < kGridSide; ++x) {
            image.SetPixel(x, y, y < 16 ? kGrey : kRed);
        }
    }
    return image;
}

ColourGrid Halves(int top, int bottom) {
    ColourGrid grid;
    for (int r = 1; r <= kGridSide; ++r) {
        for (int c = 1; c <= kGridSide; ++c) {
            grid.Set(r, c, r <= 16 ? top : bottom);
        }
    }
    return grid;
}

// Red pixels match colour 1 exactly and add no error, so only the 16 * 32 = 512 grey pixels count.
// Each adds 2028, the squared RGB distance to the lighter grey, though OKLab picked that colour;
// the root is about 1019. Errors in RGB stay comparable whichever distance made the choice.
TEST(PerceptualMatch, ClosestTakesTheColourThatLooksNearerAndCountsTheErrorInRgb) {
    const std::vector<Color> colours = {kRed, kTinted, kLighter};
    const SourceImage image = GreyOverRed();
    const SingleConversion rgb = ConvertClosestWith(image, colours);
    EXPECT_EQ(rgb.result, Halves(2, 1));
    const SingleConversion perceptual = ConvertClosestWith(image, colours, MatchDistance::Perceptual);
    EXPECT_EQ(perceptual.result, Halves(3, 1));
    EXPECT_DOUBLE_EQ(perceptual.error, std::sqrt(512.0 * SquaredColorDistance(kGrey, kLighter)));
}

TEST(PerceptualMatch, SpecklyMixesTheTwoThatLookNearestOneDrawAPixel) {
    const std::vector<Color> colours = {kRed, kTinted, kLighter};
    // A draw near 1 keeps the nearest; a draw of 0 takes the second nearest.
    testing::ScriptedRandom high({0.999f});
    EXPECT_EQ(ConvertSpecklyWith(Filled(kGrey), colours, high, MatchDistance::Perceptual).result, Filled(3));
    EXPECT_EQ(high.draws(), static_cast<std::size_t>(kGridCells));
    testing::ScriptedRandom low({0.0f});
    EXPECT_EQ(ConvertSpecklyWith(Filled(kGrey), colours, low, MatchDistance::Perceptual).result, Filled(2));
}

// With no second nearest to take, a draw of 0 must still give colour 1. The draw is made all the
// same, so the number of draws does not depend on how many colours there are.
TEST(PerceptualMatch, SpecklyWithOneColourKeepsItAndStillDrawsOncePerPixel) {
    const std::vector<Color> only = {kTinted};
    testing::ScriptedRandom low({0.0f});
    const SingleConversion out = ConvertSpecklyWith(GreyOverRed(), only, low, MatchDistance::Perceptual);
    EXPECT_EQ(out.result, Filled(1));
    EXPECT_EQ(low.draws(), static_cast<std::size_t>(kGridCells));
    EXPECT_DOUBLE_EQ(out.error, ConvertClosestWith(GreyOverRed(), only).error);
}

// Colours 1 and 3 are the same lighter grey, so their distances are equal and colour 1 must win.
TEST(PerceptualMatch, TiesGoToTheLowerColourNumber) {
    const std::vector<Color> colours = {kLighter, kRed, kLighter};
    EXPECT_EQ(ConvertClosestWith(Filled(kGrey), colours, MatchDistance::Perceptual).result, Filled(1));
}

// Smooth waves over the cube, most pixels a colour of their own.
SourceImage Waves() {
    SourceImage image;
    for (int y = 0; y < kGridSide; ++y) {
        for (int x = 0; x < kGridSide; ++x) {
            // Red stays within 28 to 228 and green within 30 to 210, so neither leaves the channel
            // range. Blue would reach 8 * 31 + 5 * 31 = 403 in the last corner and wraps to 147.
            image.SetPixel(x, y,
                           RGB(static_cast<int>(128 + 100 * std::sin(0.2 * x + 0.1 * y)),
                               static_cast<int>(120 + 90 * std::cos(0.15 * y - 0.1 * x)),
                               (8 * x + 5 * y) % 256));
        }
    }
    return image;
}

std::vector<Color> SpreadSet() {
    std::vector<Color> set;
    unsigned seed = 11;
    for (int i = 0; i < 120; ++i) {
        // Unsigned arithmetic wraps by definition, so the fixed seed gives the same set every run;
        // the shift leaves 24 bits, which fit a non-negative int32.
        seed = seed * 1664525u + 1013904223u;
        set.emplace_back(static_cast<std::int32_t>(seed >> 8));
    }
    return set;
}

// The summed OKLab cost of the closest conversion with the chosen colours.
std::int64_t OkLabCost(const SourceImage& image, const std::vector<Color>& set, const ColourChoice& choice) {
    std::vector<Color> colours;
    for (std::size_t i : choice.chosen) {
        colours.push_back(set[i]);
    }
    // The table holds one run of pixel costs per colour: with 1024 pixels, colour 2 at pixel 5 is
    // entry 2 * 1024 + 5 = 2053. The search starts from colour 0, so at least one colour must have
    // been chosen.
    const std::vector<std::int32_t> costs = MatchCostTable(colours, image.Pixels(), ColourMetric::OkLab);
    std::int64_t sum = 0;
    for (std::size_t i = 0; i < image.Pixels().size(); ++i) {
        std::int32_t best = costs[i];
        for (std::size_t k = 1; k < colours.size(); ++k) {
            best = std::min(best, costs[k * image.Pixels().size() + i]);
        }
        sum += best;
    }
    return sum;
}

TEST(PerceptualMatch, OnAPhotoChoosesOtherColoursThatLookNearerAndAlwaysTheSame) {
    const std::vector<Color> set = SpreadSet();
    const SourceImage image = Waves();
    const ColourChoice rgb = ChooseColours(image, set, 12);
    const ColourChoice perceptual = ChooseColours(image, set, 12, MatchDistance::Perceptual);
    EXPECT_NE(perceptual.chosen, rgb.chosen);
    // Under the perceptual distance squaredError is the summed OKLab cost, not an RGB sum.
    EXPECT_EQ(perceptual.squaredError, OkLabCost(image, set, perceptual));
    EXPECT_LT(OkLabCost(image, set, perceptual), OkLabCost(image, set, rgb));
    EXPECT_EQ(ChooseColours(image, set, 12, MatchDistance::Perceptual), perceptual);
}

} // namespace
} // namespace quilvane
