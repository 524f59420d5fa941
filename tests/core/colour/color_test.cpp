/*
 * Checks packed colours: putting them together and splitting them, their distance, blending over a
 * background and shifting the channels. The cases are spot values that include the ends of the
 * channel range and values that wrap.
 */
#include "colour/color.hpp"

#include <cmath>

#include <gtest/gtest.h>

namespace quilvane {
namespace {

TEST(Color, PacksAsRedPlus256GreenPlus65536Blue) {
    EXPECT_EQ(RGB(1, 2, 3).value(), 1 + 2 * 256 + 3 * 65536);
    EXPECT_EQ(kWhite.value(), 0xFFFFFF);
    // Red is the lowest byte and blue the highest, so pure blue reads 0xFF0000, the reverse of the
    // usual RRGGBB notation.
    EXPECT_EQ(kBlue.value(), 0xFF0000);
    EXPECT_EQ(kRed.value(), 0x0000FF);
}

TEST(Color, SplitGivesBackTheChannels) {
    EXPECT_EQ(SplitColor(RGB(1, 2, 3)), (Channels{1, 2, 3}));
    EXPECT_EQ(SplitColor(kWhite), (Channels{255, 255, 255}));
    EXPECT_EQ(SplitColor(kBlack), (Channels{0, 0, 0}));
}

TEST(Color, SplitUsesFloorDivisionOnOutOfRangeValues) {
    // A negative packed value (from out-of-range channels) splits by floor, not truncation.
    EXPECT_EQ(SplitColor(Color(-1)), (Channels{255, 255, -1}));
    // RGB does not hold its channels to a byte: 300 is 256 + 44, so the excess moves into green as
    // 1.
    EXPECT_EQ(SplitColor(RGB(300, 0, 0)), (Channels{44, 1, 0}));
}

TEST(ColorDistance, SpotValues) {
    EXPECT_EQ(ColorDistance(RGB(17, 99, 200), RGB(17, 99, 200)), 0.0);
    EXPECT_DOUBLE_EQ(ColorDistance(kBlack, kWhite), 255.0 * std::sqrt(3.0));
    EXPECT_EQ(ColorDistance(RGB(0, 0, 0), RGB(3, 4, 0)), 5.0);
    EXPECT_EQ(ColorDistance(RGB(10, 20, 30), RGB(10, 20, 42)), 12.0);
    // The squared form stays a whole number: 9 + 16 + 144 = 169.
    EXPECT_EQ(SquaredColorDistance(RGB(0, 0, 0), RGB(3, 4, 12)), 169);
}

TEST(OverBackground, BlendsByOpacityRoundingToTheNearest) {
    EXPECT_EQ(OverBackground({10, 20, 30}, 255, kWhite), RGB(10, 20, 30));
    EXPECT_EQ(OverBackground({10, 20, 30}, 0, RGB(1, 2, 3)), RGB(1, 2, 3)); // hidden colour ignored
    // 200 * 128 + 0 * 127 = 25600, / 255 = 100.39 -> 100; 255 * 127 / 255 = 127.
    EXPECT_EQ(OverBackground({200, 0, 255}, 128, kBlack), RGB(100, 0, 128));
    EXPECT_EQ(OverBackground({0, 0, 0}, 128, kWhite), RGB(127, 127, 127));
}

struct ShiftCase {
    Color in;
    Color out;
};

class ShiftColorTest : public ::testing::TestWithParam<ShiftCase> {};

TEST_P(ShiftColorTest, AddsAmountModulo256PerChannel) {
    EXPECT_EQ(ShiftColor(GetParam().in, 100), GetParam().out);
}

// 255 + 100 = 355 wraps to 99. 155 and 156 stand on either side of the edge: 155 + 100 = 255 still
// fits, 156 + 100 = 256 becomes 0.
INSTANTIATE_TEST_SUITE_P(SpotValues, ShiftColorTest,
                         ::testing::Values(ShiftCase{kWhite, RGB(99, 99, 99)},
                                           ShiftCase{kBlack, RGB(100, 100, 100)},
                                           ShiftCase{RGB(10, 200, 255), RGB(110, 44, 99)},
                                           ShiftCase{RGB(155, 156, 0), RGB(255, 0, 100)}),
                         [](const auto& info) {
                             const Channels c = SplitColor(info.param.in);
                             return "Red" + std::to_string(c.red) + "Green" + std::to_string(c.green) +
                                    "Blue" + std::to_string(c.blue);
                         });

} // namespace
} // namespace quilvane
