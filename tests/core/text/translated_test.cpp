#include "text/translated.hpp"

#include <string>

#include <gtest/gtest.h>

using namespace quilvane;

namespace {

// A translation that knows two texts, one of them counting.
std::string Scripted(const char* context, const char* source, const char*, int n) {
    const std::string text(source);
    if (std::string(context) != "Test") {
        return {};
    }
    if (text == "%1, line %2: %3") {
        return "Zeile %2 von %1: %3";
    }
    if (text == "%n colours") {
        return n == 1 ? "%n Farbe" : "%n Farben";
    }
    return {};
}

class TranslatedTest : public ::testing::Test {
protected:
    void TearDown() override { InstallTextTranslator(nullptr); }
};

} // namespace

TEST_F(TranslatedTest, WithoutATranslatorTextsStayAsWritten) {
    EXPECT_EQ(Translated("Test", "%1, line %2: %3"), "%1, line %2: %3");
    EXPECT_EQ(Translated("Test", "%n colours", nullptr, 7), "7 colours");
}

TEST_F(TranslatedTest, TheTranslatorAnswersAndTheCountIsFilledIn) {
    InstallTextTranslator(&Scripted);
    EXPECT_EQ(WithArgs(Translated("Test", "%1, line %2: %3"), {"set.gpl", "4", "not a colour"}),
              "Zeile 4 von set.gpl: not a colour");
    EXPECT_EQ(Translated("Test", "%n colours", nullptr, 1), "1 Farbe");
    EXPECT_EQ(Translated("Test", "%n colours", nullptr, 12), "12 Farben");
    // A text the translation lacks, or another context's, stays English.
    EXPECT_EQ(Translated("Test", "Total"), "Total");
    EXPECT_EQ(Translated("Other", "%n colours", nullptr, 2), "2 colours");
}

// Arguments go in by number, whatever order the translation puts them in, and are never read again.
TEST(WithArgs, FillsEachPlaceholderOnceByItsNumber) {
    EXPECT_EQ(WithArgs("%2 before %1", {"one", "two"}), "two before one");
    EXPECT_EQ(WithArgs("%1 and %1", {"x"}), "x and x");
    EXPECT_EQ(WithArgs("%1", {"%2"}), "%2");
    EXPECT_EQ(WithArgs("%3 stays, 100% too", {"a"}), "%3 stays, 100% too");
    EXPECT_EQ(WithArgs("ends with %", {}), "ends with %");
}
