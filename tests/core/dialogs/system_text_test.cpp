/*
 * Checks the text helpers at their edges: embedded NULs, broken encodings, empty items, quoted
 * blanks, and cuts that fall inside a character. Each helper is a plain call from input to result,
 * so the tests share no state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/system_text.hpp"

namespace quilvane {
namespace {

using namespace std::string_literals;

TEST(SystemTextTest, Utf16AndUtf8RoundTripWithNuls) {
    // The s suffix keeps the text past the NUL. U+1F600 takes two UTF-16 units but four UTF-8
    // bytes.
    const std::u16string wide = u"a\0\u00E9\u20AC\U0001F600z"s;
    const std::string narrow = "a\0\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z"s;
    EXPECT_EQ(ToSystemCodePage(wide), narrow);
    EXPECT_EQ(FromSystemCodePage(narrow), wide);
}

TEST(SystemTextTest, IllFormedTextBecomesReplacementCharacters) {
    EXPECT_EQ(ToSystemCodePage(std::u16string(1, char16_t(0xD800)) + u"x"), "\xEF\xBF\xBDx");
    // Split in two because "\xFFa" would be read as one longer hex escape.
    EXPECT_EQ(FromSystemCodePage("\xFF"
                                 "a\xC3"),
              u"\uFFFDa\uFFFD");
    EXPECT_EQ(FromSystemCodePage("\xC0\xAF"), u"\uFFFD"); // overlong form
}

TEST(SystemTextTest, FilterPairsStopAtTheEmptyItem) {
    const auto pairs = FilterPairs("Pictures\0*.jpg;*.bmp\0All files\0*.*\0\0ignored\0"s);
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs[0].description, "Pictures");
    EXPECT_EQ(pairs[0].pattern, "*.jpg;*.bmp");
    EXPECT_EQ(pairs[1].pattern, "*.*");
    EXPECT_TRUE(FilterPairs("\0\0"s).empty());
}

TEST(SystemTextTest, CommandLineSplitsOnBlanksOutsideQuotes) {
    using Parts = std::vector<std::string>;
    EXPECT_EQ(SplitCommandLine("rundll32.exe shell32.dll,Control_RunDLL main.cpl,,0"),
              (Parts{"rundll32.exe", "shell32.dll,Control_RunDLL", "main.cpl,,0"}));
    // An empty pair of quotes still makes an argument, and quotes inside a word join to it.
    EXPECT_EQ(SplitCommandLine("  \"/opt/my app/run\"  -x \"\" a\"b c\""),
              (Parts{"/opt/my app/run", "-x", "", "ab c"}));
    EXPECT_TRUE(SplitCommandLine("   ").empty());
}

TEST(SystemTextTest, CuttingToBytesNeverSplitsACharacter) {
    const std::string text = "ab\xC3\xA9\xE2\x82\xAC"; // a, b, e acute, euro sign
    EXPECT_EQ(CutToBytes(text, 10), text);
    EXPECT_EQ(CutToBytes(text, 7), text);
    // The characters end at bytes 1, 2, 4 and 7, so a limit of 6 falls inside the euro sign and
    // drops back to 4.
    EXPECT_EQ(CutToBytes(text, 6), "ab\xC3\xA9");
    EXPECT_EQ(CutToBytes(text, 3), "ab");
    EXPECT_EQ(CutToBytes(text, 0), "");
}

TEST(SystemTextTest, UpperCaseOfLatinAndCyrillicLetters) {
    // U+00F7 is a division sign among the letters and must stay; U+00FF and U+0451 do not follow
    // the usual distance of 0x20.
    EXPECT_EQ(ToUpperText(u"laser-\u00E9\u00F7\u00FF\u0436\u0451"), u"LASER-\u00C9\u00F7\u0178\u0416\u0401");
}

} // namespace
} // namespace quilvane
