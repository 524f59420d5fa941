#include "picture/reduction.hpp"

#include <functional>
#include <set>
#include <utility>

#include <gtest/gtest.h>

namespace quilvane {
namespace {

// A picture given by a formula, remembering which pixels were read and how often.
class FormulaPicture : public PixelSource {
public:
    FormulaPicture(int width, int height, std::function<Color(int, int)> pixel)
        : width_(width), height_(height), pixel_(std::move(pixel)) {}
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    Color PixelAt(int x, int y) const override {
        EXPECT_TRUE(x >= 0 && x < width_ && y >= 0 && y < height_) << x << ", " << y;
        reads.insert({x, y});
        ++readCount;
        return pixel_(x, y);
    }
    mutable std::set<std::pair<int, int>> reads;
    mutable int readCount = 0;

private:
    int width_;
    int height_;
    std::function<Color(int, int)> pixel_;
};

Color Scatter(int x, int y) {
    return RGB((x * 37 + y * 11) % 256, (x * 5 + y * 71) % 256, (x ^ y) % 256);
}

TEST(Reduction, PictureOfGridSizeIsCopiedPixelForPixel) {
    FormulaPicture picture(32, 32, Scatter);
    SourceImage expected;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            expected.SetPixel(x, y, Scatter(x, y));
        }
    }
    EXPECT_EQ(ReducePicture(picture), expected);
    EXPECT_EQ(picture.readCount, 1024);
}

TEST(Reduction, CellsOfEightPixelsAverageOffsetsZeroTwoFourSix) {
    // Red follows x and green follows y, so each cell's mean is its first pixel plus 3.
    FormulaPicture picture(256, 256, [](int x, int y) { return RGB(x, y, 200); });
    const SourceImage image = ReducePicture(picture);
    for (int cx = 0; cx < 32; ++cx) {
        for (int cy = 0; cy < 32; ++cy) {
            ASSERT_EQ(image.Pixel(cx, cy), RGB(8 * cx + 3, 8 * cy + 3, 200)) << cx << ", " << cy;
        }
    }
    // Every pixel at offset 0, 2, 4 or 6 of its cell in both axes is read, and no other.
    const std::set<int> offsets{0, 2, 4, 6};
    std::set<std::pair<int, int>> expectedReads;
    for (int x = 0; x < 256; ++x) {
        for (int y = 0; y < 256; ++y) {
            if (offsets.count(x % 8) == 1 && offsets.count(y % 8) == 1) {
                expectedReads.insert({x, y});
            }
        }
    }
    EXPECT_EQ(picture.reads, expectedReads);
    EXPECT_EQ(picture.readCount, 1024 * 16);
}

// Even columns 30, odd 32: cells two pixels wide read x = 0, 0.5 and 1, that is pixels 0, 0, 1;
// the truncated mean (30 + 30 + 32) / 3 is 30, where counting pixel 0 once or rounding gives 31.
Color EvenOddRed(int x, int) {
    return RGB(x % 2 == 0 ? 30 : 32, 0, 0);
}

TEST(Reduction, HalfPositionsRoundToEvenSoPixelZeroCountsTwice) {
    FormulaPicture picture(64, 32, EvenOddRed);
    const SourceImage image = ReducePicture(picture);
    for (const Color c : image.Pixels()) {
        ASSERT_EQ(c, RGB(30, 0, 0));
    }
}

TEST(Reduction, NonSquarePicturesStretchToTheGrid) {
    // Cells 2 wide and 8 high: red as in the 64-wide case, green the mean of rows 0, 2, 4, 6.
    FormulaPicture picture(64, 256, [](int x, int y) { return RGB(EvenOddRed(x, y).value(), y, 0); });
    const SourceImage image = ReducePicture(picture);
    for (int cx = 0; cx < 32; ++cx) {
        for (int cy = 0; cy < 32; ++cy) {
            ASSERT_EQ(image.Pixel(cx, cy), RGB(30, 8 * cy + 3, 0)) << cx << ", " << cy;
        }
    }
}

