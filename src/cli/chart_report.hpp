#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "chart/chart_boards.hpp"
#include "cli/chart_options.hpp"
#include "conversion/conversion.hpp"

namespace quilvane {

// What a picture's framing did, for the reports: "cropped 1800 x 1800, rotated 90" and the JSON
// member ",\"framing\":{...}". Both empty when nothing was framed.
struct FramingReport {
    std::string words;
    std::string json;
};
FramingReport ReportFraming(const Framing& framing, const CropRect& crop, int shownWidth, int shownHeight);

// Converts by the chosen method. Speckly with bestOf > 1 runs that many times and keeps the run
// whose error for the chosen palette (or, with none chosen, for its own most accurate one) is lowest;
// the first of equal runs is kept.
Conversion RunChartConversion(const SourceImage& source, const PaletteTable& palettes,
                              ConversionMethod method, int bestOf, std::optional<int> palette,
                              RandomSource& random);

// The palette to write: the one asked for, else the first of the ranking.
int ChosenPalette(const Conversion& conversion, std::optional<int> palette);

struct PaletteRow {
    int palette = 0;
    double error = 0;
    int coloursUsed = 0; // distinct colour numbers in that palette's result
    int rank = 0;        // 1 or 2 for the two most accurate, else 0
};

// All 16 palettes, smallest error first, ties by palette number, so the first two rows are the ranking's.
std::vector<PaletteRow> RankedRows(const Conversion& conversion);

// The chart files written for one picture: one PDF of `sheets` pages, or one PNG per sheet.
struct ChartWritten {
    int sheets = 0;
    std::vector<std::string> files;
    bool mirrored = false;
    int overlap = 0;
    BoardSize board{};                // none unless asked
    std::vector<BoardCount> boards{}; // the cells of each colour on each board, as the chart lies
    ChartMarks marks = ChartMarks::Numbers;
};

// "  chart: 2 sheets written: a-1.png, a-2.png" and a line end, as the tables end; " (mirrored)"
// before the line end for a mirrored chart, " (overlap 2)" or " (mirrored, overlap 2)" with an
// overlap, " (symbols)" or " (mirrored, symbols and numbers)" for cells marked other than by number alone;
// with boards, a line "  boards of 29 x 29 pegs: 4" and one line per board.
std::string ChartWrittenLine(const ChartWritten& chart);
// ",\"chart\":{\"sheets\":2,\"files\":[...]}", as the JSON objects end, with "mirrored":true,
// "overlap":N, "marks":"symbols" and "board" with "boards" after the files when they were used.
std::string ChartWrittenJson(const ChartWritten& chart);

// With --tidy-isolated, changes each isolated cell of `design` to its neighbours' most common colour and
// gives the number changed; otherwise leaves it alone and gives nothing.
std::optional<int> TidyWhenAsked(const ChartToolOptions& options, ColourGrid& design);
// "  isolated cells: 12" (after a tidy "  isolated cells: 3, 40 tidied") and a line end.
std::string IsolatedLine(const ColourGrid& design, std::optional<int> tidied);
// ",\"isolated\":12" (after a tidy ",\"isolated\":3,\"tidied\":40").
std::string IsolatedJson(const ColourGrid& design, std::optional<int> tidied);

// The picture's name, the seed its speckly runs started from (when there is one), the rows, the
// isolated cells of the chosen palette's design (`tidied` of them changed before), and with a chart a last
// line "  chart: 2 sheets written: a-1.png, a-2.png".
std::string FormatTable(const std::string& picture, const Conversion& conversion, int chosen,
                        std::optional<std::uint32_t> seed = std::nullopt,
                        const std::optional<ChartWritten>& chart = std::nullopt,
                        std::optional<int> tidied = std::nullopt, const FramingReport& framing = {},
                        const std::optional<PackRule>& packs = std::nullopt);

// One line of JSON for one picture, with the 32 x 32 colour numbers of the chosen palette and its
// "isolated" cells (and "tidied" after a tidy); "seed" is null when no random value was drawn; with a
// chart "chart": {"sheets": n, "files": [...]}.
std::string FormatJson(const std::string& picture, ConversionMethod method, const Conversion& conversion,
                       int chosen, std::optional<std::uint32_t> seed = std::nullopt,
                       const std::optional<ChartWritten>& chart = std::nullopt,
                       std::optional<int> tidied = std::nullopt, const FramingReport& framing = {},
                       const std::optional<PackRule>& packs = std::nullopt);

// "  packs of 1000 beads, 10 % spare" and a line end, as the tables head their packs column.
std::string PacksHeading(const PackRule& rule);
// ",\"pack\":1000,\"spare\":10", as the JSON objects say the rule the packs were counted by.
std::string PackRuleJson(const PackRule& rule);

// One number printf-formatted, e.g. Number("%.17g", error).
std::string Number(const char* format, double value);

// The design as JSON: 32 rows, top first, of 32 colour numbers, left first.
std::string DesignJson(const ColourGrid& design);

// The text as well-formed UTF-8: each ill-formed sequence (its longest start that could still have
// become a character, or one stray byte) becomes U+FFFD; well-formed text comes back as it was.
std::string ValidUtf8(std::string_view text);

// A JSON string of the text made valid UTF-8.
std::string JsonQuote(const std::string& text);

} // namespace quilvane
