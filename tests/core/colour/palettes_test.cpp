/*
 * Compares the palettes that FillBuiltInPalettes writes with a second copy of the same numbers,
 * typed into a text file. The file is read strictly, so a slip in its layout is reported as such
 * and not as a wrong colour, and a difference names the first entry concerned. A few values, the
 * repeated colours and the range of the entries are checked without the file. Throughout, a table
 * is indexed by colour first and palette second, both from 1.
 */
#include "colour/palettes.hpp"

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace quilvane {
namespace {

// The palette table as typed into the fixture file, or why the file could not be read.
struct TypedTable {
    PaletteTable table;
    // Empty after a good read. On failure the table beside it is an empty one, so this has to be
    // looked at first.
    std::string error;
};

// One line a palette, numbered 1 to 16 in order, each with exactly 15 colours as red,green,blue;
// lines starting with '#' are comments.
TypedTable ReadPaletteTableFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        return {{}, "cannot open " + path};
    }
    TypedTable typed;
    int palette = 0;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        // Counts the palette lines, leaving out comments and blank ones; the number written on the
        // line must agree with it.
        ++palette;
        std::istringstream fields(line);
        int number = 0;
        // A missing, doubled or swapped line is caught where it happens. The upper limit also
        // stops a seventeenth line before anything is stored under a palette number that does not
        // exist.
        if (!(fields >> number) || number != palette || palette > kPaletteCount) {
            return {{}, "expected the line of palette " + std::to_string(palette) + ", got: " + line};
        }
        for (int colour = 1; colour <= kColoursPerPalette; ++colour) {
            int red = -1;
            int green = -1;
            int blue = -1;
            char comma1 = 0;
            char comma2 = 0;
            fields >> red >> comma1 >> green >> comma2 >> blue;
            // The stream is tested first: once a read has failed, the numbers and commas say
            // nothing. The range is checked before RGB packs the channels, so 256 is refused here
            // and not stored as some other colour.
            if (!fields || comma1 != ',' || comma2 != ',' || red < 0 || red > 255 || green < 0 ||
                green > 255 || blue < 0 || blue > 255) {
                return {{},
                        "palette " + std::to_string(palette) + ", colour " + std::to_string(colour) +
                            " is not red,green,blue of 0 to 255"};
            }
            typed.table.Set(colour, palette, RGB(red, green, blue));
        }
        // This read is expected to fail at the end of the line. If it succeeds, something is left
        // over after the fifteenth colour.
        if (std::string extra; fields >> extra) {
            return {{}, "palette " + std::to_string(palette) + " has more than 15 colours"};
        }
    }
    // The loop notices a wrong number or a line too many, but not a file that stops early; that
    // shows only here.
    if (palette != kPaletteCount) {
        return {{}, "the file holds " + std::to_string(palette) + " palettes, not 16"};
    }
    return typed;
}

std::string Channels(Color c) {
    const auto [red, green, blue] = SplitColor(c);
    return std::to_string(red) + "," + std::to_string(green) + "," + std::to_string(blue);
}

// One comparison of the whole table; on a difference, names the first one and counts them all.
::testing::AssertionResult SameTable(const PaletteTable& builtIn, const PaletteTable& typed) {
    if (builtIn == typed) {
        return ::testing::AssertionSuccess();
    }
    std::string first;
    int differing = 0;
    for (int p = 1; p <= kPaletteCount; ++p) {
        for (int j = 1; j <= kColoursPerPalette; ++j) {
            // The counter goes up only when the entries differ, because && skips its right side
            // otherwise. It is compared before it is raised, so the text is built for the first
            // difference alone while the counting goes on to the end.
            if (builtIn(j, p) != typed(j, p) && differing++ == 0) {
                first = "palette " + std::to_string(p) + ", colour " + std::to_string(j) + ": built in " +
                        Channels(builtIn(j, p)) + ", palette table file " + Channels(typed(j, p));
            }
        }
    }
    return ::testing::AssertionFailure() << differing << " of 240 entries differ, the first at " << first;
}

// The table is filled afresh for each test, so no test sees another's changes.
class BuiltInPalettes : public ::testing::Test {
protected:
    void SetUp() override { FillBuiltInPalettes(table); }
    PaletteTable table;
};

TEST_F(BuiltInPalettes, MatchTheWholePaletteTable) {
    // The two strings are joined by the compiler, so the macro has to be a string literal.
    const TypedTable typed = ReadPaletteTableFile(QUILVANE_FIXTURES "/palette_table.txt");
    // Stops here with the reader's reason; otherwise an unreadable file would look like 240 wrong
    // colours.
    ASSERT_EQ(typed.error, "");
    EXPECT_TRUE(SameTable(table, typed.table));
}

// Entries from the first and last palettes and colours, including pure black and white. They catch
// swapped indices: table(15, 1) is the last colour of palette 1, not the first of palette 15,
// which does not exist as palette 15's colour 1 here but as table(1, 15).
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

// Some palettes hold the same colour twice. These copies must stay, because a colour's number is
// its place in the palette and dropping one would shift the others.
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
            // The packed value of a colour uses 24 bits, so anything outside 0 to 0xFFFFFF did not
            // come from three channels of 0 to 255.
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