TEST(Reduction, CellsWithAnEmptyRangeTakeTheirFirstPixel) {
    // 20 x 40: cells are 0.625 wide and 1.25 high, so every column range of an even cell is
    // empty while every row range has samples; those cells still take the single pixel.
    FormulaPicture picture(20, 40, [](int x, int y) { return RGB(10 * x, 5 * y, 7); });
    const SourceImage image = ReducePicture(picture);
    // cx 0: empty columns, fallback (0, floor(3 * 1.25) = 3).
    EXPECT_EQ(image.Pixel(0, 3), RGB(0, 15, 7));
    // cx 2: empty columns, fallback (floor(2 * 0.625) = 1, floor(4 * 1.25) = 5).
    EXPECT_EQ(image.Pixel(2, 4), RGB(10, 25, 7));
    // cx 1 reads column 0 once; cy 3 reads rows 3, 3, 4, 4, averaging green 17.5 to 17.
    EXPECT_EQ(image.Pixel(1, 3), RGB(0, 17, 7));
    // cx 31: start floor(19.375) = 19, last floor(20) - 1 = 19; cy 31: rows 38, 38, 39, 39.
    EXPECT_EQ(image.Pixel(31, 31), RGB(190, 192, 7));
}

TEST(Reduction, PicturesSmallerThanTheGridInBothSidesTakeSinglePixels) {
    FormulaPicture picture(1, 3, Scatter);
    const SourceImage image = ReducePicture(picture);
    for (int cx = 0; cx < 32; ++cx) {
        for (int cy = 0; cy < 32; ++cy) {
            // Rows: cells of 3/32; cy 10 covers [0.9375, 1.03125) with no whole pixel in it.
            ASSERT_EQ(image.Pixel(cx, cy),
                      Scatter(0, static_cast<int>(static_cast<float>(cy) * 3.0f / 32.0f)));
        }
    }
}

TEST(Reduction, ThreePixelCellsRoundTheirHalfSampleToEven) {
    // Cells 3 wide, step 0.75: cell 1 reads 3, 3.75 and 4.5 (5.25 is past its last pixel 5).
    EXPECT_EQ(SampleAxis(96).positions[1], (std::vector<int>{3, 4, 4}));
    EXPECT_EQ(SampleAxis(64).positions[1], (std::vector<int>{2, 2, 3}));
    EXPECT_EQ(SampleAxis(20).positions[1], (std::vector<int>{0}));
    EXPECT_TRUE(SampleAxis(20).positions[0].empty());
}

class SampledCoordinatesTest : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(SampledCoordinatesTest, AreExactlyTheColumnsAndRowsTheReductionReads) {
    const auto [width, height] = GetParam();
    FormulaPicture picture(width, height, Scatter);
    (void)ReducePicture(picture);
    std::set<int> columns;
    std::set<int> rows;
    for (const auto& [x, y] : picture.reads) {
        columns.insert(x);
        rows.insert(y);
    }
    const std::vector<int> sampledColumns = SampledCoordinates(width);
    const std::vector<int> sampledRows = SampledCoordinates(height);
    EXPECT_EQ(std::vector<int>(columns.begin(), columns.end()), sampledColumns);
    EXPECT_EQ(std::vector<int>(rows.begin(), rows.end()), sampledRows);
    EXPECT_LE(sampledColumns.size(), 128u);
    EXPECT_LE(sampledRows.size(), 128u);
}

INSTANTIATE_TEST_SUITE_P(Sizes, SampledCoordinatesTest,
                         ::testing::Values(std::pair{1, 1}, std::pair{5, 31}, std::pair{20, 40},
                                           std::pair{32, 33}, std::pair{63, 64}, std::pair{96, 100},
                                           std::pair{255, 256}, std::pair{1000, 3}, std::pair{4032, 3024},
                                           std::pair{8000, 6000}, std::pair{65535, 17}),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" +
                                    std::to_string(info.param.second);
                         });

TEST(SampledCoordinates, ListEveryEighthPairForWholeCells) {
    std::vector<int> expected;
    for (int x = 0; x < 256; x += 2) {
        expected.push_back(x);
    }
    EXPECT_EQ(SampledCoordinates(256), expected);
    EXPECT_EQ(SampledCoordinates(1), std::vector<int>{0});
}

} // namespace
} // namespace quilvane
