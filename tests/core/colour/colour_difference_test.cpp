/*
 * Checks the perceptual colour differences and the integer cost table built on them. The
 * conversions to CIELAB and OKLab and the CIEDE2000 formula are compared with reference values,
 * within tolerances that suit the places given. MatchCostTable is checked for the order of its
 * entries, its scale for each metric, and the properties a matcher can rely on: symmetry, zero
 * only for equal colours, and an upper limit. The last test pins which metric a MatchDistance
 * selects.
 */
#include "colour/colour_difference.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace quilvane {
namespace {

// Sharma, Wu and Dalal's CIEDE2000 test data (Color Research and Application 30(1), 2005, table 1):
// the first colour, the second colour, the difference to four places.
struct SharmaPair {
    Lab first;
    Lab second;
    double difference;
};

constexpr SharmaPair kSharma[] = {
    {{50.0000, 2.6772, -79.7751}, {50.0000, 0.0000, -82.7485}, 2.0425},
    {{50.0000, 3.1571, -77.2803}, {50.0000, 0.0000, -82.7485}, 2.8615},
    {{50.0000, 2.8361, -74.0200}, {50.0000, 0.0000, -82.7485}, 3.4412},
    {{50.0000, -1.3802, -84.2814}, {50.0000, 0.0000, -82.7485}, 1.0000},
    {{50.0000, -1.1848, -84.8006}, {50.0000, 0.0000, -82.7485}, 1.0000},
    {{50.0000, -0.9009, -85.5211}, {50.0000, 0.0000, -82.7485}, 1.0000},
    {{50.0000, 0.0000, 0.0000}, {50.0000, -1.0000, 2.0000}, 2.3669},
    {{50.0000, -1.0000, 2.0000}, {50.0000, 0.0000, 0.0000}, 2.3669},
    {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0009}, 7.1792},
    {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0010}, 7.1792},
    {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0011}, 7.2195},
    {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0012}, 7.2195},
    {{50.0000, -0.0010, 2.4900}, {50.0000, 0.0009, -2.4900}, 4.8045},
    {{50.0000, -0.0010, 2.4900}, {50.0000, 0.0010, -2.4900}, 4.8045},
    {{50.0000, -0.0010, 2.4900}, {50.0000, 0.0011, -2.4900}, 4.7461},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 0.0000, -2.5000}, 4.3065},
    {{50.0000, 2.5000, 0.0000}, {73.0000, 25.0000, -18.0000}, 27.1492},
    {{50.0000, 2.5000, 0.0000}, {61.0000, -5.0000, 29.0000}, 22.8977},
    {{50.0000, 2.5000, 0.0000}, {56.0000, -27.0000, -3.0000}, 31.9030},
    {{50.0000, 2.5000, 0.0000}, {58.0000, 24.0000, 15.0000}, 19.4535},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 3.1736, 0.5854}, 1.0000},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 3.2972, 0.0000}, 1.0000},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 1.8634, 0.5757}, 1.0000},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 3.2592, 0.3350}, 1.0000},
    {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
    {{63.0109, -31.0961, -5.8663}, {62.8187, -29.7946, -4.0864}, 1.2630},
    {{61.2901, 3.7196, -5.3901}, {61.4292, 2.2480, -4.9620}, 1.8731},
    {{35.0831, -44.1164, 3.7933}, {35.0232, -40.0716, 1.5901}, 1.8645},
    {{22.7233, 20.0904, -46.6940}, {23.0331, 14.9730, -42.5619}, 2.0373},
    {{36.4612, 47.8580, 18.3852}, {36.2715, 50.5065, 21.2231}, 1.4146},
    {{90.8027, -2.0831, 1.4410}, {91.1528, -1.6435, 0.0447}, 1.4441},
    {{90.9257, -0.5406, -0.9208}, {88.6381, -0.8985, -0.7239}, 1.5381},
    {{6.7747, -0.2908, -2.4247}, {5.8714, -0.0985, -2.2286}, 0.6377},
    {{2.0776, 0.0795, -1.1350}, {0.9033, -0.0636, -0.5514}, 0.9082},
};

class SharmaTable : public ::testing::TestWithParam<SharmaPair> {};

TEST_P(SharmaTable, GivesThePublishedDifferenceEitherWayRound) {
    const SharmaPair& p = GetParam();
    // 0.00005 is half of the last place in the table, so the result must agree to all four places.
    // Swapping the colours must not change it, though the hue difference changes sign.
    EXPECT_NEAR(Ciede2000(p.first, p.second), p.difference, 0.00005);
    EXPECT_NEAR(Ciede2000(p.second, p.first), p.difference, 0.00005);
}

INSTANTIATE_TEST_SUITE_P(Pairs, SharmaTable, ::testing::ValuesIn(kSharma),
                         [](const ::testing::TestParamInfo<SharmaPair>& info) {
                             return "Pair" + std::to_string(info.index + 1);
                         });

