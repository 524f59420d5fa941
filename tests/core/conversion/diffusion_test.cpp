#include <array>
#include <cmath>
#include <span>
#include <vector>

#include <gtest/gtest.h>

#include "conversion/conversion.hpp"
#include "grid_fixtures.hpp"

namespace quilvane {
namespace {

using fixtures::Filled;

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
            image.SetPixel(x, y, Color(static_cast<std::int32_t>(state >> 8)));
        }
    }
    return image;
}

// A smooth left-to-right ramp from dark blue to light orange: what diffusion is for.
SourceImage Ramp() {
    SourceImage image;
    for (int y = 0; y < kGridSide; ++y) {
        for (int x = 0; x < kGridSide; ++x) {
            image.SetPixel(x, y, RGB(8 * x, 4 * x + 2 * y, 250 - 7 * x));
        }
    }
    return image;
}

constexpr std::array<Color, 2> kBlackWhite = {kBlack, kWhite};

Color Grey(int level) {
    return RGB(level, level, level);
}

// The error the ranking uses, worked out from scratch: the root of the summed squared distances of
// every source pixel to the colour it was given.
double ErrorOf(const SourceImage& source, const ColourGrid& grid, std::span<const Color> colours) {
    double sum = 0;
    for (int r = 1; r <= kGridSide; ++r) {
        for (int c = 1; c <= kGridSide; ++c) {
            const double d = ColorDistance(source.Pixel(c - 1, r - 1), colours[grid(r, c) - 1]);
            sum += d * d;
        }
    }
    return std::sqrt(sum);
}

TEST(ConvertDiffusion, ErrorIsTheClosestColourMeasureOfWhatItChose) {
    const PaletteTable palettes = BuiltIn();
    const SourceImage image = Pseudorandom(21);
    const Conversion out = ConvertDiffusion(image, palettes);
    for (int p = 1; p <= kPaletteCount; ++p) {
        const std::array<Color, kColoursPerPalette> colours = palettes.Palette(p);
        EXPECT_NEAR(out.PaletteError[p - 1], ErrorOf(image, out.results.Palette(p), colours), 1e-9)
            << "palette " << p;
    }
}

// Closest colour gives every pixel its smallest distance, so no other choice can score lower.
TEST(ConvertDiffusion, NeverScoresBelowClosestColour) {
    const PaletteTable palettes = BuiltIn();
    for (const SourceImage& image : {Pseudorandom(3), Ramp()}) {
        const Conversion closest = ConvertClosest(image, palettes);
        const Conversion diffused = ConvertDiffusion(image, palettes);
        for (int p = 1; p <= kPaletteCount; ++p) {
            EXPECT_GE(diffused.PaletteError[p - 1], closest.PaletteError[p - 1]) << "palette " << p;
        }
    }
}

TEST(ConvertDiffusion, IsTheSameEveryRun) {
    const PaletteTable palettes = BuiltIn();
    const Conversion first = ConvertDiffusion(Ramp(), palettes);
    const Conversion second = ConvertDiffusion(Ramp(), palettes);
    EXPECT_EQ(first.results, second.results);
    EXPECT_EQ(first.PaletteError, second.PaletteError);
}

// A picture drawn only in one palette's colours leaves nothing to carry: every pixel keeps its colour.
TEST(ConvertDiffusion, PictureInPaletteColoursIsKeptExactly) {
    const PaletteTable palettes = BuiltIn();
    const int palette = 7;
    SourceImage image;
    for (int y = 0; y < kGridSide; ++y) {
        for (int x = 0; x < kGridSide; ++x) {
            image.SetPixel(x, y, palettes((x + 3 * y) % kColoursPerPalette + 1, palette));
        }
    }
    const Conversion diffused = ConvertDiffusion(image, palettes);
    EXPECT_EQ(diffused.PaletteError[palette - 1], 0.0);
    EXPECT_EQ(diffused.results.Palette(palette), ConvertClosest(image, palettes).results.Palette(palette));
}

// Mid grey over black and white, worked by hand along the first row: 128 takes white (127 away, not
// 128) and carries -127; the next sees 128 - 127 * 7/16 = 72.4 and takes black, carrying +72.4; the
// third sees 159.7 and takes white.
TEST(ConvertDiffusion, FirstRowRunsLeftToRightCarryingSevenSixteenths) {
    const SingleConversion out = ConvertDiffusionWith(Filled(Grey(128)), kBlackWhite);
    EXPECT_EQ(out.result(1, 1), 2);
    EXPECT_EQ(out.result(1, 2), 1);
    EXPECT_EQ(out.result(1, 3), 2);
}

// The same grey from the second row on, under an exact black first row: the second row is worked
// right to left, so it starts at its last column with white, then black, then white.
TEST(ConvertDiffusion, SecondRowRunsRightToLeft) {
    SourceImage image = Filled(Grey(128));
    for (int x = 0; x < kGridSide; ++x) {
        image.SetPixel(x, 0, kBlack);
    }
    const SingleConversion out = ConvertDiffusionWith(image, kBlackWhite);
    EXPECT_EQ(out.result(2, 32), 2);
    EXPECT_EQ(out.result(2, 31), 1);
    EXPECT_EQ(out.result(2, 30), 2);
}

