/*
 * Checks the text and JSON reports of a conversion by looking for exact pieces of their output,
 * then the runs that produce conversions. A fixture gives these tests one gradient picture and the
 * built-in palettes; a test converts the gradient, formats the result and compares it with figures
 * taken from the conversion itself. Several optional parts are checked by formatting once without
 * them and expecting the same text plus the addition. A separate table of byte strings covers the
 * repair of ill-formed UTF-8, and one report test expects the same repair inside JSON.
 */
#include "cli/chart_report.hpp"

#include <array>
#include <cstdint>
#include <cstdio>

#include <gtest/gtest.h>

#include "scripted_random.hpp"

namespace quilvane {
namespace {

class ChartReport : public ::testing::Test {
protected:
    void SetUp() override {
        FillBuiltInPalettes(palettes);
        for (int y = 0; y < kGridSide; ++y) {
            for (int x = 0; x < kGridSide; ++x) {
                // Red rises with the column and green with the row while blue stays put, so pixel
                // (3, 2) becomes (24, 16, 128).
                source.SetPixel(x, y, RGB(8 * x, 8 * y, 128));
            }
        }
    }
    PaletteTable palettes;
    SourceImage source;
};

// The first two rows are matched to the ranking by palette number; the other fourteen need only an
// error no lower than the row before, so equal errors may stand in either order.
TEST_F(ChartReport, RowsFollowTheRankingThenRisingError) {
    const Conversion conversion = ConvertClosest(source, palettes);
    const Ranking ranking = RankPalettes(conversion.PaletteError);
    const std::vector<PaletteRow> rows = RankedRows(conversion);
    ASSERT_EQ(rows.size(), 16u);
    EXPECT_EQ(rows[0].palette, ranking.first);
    EXPECT_EQ(rows[0].rank, 1);
    EXPECT_EQ(rows[1].palette, ranking.second);
    EXPECT_EQ(rows[1].rank, 2);
    for (std::size_t i = 1; i < rows.size(); ++i) {
        EXPECT_LE(rows[i - 1].error, rows[i].error);
    }
    for (const PaletteRow& row : rows) {
        // Palette numbers start at 1 but PaletteError is indexed from 0: palette 16 reads element
        // 15.
        EXPECT_EQ(row.error, conversion.PaletteError[row.palette - 1]);
        EXPECT_GE(row.coloursUsed, 1);
        EXPECT_LE(row.coloursUsed, 15);
    }
}

TEST_F(ChartReport, TableAndJsonCarryTheCoreFigures) {
    const Conversion conversion = ConvertClosest(source, palettes);
    const int chosen = ChosenPalette(conversion, std::nullopt);
    EXPECT_EQ(chosen, RankPalettes(conversion.PaletteError).first);
    const std::string table = FormatTable("pic.jpg", conversion, chosen);
    EXPECT_EQ(table.rfind("pic.jpg\n", 0), 0u);
    EXPECT_NE(table.find("best  (chosen)"), std::string::npos);
    // Palette 5 is passed whatever the ranking says, so the JSON must follow its argument. The
    // quotes in the name must come out escaped, or they would end the string early.
    const std::string json = FormatJson("a \"quoted\" name.jpg", ConversionMethod::Closest, conversion, 5);
    EXPECT_NE(json.find("\"picture\":\"a \\\"quoted\\\" name.jpg\""), std::string::npos);
    EXPECT_NE(json.find("\"chosen_palette\":5"), std::string::npos);
    // Row, column and palette all count from 1, so this is the top left cell, expected as the
    // first number of the first inner array.
    EXPECT_NE(json.find("\"design\":[[" + std::to_string(conversion.results(1, 1, 5)) + ","),
              std::string::npos);
    EXPECT_EQ(json.find('\n'), std::string::npos);
    EXPECT_EQ(json.find("\"chart\""), std::string::npos);

    // With a chart, both say how many sheets were written and where.
    const ChartWritten chart{2, {"a-1.png", "a-2.png"}};
    const std::string withChart = FormatTable("pic.jpg", conversion, chosen, std::nullopt, chart);
    EXPECT_EQ(withChart, table + "  chart: 2 sheets written: a-1.png, a-2.png\n");
    EXPECT_EQ(FormatTable("pic.jpg", conversion, chosen, std::nullopt, ChartWritten{1, {"a.pdf"}}),
              table + "  chart: 1 sheet written: a.pdf\n");
    const std::string jsonWithChart =
        FormatJson("a \"quoted\" name.jpg", ConversionMethod::Closest, conversion, 5, std::nullopt, chart);
    // Dropping the last character takes off the closing brace, so the chart must come last in the
    // object and leave everything before it unchanged.
    EXPECT_EQ(jsonWithChart, json.substr(0, json.size() - 1) +
                                 ",\"chart\":{\"sheets\":2,\"files\":[\"a-1.png\",\"a-2.png\"]}}");

    // A mirrored chart says so in both.
    const ChartWritten mirrored{2, {"a-1.png", "a-2.png"}, true};
    EXPECT_EQ(FormatTable("pic.jpg", conversion, chosen, std::nullopt, mirrored),
              table + "  chart: 2 sheets written: a-1.png, a-2.png (mirrored)\n");
    EXPECT_NE(FormatJson("p.jpg", ConversionMethod::Closest, conversion, 5, std::nullopt, mirrored)
                  .find(",\"chart\":{\"sheets\":2,\"files\":[\"a-1.png\",\"a-2.png\"],\"mirrored\":true}}"),
              std::string::npos);

    // Marks other than numbers are named after the files, mirrored or not.
    ChartWritten symbols{1, {"a.pdf"}};
    symbols.marks = ChartMarks::Symbols;
    EXPECT_EQ(FormatTable("pic.jpg", conversion, chosen, std::nullopt, symbols),
              table + "  chart: 1 sheet written: a.pdf (symbols)\n");
    EXPECT_NE(FormatJson("p.jpg", ConversionMethod::Closest, conversion, 5, std::nullopt, symbols)
                  .find(",\"chart\":{\"sheets\":1,\"files\":[\"a.pdf\"],\"marks\":\"symbols\"}}"),
              std::string::npos);
    ChartWritten both{2, {"a-1.png", "a-2.png"}, true};
    both.marks = ChartMarks::Both;
    EXPECT_EQ(FormatTable("pic.jpg", conversion, chosen, std::nullopt, both),
              table + "  chart: 2 sheets written: a-1.png, a-2.png (mirrored, symbols and numbers)\n");
    EXPECT_NE(FormatJson("p.jpg", ConversionMethod::Closest, conversion, 5, std::nullopt, both)
                  .find("],\"mirrored\":true,\"marks\":\"both\"}}"),
              std::string::npos);

    // Every feature used at once is named in both, each as it is said alone.
    ChartWritten all{3, {"a-1.png", "a-2.png", "a-3.png"}, true};
    all.marks = ChartMarks::Both;
    all.overlap = 2;
    all.board = BoardSize{29, 29};
    // Every cell passed here is zero, yet the table must still report 4 boards: a side too long
    // for one board of 29 needs 2 across and 2 down.
    all.boards = CountBoards(all.board, std::array<std::uint8_t, kGridCells>{});
    const std::string allTable = FormatTable("pic.jpg", conversion, chosen, std::nullopt, all);
    EXPECT_NE(
        allTable.find("a-3.png (mirrored, overlap 2, symbols and numbers)\n  boards of 29 x 29 pegs: 4\n"),
        std::string::npos)
        << allTable;
    const std::string allJson =
        FormatJson("p.jpg", ConversionMethod::Closest, conversion, 5, std::nullopt, all);
    for (const char* part : {"\"mirrored\":true", "\"overlap\":2", "\"marks\":\"both\"",
                             "\"board\":{\"columns\":29,\"rows\":29}", "\"boards\":["}) {
        EXPECT_NE(allJson.find(part), std::string::npos) << part << " in " << allJson;
    }
}

// Cells are counted straight from the design and the packs worked out again here, so the report is
// checked against figures it did not supply. Colours without cells must be listed too, with 0
// packs.
TEST_F(ChartReport, PacksListEachColourOfTheChosenDesign) {
    const Conversion conversion = ConvertClosest(source, palettes);
    // Palette 7, not the first: the figures must follow the chosen design.
    const int chosen = 7;
    const ColourGrid& design = conversion.results.Palette(chosen);
    std::vector<int> cells(kColoursPerPalette + 1, 0);
    for (std::uint8_t c : design.Cells()) {
        ++cells[c];
    }
    // The second figure is in hundredths of a percent: 250 is reported as 2.5.
    const PackRule rule{50, 250};
    const std::string plain = FormatTable("pic.jpg", conversion, chosen);
    const std::string table =
        FormatTable("pic.jpg", conversion, chosen, std::nullopt, std::nullopt, std::nullopt, {}, rule);
    EXPECT_NE(table.find("  packs of 50 beads, 2.5 % spare\n  colour   cells  packs\n"), std::string::npos);
    const std::string json = FormatJson("pic.jpg", ConversionMethod::Closest, conversion, chosen,
                                        std::nullopt, std::nullopt, std::nullopt, {}, rule);
    EXPECT_NE(json.find(",\"pack\":50,\"spare\":2.5,\"colours\":[{\"number\":1,"), std::string::npos);
    for (int k = 1; k <= kColoursPerPalette; ++k) {
        const int n = cells[static_cast<std::size_t>(k)];
        // Rounds up in whole numbers. A cell counts as 1025 thousandths of a bead, spare included,
        // and adding one less than a full pack lifts any remainder to the next pack: 48 cells give
        // (49200 + 49999) / 50000 = 1, and 49 give (50225 + 49999) / 50000 = 2.
        const std::int64_t packs = n == 0 ? 0 : (n * 1025 + 50 * 1000 - 1) / (50 * 1000);
        char line[64];
        std::snprintf(line, sizeof line, "  %6d  %6d  %5lld\n", k, n, static_cast<long long>(packs));
        EXPECT_NE(table.find(line), std::string::npos) << line;
        EXPECT_NE(json.find("{\"number\":" + std::to_string(k) + ",\"cells\":" + std::to_string(n) +
                            ",\"packs\":" + std::to_string(packs) + "}"),
                  std::string::npos)
            << k;
    }
    // Without a pack rule the reports are as they always were.
    EXPECT_EQ(plain.find("packs"), std::string::npos);
    EXPECT_EQ(FormatJson("pic.jpg", ConversionMethod::Closest, conversion, chosen).find("packs"),
              std::string::npos);
}

TEST_F(ChartReport, TheSeedIsReportedWhenThereIsOne) {
    const Conversion conversion = ConvertClosest(source, palettes);
    // 4294967295 is the largest 32-bit unsigned value, so a seed passed through a signed 32-bit
    // type would show here. Without a seed the key stays, holding null.
    EXPECT_NE(FormatJson("p.jpg", ConversionMethod::Speckly, conversion, 1, 4294967295u)
                  .find(",\"seed\":4294967295,"),
              std::string::npos);
    EXPECT_NE(FormatJson("p.jpg", ConversionMethod::Closest, conversion, 1).find(",\"seed\":null,"),
              std::string::npos);
    EXPECT_EQ(FormatTable("p.jpg", conversion, 1, 42u).rfind("p.jpg\n  seed 42\n  palette", 0), 0u);
}

struct Utf8Case {
    const char* name;
    std::string text;
    std::string expected;
};

// GoogleTest finds this by argument type and prints the short name in place of the raw bytes of
// the struct.
void PrintTo(const Utf8Case& c, std::ostream* os) {
    *os << c.name;
}

class ValidUtf8Text : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(ValidUtf8Text, ReplacesEachIllFormedSequenceOnce) {
    EXPECT_EQ(ValidUtf8(GetParam().text), GetParam().expected);
}

const std::string kFFFD = "\xEF\xBF\xBD";

// A sequence that starts well and breaks off gives one mark for all its bytes, as F0 9F 8E does at
// the end, and the byte after the break is read anew, so the x after E2 82 survives. A second byte
// outside the range its lead allows is no part of the sequence: E0 needs A0 to BF next, so E0 80
// AF gives three marks. ED A0 (surrogates) and F4 90 (past U+10FFFF) break the same way.
INSTANTIATE_TEST_SUITE_P(
    Table, ValidUtf8Text,
    ::testing::Values(Utf8Case{"ascii", "photo 1.jpg", "photo 1.jpg"},
                      Utf8Case{"two_three_four_bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\xA8",
                               "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\xA8"},
                      Utf8Case{"latin1_byte", "caf\xE9.jpg", "caf" + kFFFD + ".jpg"},
                      Utf8Case{"stray_continuation", "a\x80z", "a" + kFFFD + "z"},
                      Utf8Case{"cut_short_at_end", "a\xF0\x9F\x8E", "a" + kFFFD},
                      Utf8Case{"cut_short_before_ascii", "\xE2\x82x", kFFFD + "x"},
                      Utf8Case{"overlong", "\xC0\xAF", kFFFD + kFFFD},
                      Utf8Case{"overlong_three", "\xE0\x80\xAF", kFFFD + kFFFD + kFFFD},
                      Utf8Case{"surrogate", "\xED\xA0\x80", kFFFD + kFFFD + kFFFD},
                      Utf8Case{"past_10FFFF", "\xF4\x90\x80\x80", kFFFD + kFFFD + kFFFD + kFFFD},
                      Utf8Case{"largest", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},
                      Utf8Case{"ff_byte", "\xFF", kFFFD}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChartReport, JsonOfANameThatIsNotUtf8IsValidUtf8) {
    const Conversion conversion = ConvertClosest(source, palettes);
    // E9 opens a three-byte sequence that 01 cannot continue, so it becomes one U+FFFD; 01 itself
    // is valid UTF-8 and must be escaped for JSON instead.
    const std::string json = FormatJson("caf\xE9\x01.jpg", ConversionMethod::Closest, conversion, 1);
    EXPECT_NE(json.find("\"picture\":\"caf" + kFFFD + "\\u0001.jpg\""), std::string::npos);
    // ValidUtf8 leaves well-formed text alone, so getting the same text back shows that nothing
    // needed repair.
    EXPECT_EQ(ValidUtf8(json), json);
}

// Both generators start from 42, so the first of the twenty runs repeats the single run and the
// best can only equal or beat it. This is checked for palette 3, the one passed in, whose error is
// element 2.
TEST_F(ChartReport, BestOfIsNeverWorseThanItsFirstRun) {
    ClockSeededRandom once(42);
    const Conversion first = RunChartConversion(source, palettes, ConversionMethod::Speckly, 1, 3, once);
    ClockSeededRandom many(42);
    const Conversion best = RunChartConversion(source, palettes, ConversionMethod::Speckly, 20, 3, many);
    EXPECT_LE(best.PaletteError[2], first.PaletteError[2]);
}

TEST_F(ChartReport, SameSeedSameResultOtherSeedOtherResult) {
    // Each run gets a generator of its own: drawing moves a generator on, so a shared one would
    // start the second run at another point.
    ClockSeededRandom a(7), b(7), c(8);
    const Conversion x = RunChartConversion(source, palettes, ConversionMethod::Speckly, 1, std::nullopt, a);
    const Conversion y = RunChartConversion(source, palettes, ConversionMethod::Speckly, 1, std::nullopt, b);
    const Conversion z = RunChartConversion(source, palettes, ConversionMethod::Speckly, 1, std::nullopt, c);
    EXPECT_EQ(x.results, y.results);
    EXPECT_NE(x.results, z.results);
}

} // namespace
} // namespace quilvane
