#include "chart/chart_page.hpp"

#include <gtest/gtest.h>

#include "grid_fixtures.hpp"

namespace quilvane {
namespace {

using fixtures::AllOn;

// Colour k on every cell of rows whose number modulo 15 is k - 1, so all 15 colours appear.
ColourGrid Striped() {
    ColourGrid grid;
    for (int r = 1; r <= kGridSide; ++r) {
        for (int c = 1; c <= kGridSide; ++c) {
            grid.Set(r, c, (r - 1) % 15 + 1);
        }
    }
    return grid;
}

TEST(CountColours, CountsEveryCellOfSwitchedOnColours) {
    ColourCounts counts = CountColours(Striped(), AllOn());
    EXPECT_EQ(counts.total, 1024);
    ASSERT_EQ(counts.used.size(), 15u);
    EXPECT_EQ(counts.used[0], (ColourCount{1, 96})); // rows 1, 16, 31
    EXPECT_EQ(counts.used[2], (ColourCount{3, 64})); // rows 3, 18

    auto someOff = AllOn();
    someOff[0] = false;
    someOff[14] = false;
    counts = CountColours(Striped(), someOff);
    EXPECT_EQ(counts.total, 1024 - 96 - 64);
    EXPECT_EQ(counts.used.front().colour, 2);
    EXPECT_EQ(counts.used.back().colour, 14);
}

TEST(CountColours, LeavesOutUnusedColoursAndLabelsCounts) {
    ColourGrid grid; // a design holds colour numbers from 1; fill it with colour 4
    for (int r = 1; r <= kGridSide; ++r) {
        for (int c = 1; c <= kGridSide; ++c) {
            grid.Set(r, c, 4);
        }
    }
    grid.Set(1, 1, 9);
    const ColourCounts counts = CountColours(grid, AllOn());
    EXPECT_EQ(counts.used, (std::vector<ColourCount>{{4, 1023}, {9, 1}}));
    EXPECT_EQ(CountLabel(counts.used[0]), "Colour 4: 1023 cells");
    EXPECT_EQ(CountLabel(counts.used[1]), "Colour 9: 1 cell");
}

struct PageCase {
    const char* name;
    PageSize page;
    double pitch;
    bool fits;
};

class ChartPageFit : public ::testing::TestWithParam<PageCase> {};

TEST_P(ChartPageFit, FitsOrSaysItDoesNot) {
    const ColourCounts counts = CountColours(Striped(), AllOn());
    ChartPageOptions options;
    options.pitchMm = GetParam().pitch;
    const ChartPage page = ComposeChartPage(GetParam().page, options, counts);
    EXPECT_EQ(page.fits, GetParam().fits);
    EXPECT_DOUBLE_EQ(page.grid.width, 32 * GetParam().pitch);
    if (page.fits) {
        EXPECT_GE(page.grid.x, options.marginMm);
        EXPECT_LE(page.grid.right(), GetParam().page.widthMm - options.marginMm + 1e-9);
        EXPECT_LE(page.keyArea.bottom(), GetParam().page.heightMm - options.marginMm + 1e-9);
        EXPECT_GE(page.keyArea.y, page.grid.bottom());
        EXPECT_EQ(page.key.size(), 15u);
    }
}

INSTANTIATE_TEST_SUITE_P(Pages, ChartPageFit,
                         ::testing::Values(PageCase{"A4_5mm", A4Page(), 5.0, true},
                                           PageCase{"A4_2_6mm", A4Page(), 2.6, true},
                                           PageCase{"A4_8mm", A4Page(), 8.0, false},
                                           PageCase{"Letter_5mm", LetterPage(), 5.0, true},
                                           PageCase{"Letter_2_6mm", LetterPage(), 2.6, true},
                                           PageCase{"Letter_8mm", LetterPage(), 8.0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ChartPage, LargestFittingPitchIsTheWidthLimitInTenths) {
    const ColourCounts counts = CountColours(Striped(), AllOn());
    ChartPageOptions options;
    EXPECT_DOUBLE_EQ(*LargestFittingPitch(A4Page(), options, counts), 5.9);     // 190 mm / 32
    EXPECT_DOUBLE_EQ(*LargestFittingPitch(LetterPage(), options, counts), 6.1); // 195.9 mm / 32
    options.marginMm = 200;
    EXPECT_FALSE(LargestFittingPitch(A4Page(), options, counts).has_value());
}

TEST(ChartPage, CellsSitAtThePitchAndBarsCoverTheMiddleGaps) {
    ChartPageOptions options;
    options.pitchMm = 5.0;
    options.gapFraction = 2.0 / 14.0;
    const ChartPage page = ComposeChartPage(A4Page(), options, CountColours(Striped(), AllOn()));
    const RectMm first = page.Cell(1, 1);
    const RectMm last = page.Cell(32, 32);
    EXPECT_DOUBLE_EQ(last.x - first.x, 31 * 5.0);
    EXPECT_DOUBLE_EQ(last.right(), page.grid.right());
    EXPECT_NEAR(first.width, 5.0 * 12.0 / 14.0, 1e-9);
    // Centred on the page.
    EXPECT_NEAR(page.grid.x - 0, 210 - page.grid.right(), 1e-9);
    // The upright bar lies over the gap between columns 16 and 17, the across bar between rows 16 and 17.
    EXPECT_LE(page.uprightBar.x, page.Cell(1, 16).right());
    EXPECT_GE(page.uprightBar.right(), page.Cell(1, 17).x);
    EXPECT_LE(page.acrossBar.y, page.Cell(16, 1).bottom());
    EXPECT_GE(page.acrossBar.bottom(), page.Cell(17, 1).y);
    EXPECT_LT(page.uprightBar.width, 5.0);
}

} // namespace
} // namespace quilvane