// 100 takes black and carries +100; 255 + 43.75 is held at 255, so white carries nothing, and the
// 110 after it stays black. Unclamped, white would carry 43.75 and 110 + 19.1 would turn white.
TEST(ConvertDiffusion, CarriedErrorIsHeldToTheChannelRange) {
    SourceImage image = Filled(kBlack);
    image.SetPixel(0, 0, Grey(100));
    image.SetPixel(1, 0, kWhite);
    image.SetPixel(2, 0, Grey(110));
    const SingleConversion out = ConvertDiffusionWith(image, kBlackWhite);
    EXPECT_EQ(out.result(1, 1), 1);
    EXPECT_EQ(out.result(1, 2), 2);
    EXPECT_EQ(out.result(1, 3), 1);
}

// What diffusion is for: over black and white, a grey comes out as a mix of the right share.
TEST(ConvertDiffusion, GreyBecomesBlackAndWhiteInTheRightShare) {
    for (int level : {32, 128, 200}) {
        const SingleConversion out = ConvertDiffusionWith(Filled(Grey(level)), kBlackWhite);
        int white = 0;
        for (std::uint8_t cell : out.result.Cells()) {
            white += cell == 2 ? 1 : 0;
        }
        EXPECT_NEAR(255.0 * white / kGridCells, level, 4.0) << "grey " << level;
    }
}

// The first pixel has nothing carried to it: exactly halfway, it takes the lower colour number.
TEST(ConvertDiffusion, HalfwayPixelTakesTheLowerColourNumber) {
    const std::array<Color, 2> highFirst = {RGB(20, 0, 0), RGB(0, 0, 0)};
    EXPECT_EQ(ConvertDiffusionWith(Filled(RGB(10, 0, 0)), highFirst).result(1, 1), 1);
    const std::array<Color, 2> lowFirst = {RGB(0, 0, 0), RGB(20, 0, 0)};
    EXPECT_EQ(ConvertDiffusionWith(Filled(RGB(10, 0, 0)), lowFirst).result(1, 1), 1);
}

TEST(ConvertDiffusion, ReportsEachFinishedPaletteWithItsResult) {
    const PaletteTable palettes = BuiltIn();
    const Conversion whole = ConvertDiffusion(Ramp(), palettes);
    std::vector<int> reported;
    ConvertDiffusion(Ramp(), palettes, [&](int p, const ColourGrid& grid) {
        reported.push_back(p);
        EXPECT_EQ(grid, whole.results.Palette(p));
    });
    EXPECT_EQ(reported, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}));
}

TEST(ConvertDiffusionWith, FifteenColoursGiveWhatTheBuiltInPaletteGives) {
    const PaletteTable palettes = BuiltIn();
    const SourceImage image = Pseudorandom(44);
    const Conversion table = ConvertDiffusion(image, palettes);
    for (int p = 1; p <= kPaletteCount; ++p) {
        const std::array<Color, kColoursPerPalette> colours = palettes.Palette(p);
        const SingleConversion own = ConvertDiffusionWith(image, colours);
        EXPECT_EQ(own.result, table.results.Palette(p)) << "palette " << p;
        EXPECT_EQ(own.error, table.PaletteError[p - 1]) << "palette " << p;
    }
}

class DiffusionFewerColoursTest : public ::testing::TestWithParam<int> {};

// Over the first k colours of palette 11 nothing beyond colour k is ever taken, and the error is
// the ranking's measure of what was taken.
TEST_P(DiffusionFewerColoursTest, TakesOnlyTheColoursGiven) {
    const std::array<Color, kColoursPerPalette> palette = BuiltIn().Palette(11);
    const std::span<const Color> colours(palette.data(), static_cast<std::size_t>(GetParam()));
    const SourceImage image = Ramp();
    const SingleConversion out = ConvertDiffusionWith(image, colours);
    for (std::uint8_t cell : out.result.Cells()) {
        ASSERT_GE(cell, 1);
        ASSERT_LE(cell, GetParam());
    }
    EXPECT_NEAR(out.error, ErrorOf(image, out.result, colours), 1e-9);
    EXPECT_GE(out.error, ConvertClosestWith(image, colours).error);
}

INSTANTIATE_TEST_SUITE_P(Counts, DiffusionFewerColoursTest, ::testing::Values(1, 2, 7, 14),
                         [](const auto& info) { return std::to_string(info.param) + "Colours"; });

TEST(ConvertDiffusionWith, OneColourGivesItEverywhereWithTheClosestError) {
    const std::array<Color, 1> only = {RGB(40, 80, 120)};
    const SourceImage image = Pseudorandom(4);
    const SingleConversion out = ConvertDiffusionWith(image, only);
    EXPECT_EQ(out.result, Filled(1));
    EXPECT_DOUBLE_EQ(out.error, ConvertClosestWith(image, only).error);
}

} // namespace
} // namespace quilvane
