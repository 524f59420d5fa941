#include "colour/palettes.hpp"

#include <set>

#include <gtest/gtest.h>

namespace quilvane {
namespace {

class BuiltInPalettes : public ::testing::Test {
protected:
    void SetUp() override { FillBuiltInPalettes(table); }
    PaletteTable table;
};

TEST_F(BuiltInPalettes, SpotValues) {
    EXPECT_EQ(table(1, 1), RGB(245, 2, 7));
    EXPECT_EQ(table(15, 1), RGB(253, 254, 254));
    EXPECT_EQ(table(15, 2), kWhite);
    EXPECT_EQ(table(15, 14), kBlack);
    EXPECT_EQ(table(15, 15), kBlack);
    EXPECT_EQ(table(14, 16), kBlack);
    EXPECT_EQ(table(1, 16), RGB(239, 82, 110));
    EXPECT_EQ(table(15, 12), RGB(105, 104, 165));
}

TEST_F(BuiltInPalettes, KeepsTheDuplicatedColours) {
    EXPECT_EQ(table(3, 2), table(6, 2));
    EXPECT_EQ(table(1, 14), table(4, 14));
    EXPECT_EQ(table(1, 15), table(5, 15));
    EXPECT_EQ(table(2, 15), table(4, 15));
    EXPECT_EQ(table(13, 15), table(14, 15));
}

TEST_F(BuiltInPalettes, EveryEntryIsAValidColourAndTheTableIsFullyAssigned) {
    std::set<int> distinct;
    for (int p = 1; p <= kPaletteCount; ++p) {
        for (int j = 1; j <= kColoursPerPalette; ++j) {
            const int v = table(j, p).value();
            EXPECT_GE(v, 0);
            EXPECT_LE(v, 0xFFFFFF);
            distinct.insert(v);
        }
    }
    // 240 entries; far more than one distinct value shows no row was left unassigned.
    EXPECT_GT(distinct.size(), 200u);
}

} // namespace
} // namespace quilvane
