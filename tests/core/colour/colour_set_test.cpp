/*
 * Checks how colour set texts are parsed and how colour set files are read. Two tables of cases
 * drive ParseColourSet: accepted texts are compared with the name and colours they must give,
 * refused ones with the whole message. A loop of mangled texts then checks that the parser ends in
 * one of those two outcomes on input nobody wrote by hand. The file tests write into a folder of
 * their own and go through ReadColourSetFile, where the path takes the place of the short file
 * name in messages and a name can come from the file itself.
 */
#include "colour/colour_set.hpp"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "time_limit.hpp"

namespace quilvane {
namespace {

// The name becomes part of the test's name, so it keeps to letters and digits. The expected set
// name is either the one in the text or the fallback "beads" that the test passes in.
struct GoodCase {
    const char* name;
    std::string text;
    std::string setName;
    std::vector<NamedColour> colours;
};

class GoodColourSet : public ::testing::TestWithParam<GoodCase> {};

TEST_P(GoodColourSet, GivesItsColoursInFileOrder) {
    // The second argument is what messages call the file, the third is the name a set gets when
    // its text gives none. They differ here so that a mix-up of the two would show.
    const ColourSetRead read = ParseColourSet(GetParam().text, "beads.gpl", "beads");
    // Has to be an ASSERT: the lines below look inside read.set, which is empty when the text was
    // refused.
    ASSERT_TRUE(read.set) << read.error;
    EXPECT_EQ(read.set->name, GetParam().setName);
    // Vector equality covers order, count and repeats at once, so merging two colours of the same
    // name or sorting them would fail here.
    EXPECT_EQ(read.set->colours, GetParam().colours);
}

// The cases fix what the parser forgives: a byte order mark, CR LF line ends, comments and blank
// lines, leading spaces, and tabs or spaces between the numbers. Names are trimmed at both ends,
// so "   Spring green  " gives "Spring green", and a tab within a name turns into a space. A
// missing colour name is an empty string, not an error, and an empty "Name:" falls back to "beads"
// just like a missing one. Hex digits may be of either case: #00ff7f is 0, 255, 127.
INSTANTIATE_TEST_SUITE_P(
    Cases, GoodColourSet,
    ::testing::Values(
        GoodCase{"GimpPalette",
                 "GIMP Palette\nName: Hama midi\nColumns: 4\n#\n255   0   0\tRed\n  0 128 255 Sky blue\n",
                 "Hama midi",
                 {{RGB(255, 0, 0), "Red"}, {RGB(0, 128, 255), "Sky blue"}}},
        GoodCase{"GimpPaletteWithoutNameCrLfAndBom",
                 "\xEF\xBB\xBFGIMP Palette\r\n# a comment\r\n\r\n1 2 3 Dark\r\n",
                 "beads",
                 {{RGB(1, 2, 3), "Dark"}}},
        GoodCase{"EmptyRepeatedAndNonAsciiNames",
                 "GIMP Palette\n10 20 30\n40 50 60 Gr\xC3\xBCn\n70 80 90 Gr\xC3\xBCn\n0 0 0 \xE9\xBB\x92\n",
                 "beads",
                 {{RGB(10, 20, 30), ""},
                  {RGB(40, 50, 60), "Gr\xC3\xBCn"},
                  {RGB(70, 80, 90), "Gr\xC3\xBCn"},
                  {RGB(0, 0, 0), "\xE9\xBB\x92"}}},
        GoodCase{"EmptyPaletteNameKeepsTheFilesName",
                 "GIMP Palette\nName:\n1 1 1 Ink\n",
                 "beads",
                 {{RGB(1, 1, 1), "Ink"}}},
        GoodCase{"TabsInsideANameBecomeSpaces",
                 "GIMP Palette\n0 0 0 Jet\tblack\t\n",
                 "beads",
                 {{RGB(0, 0, 0), "Jet black"}}},
        GoodCase{"HexList",
                 "#FF0000 Red\n\n#00ff7f   Spring green  \n#000000\n",
                 "beads",
                 {{RGB(255, 0, 0), "Red"}, {RGB(0, 255, 127), "Spring green"}, {RGB(0, 0, 0), ""}}},
        GoodCase{"ChannelsAtBothEnds",
                 "GIMP Palette\n0 0 0 Black\n255 255 255 White\n",
                 "beads",
                 {{kBlack, "Black"}, {kWhite, "White"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A refused text with the message it must give. Since the message is compared as a whole, any
// change of wording or of line counting in the parser has to be made here too.
struct BadCase {
    const char* name;
    std::string text;
    std::string error; // the whole message
};

class BadColourSet : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadColourSet, IsRefusedNamingFileAndLine) {
    const ColourSetRead read = ParseColourSet(GetParam().text, "beads.gpl", "beads");
    EXPECT_FALSE(read.set);
    EXPECT_EQ(read.error, GetParam().error);
}

// Line i + 1 holds the number i as six hex digits, so the colours differ from one another and the
// last line tells the count: 256 lines end in #0000ff, 257 in #000100.
std::string ManyHexLines(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        // A line takes '#', six digits, the line feed and the closing zero, nine characters in all
        // for the counts used here.
        char line[16];
        std::snprintf(line, sizeof line, "#%06x\n", i);
        text += line;
    }
    return text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadColourSet,
    ::testing::Values(
        BadCase{"Neither", "\nHello there\n#ff0000 Red\n",
                "beads.gpl, line 2: neither a GIMP palette (\"GIMP Palette\" first) nor a list of #rrggbb "
                "colours."},
        BadCase{"ChannelAbove255", "GIMP Palette\n0 0 0\n256 0 0 Red\n",
                "beads.gpl, line 3: the colour 256 0 0 is out of range; R, G and B are each 0 to 255."},
        BadCase{"NegativeChannel", "GIMP Palette\n0 -1 0 Red\n",
                "beads.gpl, line 2: the colour 0 -1 0 is out of range; R, G and B are each 0 to 255."},
        BadCase{"TwoChannels", "GIMP Palette\n12 34\n",
                "beads.gpl, line 2: not a colour line: a line of a GIMP palette is R G B and a name."},
        BadCase{"FractionalChannel", "GIMP Palette\n12.5 34 56 Tan\n",
                "beads.gpl, line 2: not a colour line: a line of a GIMP palette is R G B and a name."},
        BadCase{"WordsInAGimpPalette", "GIMP Palette\nred green blue\n",
                "beads.gpl, line 2: not a colour line: a line of a GIMP palette is R G B and a name."},
        BadCase{"ShortHex", "#ff0000 Red\n#fff White\n",
                "beads.gpl, line 2: not a colour line: a line of the list is #rrggbb and a name."},
        BadCase{"HexRunningIntoTheName", "#ff0000Red\n",
                "beads.gpl, line 1: neither a GIMP palette (\"GIMP Palette\" first) nor a list of #rrggbb "
                "colours."},
        BadCase{"GimpPaletteWithoutColours", "GIMP Palette\nName: Nothing\n# none yet\n",
                "beads.gpl, line 3: the set ends here without a single colour."},
        BadCase{"EmptyFile", "", "beads.gpl, line 1: the set ends here without a single colour."},
        BadCase{"BlankFile", "\n \n\t\n", "beads.gpl, line 3: the set ends here without a single colour."},
        BadCase{"NameNotUtf8", "GIMP Palette\n1 2 3 Gr\xFCn\n",
                "beads.gpl, line 2: the colour's name is not UTF-8 text."},
        BadCase{"OverlongUtf8", "#010203 \xC0\xAF\n",
                "beads.gpl, line 1: the colour's name is not UTF-8 text."},
        BadCase{"ControlCharacterInName",
                "#010203 Re\x01"
                "d\n",
                "beads.gpl, line 1: the colour's name holds a control character."},
        BadCase{"NotText", "GIMP Palette\n1 2 3 A\n" + std::string("\0\x01", 2) + "\n",
                "beads.gpl, line 3: this is not text, so not a colour set."},
        BadCase{"MoreThan256Colours", ManyHexLines(257),
                "beads.gpl, line 257: more than 256 colours; a set holds at most 256."}),
    [](const auto& info) { return std::string(info.param.name); });

// The other side of the limit from the 257-line case above: 256 colours are still accepted.
TEST(ColourSet, HoldsUpTo256Colours) {
    const ColourSetRead read = ParseColourSet(ManyHexLines(256), "many.txt", "many");
    ASSERT_TRUE(read.set) << read.error;
    EXPECT_EQ(read.set->colours.size(), kMaxSetColours);
    // The last line is number 255, #0000ff, so this also shows that the final colour was kept and
    // not dropped at the limit.
    EXPECT_EQ(read.set->colours.back().colour, RGB(0, 0, 255));
}

// Mangled files: each gives a set of 1..256 colours or a message that names the file and a line.
TEST(ColourSet, AnyBytesGiveASetOrAMessageNamingTheLine) {
    // One seed for each of the two forms, so edits start from text that parses and reach deeper
    // than random bytes would.
    const std::string seeds[] = {"GIMP Palette\nName: x\n1 2 3 a\n", "#a0b1c2 Teal\n#000000\n"};
    // Mostly characters that mean something to the parser, plus the two bytes of a UTF-8 letter
    // and a control character. They are inserted one byte at a time, so broken UTF-8 sequences
    // come up as well.
    const char alphabet[] = "GIMP Palette#Name:0123456789abcdef \t\r\n-+\xC3\xBC\x01";
    // A fixed start makes the same texts in each run, so a failure can be repeated.
    unsigned state = 99;
    for (int round = 0; round < 3000; ++round) {
        std::string text = seeds[round % 2];
        // One to six edits. As the seed alternates with the round, the GIMP text gets 1, 3 or 5 of
        // them and the hex list 2, 4 or 6.
        for (int edit = 0; edit < 1 + round % 6; ++edit) {
            state = state * 1664525u + 1013904223u;
            // The low bits of such a generator repeat after few steps, so they are shifted away.
            // The + 1 lets the place be the end of the text, where a character can be appended.
            const std::size_t at = (state >> 8) % (text.size() + 1);
            // The - 1 leaves out the literal's closing zero, which sizeof counts.
            const char ch = alphabet[(state >> 20) % (sizeof alphabet - 1)];
            // About one edit in four erases. At the end of the text there is nothing to erase, so
            // that edit inserts instead.
            if ((state >> 30) == 0 && at < text.size()) {
                text.erase(at, 1);
            } else {
                text.insert(at, 1, ch);
            }
        }
        const ColourSetRead read = ParseColourSet(text, "m.gpl", "m");
        if (read.set) {
            EXPECT_GE(read.set->colours.size(), 1u);
            EXPECT_LE(read.set->colours.size(), kMaxSetColours);
            // A set and a message exclude each other; a caller may test either.
            EXPECT_TRUE(read.error.empty());
        } else {
            // Searching backwards from position 0 can match only at the very start, so this is a
            // test for the prefix and yields npos when it is missing.
            EXPECT_EQ(read.error.rfind("m.gpl, line ", 0), 0u) << read.error;
        }
    }
}

// Gives each test an empty folder for its files and removes it afterwards, also when an assertion
// in the test has failed.
class ColourSetFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The process number and the test's name keep apart tests that run at the same time in
        // different processes.
        folder_ = std::filesystem::temp_directory_path() /
                  ("quilvane-colour-set-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }
    std::filesystem::path Write(const std::string& name, const std::string& text) {
        const std::filesystem::path path = folder_ / name;
        // Binary mode writes the bytes as given, with no change of line ends. The stream is a
        // temporary, so it is flushed and closed at the end of this statement, before the path is
        // handed to the reader.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    std::filesystem::path folder_;
};

TEST_F(ColourSetFile, IsNamedAfterTheFileWithoutAName) {
    // The text has no name of its own, so the set takes the file's name without folder and
    // extension; the space in it stays.
    const ColourSetRead read = ReadColourSetFile(Write("my beads.txt", "#102030 Navy\n").string());
    ASSERT_TRUE(read.set) << read.error;
    EXPECT_EQ(read.set->name, "my beads");
    EXPECT_EQ(read.set->colours, (std::vector<NamedColour>{{RGB(16, 32, 48), "Navy"}}));
}

// The message starts with the full path the caller passed, not with the bare file name, and goes
// on with the line number as in the parser's own messages.
TEST_F(ColourSetFile, MessagesNameThePathAsGiven) {
    const std::string path = Write("bad.gpl", "GIMP Palette\n1 2 300\n").string();
    EXPECT_EQ(ReadColourSetFile(path).error,
              path + ", line 2: the colour 1 2 300 is out of range; R, G and B are each 0 to 255.");
}

// Two kinds of failure with different wording: a path that cannot be opened carries the system's
// reason, while a folder is turned away for what it is.
TEST_F(ColourSetFile, AMissingFileOrAFolderIsRefused) {
    const std::string missing = (folder_ / "missing.gpl").string();
    EXPECT_EQ(ReadColourSetFile(missing).error,
              missing + ": the colour set cannot be read: No such file or directory.");
    EXPECT_EQ(ReadColourSetFile(folder_.string()).error,
              folder_.string() + ": the colour set is not a regular file.");
}

TEST_F(ColourSetFile, APipeIsRefusedWithoutWaiting) {
    // Opening a pipe for reading normally waits until somebody opens it for writing, and nobody
    // does here. The reader must therefore find out what the path is without such a wait.
    const std::filesystem::path fifo = folder_ / "pipe.gpl";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Stays alive until the end of the test and so spans the read below.
    const fixtures::TimeLimit limit(std::chrono::seconds(5), "reading a colour set from a pipe");
    EXPECT_EQ(ReadColourSetFile(fifo.string()).error,
              fifo.string() + ": the colour set is not a regular file.");
}

} // namespace
} // namespace quilvane
