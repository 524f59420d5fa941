/*
 * Checks that LeadingNumber reads the number at the start of a text and ignores whatever follows
 * it. A single table pairs texts with expected values, and one parameterised test compares them.
 * Text without a leading number must give 0.
 */
#include "chart/leading_number.hpp"

#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "param_name.hpp"

namespace quilvane {
namespace {

struct NumberCase {
    std::string text;
    double expected;
};

class LeadingNumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(LeadingNumberTest, ReadsTheLeadingNumericPart) {
    const NumberCase& c = GetParam();
    // Allows for the last few bits of rounding, as in 1.5e-1 against 0.15, and still accepts equal
    // infinities.
    EXPECT_DOUBLE_EQ(LeadingNumber(c.text), c.expected) << "text: \"" << c.text << "\"";
}

constexpr double kInf = std::numeric_limits<double>::infinity();

// Leading blanks are skipped, but a sign must touch its digits, so "- 3" gives 0. An exponent
// counts only with digits: "2e-" is 2. Reading stops at a comma or an x, so "1,5" is 1 and "0x10"
// is 0. Values too large become infinity with their sign, and values too small become 0.
INSTANTIATE_TEST_SUITE_P(
    Texts, LeadingNumberTest,
    ::testing::Values(NumberCase{"12", 12}, NumberCase{" 12", 12}, NumberCase{"\t 12", 12},
                      NumberCase{"12px", 12}, NumberCase{"12 34", 12}, NumberCase{"007", 7},
                      NumberCase{"7.5", 7.5}, NumberCase{".5", 0.5}, NumberCase{"5.", 5},
                      NumberCase{"1.2.3", 1.2}, NumberCase{"1,5", 1}, NumberCase{"-3", -3},
                      NumberCase{"+4", 4}, NumberCase{"-.25", -0.25}, NumberCase{"1e1", 10},
                      NumberCase{"1E2", 100}, NumberCase{"1.5e-1", 0.15}, NumberCase{"2e+1x", 20},
                      NumberCase{"2e", 2}, NumberCase{"2e-", 2}, NumberCase{"2ex", 2}, NumberCase{"abc", 0},
                      NumberCase{"", 0}, NumberCase{"   ", 0}, NumberCase{"-", 0}, NumberCase{".", 0},
                      NumberCase{"- 3", 0}, NumberCase{"e5", 0}, NumberCase{"0x10", 0},
                      NumberCase{"1e400", kInf}, NumberCase{"-1e400", -kInf}, NumberCase{"1e-400", 0},
                      NumberCase{"0.000000000000000000000000001e-300", 0},
                      NumberCase{std::string(400, '9'), kInf}),
    [](const auto& info) {
        // 400 nines would make a name of 400 letters.
        return info.param.text.size() > 40 ? std::to_string(info.param.text.size()) + "Nines"
                                           : fixtures::ParamName(info.param.text);
    });

} // namespace
} // namespace quilvane