// Used for both CIELAB and OKLab, so the scale of expected depends on the suite: white has L = 100
// in one and 1 in the other. name ends up in the test name and must be unique within a suite.
struct ColourCase {
    const char* name;
    Color colour;
    Lab expected;
};

// sRGB colours in CIELAB against D65, to two places.
class CieLabOfColour : public ::testing::TestWithParam<ColourCase> {};

TEST_P(CieLabOfColour, MatchesTheReference) {
    const Lab lab = CieLabOf(GetParam().colour);
    EXPECT_NEAR(lab.L, GetParam().expected.L, 0.01);
    EXPECT_NEAR(lab.a, GetParam().expected.a, 0.01);
    EXPECT_NEAR(lab.b, GetParam().expected.b, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Colours, CieLabOfColour,
                         ::testing::Values(ColourCase{"White", RGB(255, 255, 255), {100.0, 0.0, 0.0}},
                                           ColourCase{"Black", RGB(0, 0, 0), {0.0, 0.0, 0.0}},
                                           ColourCase{"Red", RGB(255, 0, 0), {53.24, 80.09, 67.20}},
                                           ColourCase{"Green", RGB(0, 255, 0), {87.73, -86.18, 83.18}},
                                           ColourCase{"Blue", RGB(0, 0, 255), {32.30, 79.19, -107.86}}),
                         [](const auto& info) { return std::string(info.param.name); });

// sRGB colours in OKLab, to four places, as the CSS colour module gives them.
class OkLabOfColour : public ::testing::TestWithParam<ColourCase> {};

TEST_P(OkLabOfColour, MatchesTheReference) {
    const Lab lab = OkLabOf(GetParam().colour);
    // L runs only from 0 to 1 here, hence a far smaller tolerance than for CIELAB.
    EXPECT_NEAR(lab.L, GetParam().expected.L, 0.0002);
    EXPECT_NEAR(lab.a, GetParam().expected.a, 0.0002);
    EXPECT_NEAR(lab.b, GetParam().expected.b, 0.0002);
}

INSTANTIATE_TEST_SUITE_P(Colours, OkLabOfColour,
                         ::testing::Values(ColourCase{"White", RGB(255, 255, 255), {1.0, 0.0, 0.0}},
                                           ColourCase{"Black", RGB(0, 0, 0), {0.0, 0.0, 0.0}},
                                           ColourCase{"Red", RGB(255, 0, 0), {0.6280, 0.2249, 0.1258}},
                                           ColourCase{"Green", RGB(0, 255, 0), {0.8664, -0.2339, 0.1795}},
                                           ColourCase{"Blue", RGB(0, 0, 255), {0.4520, -0.0325, -0.3115}}),
                         [](const auto& info) { return std::string(info.param.name); });

// OKLab's own test values, from XYZ, to three places.
struct XyzCase {
    const char* name;
    Xyz xyz;
    Lab expected;
};

// X, Y and Z are single axes, not real colours, so each shows one column of the conversion matrix.
// The Z point gives a negative cone response, so the cube root has to work for negative input.
class OkLabOfXyz : public ::testing::TestWithParam<XyzCase> {};

TEST_P(OkLabOfXyz, MatchesTheReference) {
    const Lab lab = OkLabOf(GetParam().xyz);
    EXPECT_NEAR(lab.L, GetParam().expected.L, 0.0006);
    EXPECT_NEAR(lab.a, GetParam().expected.a, 0.0006);
    EXPECT_NEAR(lab.b, GetParam().expected.b, 0.0006);
}

INSTANTIATE_TEST_SUITE_P(Points, OkLabOfXyz,
                         ::testing::Values(XyzCase{"White", {0.950, 1.000, 1.089}, {1.000, 0.000, 0.000}},
                                           XyzCase{"X", {1.000, 0.000, 0.000}, {0.450, 1.236, -0.019}},
                                           XyzCase{"Y", {0.000, 1.000, 0.000}, {0.922, -0.671, 0.263}},
                                           XyzCase{"Z", {0.000, 0.000, 1.000}, {0.153, -1.415, -0.449}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A coarse grid over the colour cube and the cube's corners, so costs meet all the extremes.
std::vector<Color> CubeGrid() {
    std::vector<Color> out;
    for (int r = 0; r <= 255; r += 51) {
        for (int g = 0; g <= 255; g += 51) {
            for (int b = 0; b <= 255; b += 51) {
                out.push_back(RGB(r, g, b));
            }
        }
    }
    return out;
}

TEST(MatchCostTable, RgbGivesTheSquaredDistancesCandidateByCandidate) {
    const std::vector<Color> candidates = {RGB(0, 0, 0), RGB(10, 20, 30), RGB(255, 255, 255)};
    const std::vector<Color> targets = {RGB(1, 2, 3), RGB(200, 100, 50)};
    std::vector<std::int32_t> expected;
    // Candidates are the outer loop, so the cost of candidate c for target i is at c *
    // targets.size() + i. White against RGB(200, 100, 50) is entry 2 * 2 + 1 = 5, with 55 * 55 +
    // 155 * 155 + 205 * 205 = 69075.
    for (Color c : candidates) {
        for (Color t : targets) {
            expected.push_back(SquaredColorDistance(t, c));
        }
    }
    EXPECT_EQ(MatchCostTable(candidates, targets, ColourMetric::Rgb), expected);
}

class PerceptualCosts : public ::testing::TestWithParam<ColourMetric> {};

TEST_P(PerceptualCosts, AreZeroOnlyForTheSameColourSymmetricAndInRange) {
    const std::vector<Color> grid = CubeGrid();
    const std::vector<std::int32_t> costs = MatchCostTable(grid, grid, GetParam());
    const std::size_t n = grid.size();
    for (std::size_t c = 0; c < n; ++c) {
        for (std::size_t i = 0; i < n; ++i) {
            const std::int32_t cost = costs[c * n + i];
            ASSERT_EQ(cost, costs[i * n + c]) << c << " " << i;
            // The same list serves as candidates and targets, so equal colours lie on the
            // diagonal. Off it, a cost of 0 would mean that scaling to whole numbers had merged
            // two different colours.
            ASSERT_EQ(cost == 0, c == i) << c << " " << i;
            // The limit is 2^28, so up to seven costs can be added in 32 bits without overflow.
            // Black against white stays well below it: an OKLab distance of 1 gives 10000 * 10000
            // = 100000000.
            ASSERT_LE(cost, 1 << 28) << c << " " << i;
        }
    }
}

TEST_P(PerceptualCosts, OrderAsTheDifferenceDoes) {
    // Against mid grey: a slightly lighter grey, a clearly blue grey, then black.
    const std::vector<Color> candidates = {RGB(130, 128, 128), RGB(120, 120, 160), RGB(0, 0, 0)};
    const std::vector<Color> grey = {RGB(128, 128, 128)};
    const std::vector<std::int32_t> costs = MatchCostTable(candidates, grey, GetParam());
    // With one target, entry c belongs to candidate c. For Rgb the costs are 4, 64 + 64 + 1024 =
    // 1152 and 3 * 128 * 128 = 49152.
    EXPECT_LT(costs[0], costs[1]);
    EXPECT_LT(costs[1], costs[2]);
}

std::string MetricName(const ::testing::TestParamInfo<ColourMetric>& info) {
    switch (info.param) {
    case ColourMetric::Rgb:
        return "Rgb";
    case ColourMetric::OkLab:
        return "OkLab";
    case ColourMetric::Ciede2000:
        return "Ciede2000";
    }
    // Reached only by a value outside the three metrics above.
    return "Unknown";
}

INSTANTIATE_TEST_SUITE_P(Metrics, PerceptualCosts,
                         ::testing::Values(ColourMetric::Rgb, ColourMetric::OkLab, ColourMetric::Ciede2000),
                         MetricName);

TEST(MatchCostTable, OkLabIsTheSquaredDistanceInTenThousandths) {
    const Color a = RGB(200, 30, 90);
    const Color b = RGB(40, 160, 220);
    const std::vector<std::int32_t> cost =
        MatchCostTable(std::vector{a}, std::vector{b}, ColourMetric::OkLab);
    // The distance is scaled before squaring, so 0.25 costs 2500 * 2500 = 6250000. The root is
    // compared, to within one ten-thousandth, because squaring magnifies a small error in the
    // distance.
    const double d = OkLabDistance(OkLabOf(a), OkLabOf(b)) * 10000.0;
    EXPECT_NEAR(std::sqrt(static_cast<double>(cost[0])), d, 1.0);
}

TEST(MatchCostTable, Ciede2000IsTheSquaredDifferenceTimesTenThousand) {
    const Color a = RGB(200, 30, 90);
    const Color b = RGB(190, 40, 100);
    const std::vector<std::int32_t> cost =
        MatchCostTable(std::vector{a}, std::vector{b}, ColourMetric::Ciede2000);
    const double d = Ciede2000(a, b);
    // Here the factor comes after squaring: a difference of 2 costs 4 * 10000 = 40000. The match
    // must be exact, including the rounding of lround.
    EXPECT_EQ(cost[0], static_cast<std::int32_t>(std::lround(d * d * 10000.0)));
}

// Neither choice leads to CIEDE2000, which is used here only by naming the metric directly.
TEST(MetricOf, PerceptualMatchingIsOkLabAndRgbStaysRgb) {
    EXPECT_EQ(MetricOf(MatchDistance::Rgb), ColourMetric::Rgb);
    EXPECT_EQ(MetricOf(MatchDistance::Perceptual), ColourMetric::OkLab);
}

} // namespace
} // namespace quilvane
