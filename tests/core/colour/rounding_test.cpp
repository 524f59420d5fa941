/*
 * Checks that RoundHalfToEven sends halves to the even neighbour whatever rounding mode the
 * processor is in. Each value is rounded under the four standard modes and compared with one
 * expected answer; not-a-number has a test of its own, since it equals nothing.
 */
#include "colour/rounding.hpp"

#include <cfenv>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "param_name.hpp"

namespace quilvane {
namespace {

struct RoundingCase {
    double value;
    double rounded;
};

// Shortest exact form, so that neighbouring large values keep distinct names.
std::string Exact(double value) {
    char text[32];
    // to_chars writes no closing zero, so the string is built from the end pointer. 32 characters
    // hold the shortest form of any double.
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

// GoogleTest finds this by its name and argument type and uses it in failure messages, instead of
// printing the bytes of the struct.
void PrintTo(const RoundingCase& c, std::ostream* os) {
    *os << Exact(c.value) << " -> " << Exact(c.rounded);
}

class RoundHalfToEvenTest : public ::testing::TestWithParam<RoundingCase> {};

// The Design View's background channels, the reduction's sample positions and the font dialog's
// heights all round through this, so its answer must not move with the rounding mode.
TEST_P(RoundHalfToEvenTest, GivesTheSameAnswerInEveryRoundingMode) {
    for (const int mode : {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
        // A non-zero answer means the mode was not set, and the rest of the check would then prove
        // nothing.
        ASSERT_EQ(std::fesetround(mode), 0);
        const double rounded = RoundHalfToEven(GetParam().value);
        // Put back before the comparison, so neither the message nor a later test runs in an
        // unusual mode.
        std::fesetround(FE_TONEAREST);
        EXPECT_EQ(rounded, GetParam().rounded) << "rounding mode " << mode;
    }
}

// 0.5 and 2.5 go down and 1.5 goes up, each to the even side. The result for -0.4 may be a
// negative zero, which compares equal to 0. 4503599627370497 is 2^52 + 1, where doubles have no
// fraction left: it must come back unchanged, while adding a half to it and cutting off would give
// the next even number.
INSTANTIATE_TEST_SUITE_P(Values, RoundHalfToEvenTest,
                         ::testing::Values(RoundingCase{0.5, 0}, RoundingCase{1.5, 2}, RoundingCase{2.5, 2},
                                           RoundingCase{2.49, 2}, RoundingCase{2.51, 3},
                                           RoundingCase{-0.4, 0}, RoundingCase{-1.5, -2},
                                           RoundingCase{-2.5, -2}, RoundingCase{-2.6, -3}, RoundingCase{7, 7},
                                           RoundingCase{2147483646.5, 2147483646},
                                           RoundingCase{4503599627370497.0, 4503599627370497.0},
                                           RoundingCase{std::numeric_limits<double>::infinity(),
                                                        std::numeric_limits<double>::infinity()}),
                         [](const auto& info) { return fixtures::ParamName(Exact(info.param.value)); });

TEST(RoundHalfToEven, LeavesNotANumberAsItIs) {
    EXPECT_TRUE(std::isnan(RoundHalfToEven(std::numeric_limits<double>::quiet_NaN())));
}

} // namespace
} // namespace quilvane
