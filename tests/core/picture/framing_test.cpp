/*
 * Checks turning, flipping, cropping and colour adjustment of pictures, and the text that
 * describes them. The geometry is tested against a slow reference: small grids are built pixel by
 * pixel, one step at a time, and compared with the single mapping that FramedView works out and
 * FramedPicture applies. The same mapping is then given to SampledPicture, which holds just the
 * pixels a reduction reads, and both routes must reduce to the same image. Cropping, colour
 * changes and descriptions are compared with values worked out by hand.
 */
#include "picture/framing.hpp"

#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "picture/reduction.hpp"

namespace quilvane {
namespace {

// A picture held whole, every pixel its own colour.
class Stored : public PixelSource {
public:
    Stored(int width, int height) : width_(width), height_(height) {}
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    // Colours repeat only beyond 4096 pixels a side, so a wrongly mapped pixel shows up as a wrong
    // colour. Red and green hold the low parts of x and y, blue the high parts: (300, 260) gives
    // 44, 4 and 1 + 16 = 17.
    Color PixelAt(int x, int y) const override {
        EXPECT_TRUE(x >= 0 && x < width_ && y >= 0 && y < height_) << x << "," << y;
        return RGB(x % 256, y % 256, (x / 256) + 16 * (y / 256));
    }

private:
    int width_;
    int height_;
};

// A picture given pixel by pixel, as each step of the framing is worked out by hand below.
struct Grid {
    int width = 0;
    int height = 0;
    // Row by row from the top, the order in which the functions below append and At reads.
    std::vector<Color> pixels;
    Color At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

// Builds the reference picture as its own orientation shows it. It walks the shown pixels and asks
// ToStored where each one lies, so the size must be swapped first for orientations that exchange
// the axes.
Grid Upright(const PixelSource& stored, Orientation own) {
    Grid g;
    g.width = own.SwapsAxes() ? stored.Height() : stored.Width();
    g.height = own.SwapsAxes() ? stored.Width() : stored.Height();
    for (int y = 0; y < g.height; ++y) {
        for (int x = 0; x < g.width; ++x) {
            const Orientation::Point p = own.ToStored(x, y, stored.Width(), stored.Height());
            g.pixels.push_back(stored.PixelAt(p.x, p.y));
        }
    }
    return g;
}

// A quarter turn clockwise: the new top row is the old left column read from the bottom.
Grid TurnedQuarter(const Grid& in) {
    Grid g{in.height, in.width, {}};
    for (int y = 0; y < g.height; ++y) {
        for (int x = 0; x < g.width; ++x) {
            // For a 5 x 3 input the result is 3 x 5: its pixel (0, 0) comes from (0, 2), the old
            // bottom left, and (2, 0) from (0, 0).
            g.pixels.push_back(in.At(y, in.height - 1 - x));
        }
    }
    return g;
}

// Mirrors the grid as it stands, so calling it after the turns makes "horizontal" refer to the
// columns as shown, not as stored. Both flips together equal a half turn.
Grid Flipped(const Grid& in, bool horizontal, bool vertical) {
    Grid g{in.width, in.height, {}};
    for (int y = 0; y < g.height; ++y) {
        for (int x = 0; x < g.width; ++x) {
            g.pixels.push_back(in.At(horizontal ? in.width - 1 - x : x, vertical ? in.height - 1 - y : y));
        }
    }
    return g;
}

using FramingCase = std::tuple<int, int, int>; // EXIF value, turn, flips (bit 0 horizontal, bit 1 vertical)

class FramedOrientationTest : public ::testing::TestWithParam<FramingCase> {};

// Every EXIF orientation with every turn and flip shows exactly what doing each step in turn shows.
TEST_P(FramedOrientationTest, ShowsTheOwnOrientationThenTheTurnThenTheFlip) {
    const auto [exif, turn, flips] = GetParam();
    // Unequal sides make a mix-up of width and height fail the size checks.
    const Stored stored(5, 3);
    Framing framing;
    framing.turn = turn;
    framing.flipHorizontal = (flips & 1) != 0;
    framing.flipVertical = (flips & 2) != 0;
    Grid expected = Upright(stored, Orientation(exif));
    // A turn of 270 runs this three times, so the reference needs only the one quarter-turn rule.
    for (int quarter = 0; quarter < turn / 90; ++quarter) {
        expected = TurnedQuarter(expected);
    }
    expected = Flipped(expected, framing.flipHorizontal, framing.flipVertical);

    // Takes the stored size, before any exchange of axes.
    const std::optional<PictureView> view = FramedView(5, 3, Orientation(exif), framing);
    ASSERT_TRUE(view.has_value());
    const FramedPicture framed(stored, *view);
    // These stop the test on a wrong size, since Grid::At does not check its range and the loops
    // below rely on it.
    ASSERT_EQ(framed.Width(), expected.width);
    ASSERT_EQ(framed.Height(), expected.height);
    for (int y = 0; y < expected.height; ++y) {
        for (int x = 0; x < expected.width; ++x) {
            EXPECT_EQ(framed.PixelAt(x, y), expected.At(x, y)) << x << "," << y;
        }
    }
}

// Range leaves out its end, so this is 8 orientations by 4 turns by 4 flip combinations, 128
// cases.
INSTANTIATE_TEST_SUITE_P(AllEight, FramedOrientationTest,
                         ::testing::Combine(::testing::Range(1, 9), ::testing::Values(0, 90, 180, 270),
                                            ::testing::Range(0, 4)),
                         [](const ::testing::TestParamInfo<FramingCase>& info) {
                             // Gives names such as exif6_turn90_flip1, from which the failing
                             // combination can be read.
                             return "exif" + std::to_string(std::get<0>(info.param)) + "_turn" +
                                    std::to_string(std::get<1>(info.param)) + "_flip" +
                                    std::to_string(std::get<2>(info.param));
                         });

struct CropCase {
    const char* name;
    CropKind kind;
    // Left, top, width and height; left empty in the cases that do not use CropKind::Rectangle.
    CropRect rectangle;
    int width;
    int height;
    // Empty when the crop must be refused; a rectangle that does not fit is not trimmed.
    std::optional<CropRect> expected;
};

class CropRectangleTest : public ::testing::TestWithParam<CropCase> {};

TEST_P(CropRectangleTest, KeepsWhatFitsAndRefusesTheRest) {
    const CropCase& c = GetParam();
    Framing framing;
    framing.crop = c.kind;
    framing.rectangle = c.rectangle;
    EXPECT_EQ(CropRectangle(framing, c.width, c.height), c.expected);
}

// A square takes the shorter side and is centred, with an odd margin rounded down: 200 x 301
// leaves 101 rows over, so the top is 50. A rectangle may touch the far edge but not pass it: left
// 1 plus width 300 is 301, over 300. In the last case left plus width is 2147485000, more than a
// 32-bit int holds, and it must be refused rather than wrap round to something that seems to fit.
INSTANTIATE_TEST_SUITE_P(
    Cases, CropRectangleTest,
    ::testing::Values(
        CropCase{"Whole", CropKind::Whole, {}, 300, 200, CropRect{0, 0, 300, 200}},
        CropCase{"SquareOfLandscape", CropKind::Square, {}, 300, 200, CropRect{50, 0, 200, 200}},
        CropCase{"SquareOfPortraitOddMargin", CropKind::Square, {}, 200, 301, CropRect{0, 50, 200, 200}},
        CropCase{
            "RectangleInside", CropKind::Rectangle, {10, 20, 30, 40}, 300, 200, CropRect{10, 20, 30, 40}},
        CropCase{"RectangleToTheCorner",
                 CropKind::Rectangle,
                 {0, 0, 300, 200},
                 300,
                 200,
                 CropRect{0, 0, 300, 200}},
        CropCase{"OnePixelTooWide", CropKind::Rectangle, {1, 0, 300, 200}, 300, 200, std::nullopt},
        CropCase{"BelowTheBottom", CropKind::Rectangle, {0, 200, 10, 1}, 300, 200, std::nullopt},
        CropCase{"LeftOfTheEdge", CropKind::Rectangle, {-1, 0, 10, 10}, 300, 200, std::nullopt},
        CropCase{"Empty", CropKind::Rectangle, {5, 5, 0, 10}, 300, 200, std::nullopt},
        CropCase{"PastTheIntegers", CropKind::Rectangle, {2147483000, 0, 2000, 10}, 300, 200, std::nullopt}),
    [](const ::testing::TestParamInfo<CropCase>& info) { return std::string(info.param.name); });

// What a decoder keeps of a cropped, turned picture reduces exactly as the picture itself would,
// and it keeps no column or row outside the crop.
TEST(SampledPicture, CropReducesAsTheCroppedPictureItself) {
    // Both sides exceed 256, so the blue part of the colour is needed to tell the pixels apart.
    const Stored stored(700, 450);
    Framing framing;
    framing.turn = 90;
    framing.flipHorizontal = true;
    framing.crop = CropKind::Rectangle;
    framing.rectangle = {37, 101, 333, 250}; // in the 450 x 700 picture as shown
    const std::optional<PictureView> view = FramedView(700, 450, Orientation(6), framing);
    ASSERT_TRUE(view.has_value());
    SampledPicture sampled(700, 450, *view);
    for (std::size_t r = 0; r < sampled.StoredRows().size(); ++r) {
        for (std::size_t c = 0; c < sampled.StoredColumns().size(); ++c) {
            // Set takes positions in the two lists, row first, while PixelAt takes stored
            // coordinates, column first. Filling each listed pair gives the reduction what it will
            // ask for.
            sampled.Set(r, c, stored.PixelAt(sampled.StoredColumns()[c], sampled.StoredRows()[r]));
        }
    }
    EXPECT_EQ(ReducePicture(sampled), ReducePicture(FramedPicture(stored, *view)));
    // Orientation 6 then a quarter turn shows the picture turned half way round, then mirrored: shown
    // columns 37..369 are stored columns 37..369, shown rows 101..350 are stored rows 348..99.
    EXPECT_GE(sampled.StoredColumns().front(), 37);
    // Limits rather than exact values, because a reduction reads samples within each cell and may
    // leave the last columns or rows of the crop unread.
    EXPECT_LE(sampled.StoredColumns().back(), 369);
    EXPECT_GE(sampled.StoredRows().front(), 450 - 351);
    EXPECT_LE(sampled.StoredRows().back(), 450 - 102);
}

// Building from an orientation alone and from a whole view must pick the same stored pixels. The
// stored lists are in stored coordinates, while Width and Height are as shown: orientation 8
// exchanges the axes, so 640 x 480 reads as 480 x 640.
TEST(SampledPicture, WholeViewKeepsWhatTheOrientationAloneKept) {
    const SampledPicture plain(640, 480, Orientation(8));
    const SampledPicture viewed(640, 480, WholeView(640, 480, Orientation(8)));
    EXPECT_EQ(plain.StoredColumns(), viewed.StoredColumns());
    EXPECT_EQ(plain.StoredRows(), viewed.StoredRows());
    EXPECT_EQ(viewed.Width(), 480);
    EXPECT_EQ(viewed.Height(), 640);
}

struct AdjustCase {
    const char* name;
    // Brightness, contrast and saturation, in that order.
    Adjustments adjustments;
    Color before;
    Color after;
};

class AdjustColourTest : public ::testing::TestWithParam<AdjustCase> {};

// Order matters and rounding comes last. Brightness 10 adds 12.8 to 128, giving 140.8; contrast
// -50 then keeps a quarter of the distance from 128, giving 131.2, so 131. Contrast first would
// leave 128 alone and end at 141. Results outside 0 to 255 are held at the nearer end.
TEST_P(AdjustColourTest, FollowsTheFormula) {
    EXPECT_EQ(AdjustColour(GetParam().before, GetParam().adjustments), GetParam().after);
}

// Worked by hand: brightness +20 adds 25.6; contrast +50 scales the distance from 128 by 2.25;
// saturation +100 doubles the distance from the grey 0.299 R + 0.587 G + 0.114 B.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdjustColourTest,
    ::testing::Values(
        AdjustCase{"NothingKeepsIt", {}, RGB(1, 128, 254), RGB(1, 128, 254)},
        AdjustCase{"BrightnessRoundsToNearest", {20, 0, 0}, RGB(100, 0, 240), RGB(126, 26, 255)},
        AdjustCase{"DarkerHoldsAtBlack", {-100, 0, 0}, RGB(100, 130, 200), RGB(0, 2, 72)},
        AdjustCase{"ContrastHalfGoesUp", {0, 50, 0}, RGB(150, 106, 200), RGB(178, 79, 255)},
        AdjustCase{"NoContrastIsFlatGrey", {0, -100, 0}, RGB(3, 90, 250), RGB(128, 128, 128)},
        AdjustCase{"SaturationDoubles", {0, 0, 100}, RGB(200, 100, 50), RGB(255, 76, 0)},
        AdjustCase{"NoSaturationIsGrey", {0, 0, -100}, RGB(200, 100, 50), RGB(124, 124, 124)},
        AdjustCase{"BrightnessBeforeContrast", {10, -50, 0}, RGB(128, 128, 128), RGB(131, 131, 131)}),
    [](const ::testing::TestParamInfo<AdjustCase>& info) { return std::string(info.param.name); });

// Compares with AdjustColour pixel by pixel, so the formula itself rests on the cases above; what
// is tested here is that each pixel is adjusted in its own place. Adjustments of zero must give
// back an equal picture.
TEST(AdjustPicture, AdjustsEveryPixelAndNothingElse) {
    SourceImage picture;
    for (int y = 0; y < kGridSide; ++y) {
        for (int x = 0; x < kGridSide; ++x) {
            // Each position gets its own colour, so exchanged pixels would be noticed; with a side
            // of 32 the largest value is 248.
            picture.SetPixel(x, y, RGB(8 * x, 8 * y, 100));
        }
    }
    const Adjustments a{15, -20, 40};
    const SourceImage adjusted = AdjustPicture(picture, a);
    for (int y = 0; y < kGridSide; ++y) {
        for (int x = 0; x < kGridSide; ++x) {
            EXPECT_EQ(adjusted.Pixel(x, y), AdjustColour(picture.Pixel(x, y), a));
        }
    }
    EXPECT_EQ(AdjustPicture(picture, Adjustments{}), picture);
}

// Parts come in the order crop, turn, flip, brightness, contrast, saturation, and those left at
// zero are omitted, as saturation is in the first text. The crop's size is taken from the
// rectangle passed in, since a square framing does not hold one; its left edge of 300 does not
// appear.
TEST(DescribeFraming, NamesEachPartInOrder) {
    EXPECT_EQ(DescribeFraming(Framing{}, std::nullopt), "");
    Framing f;
    f.crop = CropKind::Square;
    f.turn = 90;
    f.flipVertical = true;
    f.adjustments = {20, -5, 0};
    EXPECT_EQ(DescribeFraming(f, CropRect{300, 0, 1800, 1800}),
              "cropped 1800 x 1800, rotated 90, flipped vertically, brightness +20, contrast -5");
    Framing g;
    g.flipHorizontal = true;
    g.adjustments.saturation = 100;
    EXPECT_EQ(DescribeFraming(g, std::nullopt), "flipped horizontally, saturation +100");
}

// One setting away from its default is enough, whether a colour adjustment of 1 or a crop kind
// with no rectangle given.
TEST(Framing, IsNoneOnlyWithNothingSet) {
    EXPECT_TRUE(Framing{}.IsNone());
    Framing f;
    f.adjustments.contrast = 1;
    EXPECT_FALSE(f.IsNone());
    Framing g;
    g.crop = CropKind::Square;
    EXPECT_FALSE(g.IsNone());
}

} // namespace
} // namespace quilvane
