/*
 * Checks the range of the clock-seeded source, the way draws are turned into colours, and the
 * temporary swap of the process-wide source. Scripted draws make the colour results exact.
 */
#include "colour/random_source.hpp"

#include <gtest/gtest.h>

#include "scripted_random.hpp"

namespace quilvane {
namespace {

TEST(ClockSeededRandom, StaysInHalfOpenUnitRange) {
    ClockSeededRandom source;
    float lowest = 1.0f;
    float highest = 0.0f;
    for (int i = 0; i < 200000; ++i) {
        const float v = source.Next();
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1.0f);
        // Colours are made by scaling a draw and cutting off the fraction, so the product must
        // stay below 256 even for the largest draw; a 256 would not fit a channel.
        ASSERT_LT(static_cast<int>(v * 256.0f), 256);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
    }
    // With 200000 draws, missing either end of the range by chance is practically impossible.
    EXPECT_LT(lowest, 0.01f);
    EXPECT_GT(highest, 0.99f);
}

TEST(RandomColours, ChannelsDrawnRedGreenBlueFromTheValue) {
    // Times 256 and cut off, 0.5 gives 128 and 0.99999994, the largest float below 1, gives 255.
    testing::ScriptedRandom scripted({0.0f, 0.5f, 0.99999994f});
    EXPECT_EQ(RandomColor(scripted), RGB(0, 128, 255));
    EXPECT_EQ(scripted.draws(), 3u);
}

TEST(RandomColours, PackedColourTakesOneDraw) {
    testing::ScriptedRandom scripted({0.5f, 0.99999994f});
    // One draw is scaled by 16777216, the number of packed colours: half of it is 8388608, and the
    // largest draw gives 16777215, which is white.
    EXPECT_EQ(RandomPackedColor(scripted), Color(8388608));
    EXPECT_EQ(RandomPackedColor(scripted), Color(16777215));
}

TEST(RandomColours, ScopedSourceReplacesTheProcessWideOneAndRestoresIt) {
    RandomSource* before = &Random();
    {
        testing::ScriptedRandom scripted({0.25f});
        // Declared after the scripted source and so destroyed before it: the old source is back in
        // place before the scripted one goes away.
        ScopedRandomSource scope(scripted);
        EXPECT_EQ(&Random(), &scripted);
        EXPECT_EQ(Random().Next(), 0.25f);
    }
    EXPECT_EQ(&Random(), before);
}

} // namespace
} // namespace quilvane
