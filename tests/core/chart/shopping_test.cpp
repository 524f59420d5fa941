/*
 * Checks the arithmetic behind buying beads: how many whole packs cover a number of cells plus a
 * spare share, and how that share is read from text and written back. The share is an integer in
 * hundredths of a percent throughout, so 1000 means 10 % and 12.5 % is 1250.
 */
#include "chart/shopping.hpp"

#include <gtest/gtest.h>

namespace quilvane {
namespace {

struct PackCase {
    const char* name;
    std::int64_t cells;
    int perPack;
    int spareHundredths;
    std::int64_t packs;
};

class PacksForTest : public testing::TestWithParam<PackCase> {};

// Packs are rounded up, but an exact fit must not spill into another pack. With 12.5 % spare, 800
// cells need exactly 900 beads and fill one pack of 900; 801 cells need 901.125 and take two. No
// cells need no pack.
TEST_P(PacksForTest, RoundsUpExactly) {
    const PackCase& c = GetParam();
    EXPECT_EQ(PacksFor(c.cells, PackRule{c.perPack, c.spareHundredths}), c.packs);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PacksForTest,
    testing::Values(PackCase{"Unused", 0, 1000, 1000, 0}, PackCase{"OneCell", 1, 1000, 1000, 1},
                    PackCase{"SpareFillsPackExactly", 1000, 1100, 1000, 1},
                    PackCase{"OneBeadOver", 1001, 1100, 1000, 2}, PackCase{"NoSpare", 1000, 1000, 0, 1},
                    PackCase{"NoSpareOneOver", 1001, 1000, 0, 2}, PackCase{"WholeGrid", 1024, 1000, 1000, 2},
                    PackCase{"SmallPacks", 1024, 100, 1000, 12}, PackCase{"PackOfOne", 7, 1, 0, 7},
                    PackCase{"PackOfOneWithSpare", 7, 1, 1000, 8}, PackCase{"FullSpare", 500, 1000, 10000, 1},
                    PackCase{"FullSpareOver", 501, 1000, 10000, 2},
                    PackCase{"FractionalSpareExact", 800, 900, 1250, 1},
                    PackCase{"FractionalSpareOver", 801, 900, 1250, 2},
                    PackCase{"LargestPack", 1024, 1000000, 10000, 1}),
    [](const testing::TestParamInfo<PackCase>& info) { return std::string(info.param.name); });

struct SpareCase {
    const char* name;
    const char* text;
    // Empty if the text must be refused.
    std::optional<int> hundredths;
};

class ReadSpareTest : public testing::TestWithParam<SpareCase> {};

// The whole text must be a number from 0 to 100 with at most two decimals, so "10%" is refused
// rather than read as 10. Digits may be missing on one side of the point, but not on both. The
// thirteen-digit case is more than a 32-bit int can hold and must still be refused.
TEST_P(ReadSpareTest, ReadsPercent) {
    EXPECT_EQ(ReadSpareHundredths(GetParam().text), GetParam().hundredths);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadSpareTest,
    testing::Values(SpareCase{"Whole", "10", 1000}, SpareCase{"Zero", "0", 0},
                    SpareCase{"Hundred", "100", 10000}, SpareCase{"OneDecimal", "12.5", 1250},
                    SpareCase{"TwoDecimals", "0.25", 25}, SpareCase{"TrailingPoint", "5.", 500},
                    SpareCase{"LeadingPoint", ".5", 50}, SpareCase{"OverHundred", "100.01", std::nullopt},
                    SpareCase{"FarOver", "1000000000000", std::nullopt},
                    SpareCase{"ThreeDecimals", "1.125", std::nullopt},
                    SpareCase{"Negative", "-1", std::nullopt}, SpareCase{"Empty", "", std::nullopt},
                    SpareCase{"PointOnly", ".", std::nullopt}, SpareCase{"Word", "ten", std::nullopt},
                    SpareCase{"Percent", "10%", std::nullopt}, SpareCase{"TwoPoints", "1.2.3", std::nullopt}),
    [](const testing::TestParamInfo<SpareCase>& info) { return std::string(info.param.name); });

TEST(SpareTextTest, WritesWhatReadSpareHundredthsReads) {
    for (const int hundredths : {0, 5, 25, 50, 1000, 1250, 1205, 10000}) {
        // An empty result never equals a number, so a text that cannot be read back fails here
        // too. The value 1205 needs its inner zero, as 12.05, to stay apart from 1250, which is
        // written 12.5.
        EXPECT_EQ(ReadSpareHundredths(SpareText(hundredths)), hundredths) << SpareText(hundredths);
    }
    EXPECT_EQ(SpareText(1000), "10");
    EXPECT_EQ(SpareText(1250), "12.5");
    EXPECT_EQ(SpareText(5), "0.05");
}

} // namespace
} // namespace quilvane
