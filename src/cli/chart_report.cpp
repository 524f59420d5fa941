/*
 * Turns the outcome of a conversion into the text table or the JSON object that a run reports, and
 * holds the steps that settle that outcome. RunChartConversion produces results and errors for the
 * palettes, ChosenPalette settles which one counts, and TidyWhenAsked may then alter that design
 * in place. FormatTable and FormatJson read the finished conversion, so tidying has to come before
 * them if their designs and counts are to show it. Both build on the same RankedRows, cell counts
 * and isolated-cell count, and append optional pieces for framing, packs and the written chart.
 * Text from outside, such as file names, goes through ValidUtf8 or JsonQuote on its way out.
 */
#include "cli/chart_report.hpp"

#include <algorithm>
#include <bitset>
#include <cstdio>

#include "chart/shopping.hpp"
#include "design/design_edits.hpp"

namespace quilvane {

namespace {
// Cells of each colour number, at that number.
std::vector<int> CellsPerNumber(const ColourGrid& grid) {
    // One slot more than there are colours, so a colour number is its own index and slot 0 takes
    // any cells holding 0. The pack lists start at 1 and leave that slot out.
    std::vector<int> cells(kColoursPerPalette + 1, 0);
    for (std::uint8_t c : grid.Cells()) {
        // Guards the index: a cell value beyond the palette's colours is left out of the counts
        // instead of writing past the vector.
        if (c < cells.size()) {
            ++cells[c];
        }
    }
    return cells;
}

// Counts distinct cell values by setting one bit for each. Values must be below 16, as bitset::set
// throws std::out_of_range otherwise; a cell holding 0 would count as a colour too.
int ColoursUsed(const ColourGrid& grid) {
    std::bitset<16> seen;
    for (std::uint8_t c : grid.Cells()) {
        seen.set(c);
    }
    return static_cast<int>(seen.count());
}
} // namespace

// The format must take exactly one double. The buffer has ample room for "%.17g", which needs at
// most 24 characters; longer output would be cut at 63.
std::string Number(const char* format, double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

// With no framing both texts stay empty, which is how FormatTable knows to leave out its line and
// why FormatJson can append the JSON part without a test.
FramingReport ReportFraming(const Framing& framing, const CropRect& crop, int shownWidth, int shownHeight) {
    if (framing.IsNone()) {
        return {};
    }
    FramingReport report;
    // An uncropped picture is described without a rectangle, while the JSON below gives the crop's
    // numbers in either case.
    report.words =
        DescribeFraming(framing, framing.crop == CropKind::Whole ? std::nullopt : std::optional(crop));
    auto n = [](int v) { return std::to_string(v); };
    const Adjustments& a = framing.adjustments;
    // Starts with a comma because FormatJson puts it behind members already written; it cannot
    // stand first in an object.
    report.json = ",\"framing\":{\"shown\":[" + n(shownWidth) + "," + n(shownHeight) + "],\"crop\":[" +
                  n(crop.x) + "," + n(crop.y) + "," + n(crop.width) + "," + n(crop.height) +
                  "],\"rotate\":" + n(framing.turn) +
                  ",\"flip_horizontal\":" + (framing.flipHorizontal ? "true" : "false") +
                  ",\"flip_vertical\":" + (framing.flipVertical ? "true" : "false") +
                  ",\"brightness\":" + n(a.brightness) + ",\"contrast\":" + n(a.contrast) +
                  ",\"saturation\":" + n(a.saturation) + ",\"described\":" + JsonQuote(report.words) + "}";
    return report;
}

// Only the speckly method uses bestOf, palette and random; the other two return before touching
// them. At least one speckly run is made, even when bestOf is below 1.
Conversion RunChartConversion(const SourceImage& source, const PaletteTable& palettes,
                              ConversionMethod method, int bestOf, std::optional<int> palette,
                              RandomSource& random) {
    if (method == ConversionMethod::Closest) {
        return ConvertClosest(source, palettes);
    }
    if (method == ConversionMethod::Diffusion) {
        return ConvertDiffusion(source, palettes);
    }
    // Runs are compared by the error of the palette that will be used. With palette 3 asked for,
    // that is PaletteError[2] of each run; with none asked for, each run is judged by its own
    // first-ranked palette, so two runs may be compared on different palettes.
    auto score = [&](const Conversion& c) { return c.PaletteError[ChosenPalette(c, palette) - 1]; };
    Conversion best = ConvertSpeckly(source, palettes, random);
    for (int run = 2; run <= bestOf; ++run) {
        // Each run carries on with the same random source, so the outcome depends on its starting
        // state and on the number of runs. Restarting it here would only repeat the first result.
        Conversion next = ConvertSpeckly(source, palettes, random);
        // Strictly smaller, so on a tie the earlier run is kept.
        if (score(next) < score(best)) {
            best = next; // a plain copy: the results are fixed-size arrays
        }
    }
    return best;
}

// Palette numbers start at 1. A number asked for is passed on unchecked, and callers index
// PaletteError with it less one, so it must already be in 1..kPaletteCount.
int ChosenPalette(const Conversion& conversion, std::optional<int> palette) {
    return palette ? *palette : RankPalettes(conversion.PaletteError).first;
}

// The rank is attached before sorting and comes from RankPalettes: 1 for the first, 2 for the
// second, 0 for the others. It therefore stays with its palette wherever the row ends up.
std::vector<PaletteRow> RankedRows(const Conversion& conversion) {
    const Ranking ranking = RankPalettes(conversion.PaletteError);
    std::vector<PaletteRow> rows;
    for (int p = 1; p <= kPaletteCount; ++p) {
        rows.push_back({p, conversion.PaletteError[p - 1], ColoursUsed(conversion.results.Palette(p)),
                        p == ranking.first ? 1 : (p == ranking.second ? 2 : 0)});
    }
    // Stable on strict "smaller error", so equal errors keep palette order, as the ranking does.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const PaletteRow& a, const PaletteRow& b) { return a.error < b.error; });
    return rows;
}

// Empty means tidying was not asked for, while 0 means it was asked for and found nothing to
// change; the reports leave the figure out in the first case and print "0 tidied" in the second.
// Only the grid is altered, so palette errors remain those of the conversion.
std::optional<int> TidyWhenAsked(const ChartToolOptions& options, ColourGrid& design) {
    if (!options.tidyIsolated) {
        return std::nullopt;
    }
    const CellChanges changes = TidyIsolated(design);
    ApplyAfter(design, changes);
    return static_cast<int>(changes.size());
}

// Counts the design as it is handed in, so after tidying the first figure is what remained, not
// what was there before: "isolated cells: 3, 5 tidied" means 3 are left.
std::string IsolatedLine(const ColourGrid& design, std::optional<int> tidied) {
    std::string out = "  isolated cells: " + std::to_string(CountIsolated(design));
    if (tidied) {
        out += ", " + std::to_string(*tidied) + " tidied";
    }
    return out + "\n";
}

std::string IsolatedJson(const ColourGrid& design, std::optional<int> tidied) {
    std::string out = ",\"isolated\":" + std::to_string(CountIsolated(design));
    if (tidied) {
        out += ",\"tidied\":" + std::to_string(*tidied);
    }
    return out;
}

// The parts that are empty leave no line behind. The chosen number picks the grid for the pack and
// isolated-cell counts, whereas the ranking covers all the palettes.
std::string FormatTable(const std::string& picture, const Conversion& conversion, int chosen,
                        std::optional<std::uint32_t> seed, const std::optional<ChartWritten>& chart,
                        std::optional<int> tidied, const FramingReport& framing,
                        const std::optional<PackRule>& packs) {
    std::string out = ValidUtf8(picture) + "\n";
    if (!framing.words.empty()) {
        out += "  framed: " + framing.words + "\n";
    }
    if (seed) {
        out += "  seed " + std::to_string(*seed) + "\n";
    }
    out += "  palette       error  colours\n";
    for (const PaletteRow& row : RankedRows(conversion)) {
        char line[128];
        // The widths 7, 10 and 7 match the heading above and must change with it. Rank and choice
        // are marked independently, so one row can end in "best  (chosen)" or the choice can stand
        // on an unranked row.
        std::snprintf(line, sizeof line, "  %7d  %10.2f  %7d%s%s\n", row.palette, row.error, row.coloursUsed,
                      row.rank == 1 ? "  best" : (row.rank == 2 ? "  second" : ""),
                      row.palette == chosen ? "  (chosen)" : "");
        out += line;
    }
    if (packs) {
        const std::vector<int> cells = CellsPerNumber(conversion.results.Palette(chosen));
        out += PacksHeading(*packs) + "  colour   cells  packs\n";
        // Lists every colour number, including those with no cells, so the table has the same
        // number of rows for any design.
        for (int k = 1; k <= kColoursPerPalette; ++k) {
            char line[64];
            std::snprintf(line, sizeof line, "  %6d  %6d  %5lld\n", k, cells[static_cast<std::size_t>(k)],
                          static_cast<long long>(PacksFor(cells[static_cast<std::size_t>(k)], *packs)));
            out += line;
        }
    }
    out += IsolatedLine(conversion.results.Palette(chosen), tidied);
    return chart ? out + ChartWrittenLine(*chart) : out;
}

std::string PacksHeading(const PackRule& rule) {
    return "  packs of " + std::to_string(rule.perPack) + (rule.perPack == 1 ? " bead, " : " beads, ") +
           SpareText(rule.spareHundredths) + " % spare\n";
}

// The spare is written without quotes, so SpareText has to yield text that reads as a JSON number.
std::string PackRuleJson(const PackRule& rule) {
    return ",\"pack\":" + std::to_string(rule.perPack) + ",\"spare\":" + SpareText(rule.spareHundredths);
}

// Builds one line for the sheets and files, then one for the boards and one per board if boards
// are used. File names are only made valid UTF-8 here, not quoted.
std::string ChartWrittenLine(const ChartWritten& chart) {
    std::string out =
        "  chart: " + std::to_string(chart.sheets) + (chart.sheets == 1 ? " sheet" : " sheets") + " written:";
    for (std::size_t i = 0; i < chart.files.size(); ++i) {
        out += (i == 0 ? " " : ", ") + ValidUtf8(chart.files[i]);
    }
    // Each said only when used, so the line of a plain chart stays as it was.
    std::vector<std::string> used;
    if (chart.mirrored) {
        used.emplace_back("mirrored");
    }
    if (chart.overlap > 0) {
        used.push_back("overlap " + std::to_string(chart.overlap));
    }
    if (chart.marks == ChartMarks::Symbols) {
        used.emplace_back("symbols");
    } else if (chart.marks == ChartMarks::Both) {
        used.emplace_back("symbols and numbers");
    }
    // The first entry opens the bracket and later ones add a comma, so overlap 2 with symbols
    // gives " (overlap 2, symbols)" and an empty list gives nothing.
    for (std::size_t i = 0; i < used.size(); ++i) {
        out += i == 0 ? " (" : ", ";
        out += used[i];
    }
    if (!used.empty()) {
        out += ')';
    }
    out += "\n";
    if (chart.board.Used()) {
        out += "  boards of ";
        out += BoardSizeText(chart.board);
        out += ": ";
        out += std::to_string(chart.boards.size());
        out += "\n";
        for (const BoardCount& board : chart.boards) {
            out += "    ";
            out += board.board.name;
            out += " (";
            out += std::to_string(board.board.cells.Columns());
            out += " x ";
            out += std::to_string(board.board.cells.Rows());
            out += "): ";
            out += CellCountText(board.total);
            for (std::size_t i = 0; i < board.used.size(); ++i) {
                out += i == 0 ? "; colour " : ", colour ";
                out += std::to_string(board.used[i].colour);
                out += ": ";
                out += std::to_string(board.used[i].cells);
            }
            out += "\n";
        }
    }
    return out;
}

std::string ChartWrittenJson(const ChartWritten& chart) {
    // Leaves the files array open; the line that adds "mirrored" closes it in both of its
    // branches.
    std::string out = ",\"chart\":{\"sheets\":" + std::to_string(chart.sheets) + ",\"files\":[";
    for (std::size_t i = 0; i < chart.files.size(); ++i) {
        out += i == 0 ? "" : ",";
        out += JsonQuote(chart.files[i]);
    }
    // Each said only when used, so the object of a plain chart stays as it was.
    out += chart.mirrored ? "],\"mirrored\":true" : "]";
    if (chart.overlap > 0) {
        out += ",\"overlap\":";
        out += std::to_string(chart.overlap);
    }
    if (chart.marks != ChartMarks::Numbers) {
        out += ",\"marks\":\"";
        out += ChartMarksName(chart.marks);
        out += '"';
    }
    if (chart.board.Used()) {
        out += ",\"board\":{\"columns\":";
        out += std::to_string(chart.board.columns);
        out += ",\"rows\":";
        out += std::to_string(chart.board.rows);
        out += "},\"boards\":[";
        for (std::size_t b = 0; b < chart.boards.size(); ++b) {
            const BoardCount& board = chart.boards[b];
            const CellRange& cells = board.board.cells;
            // Each board's object is opened together with its separator, and the "]}" at the end
            // of the loop closes its colours array and then the object.
            out += b == 0 ? "{\"name\":" : ",{\"name\":";
            out += JsonQuote(board.board.name);
            out += ",\"rows\":[";
            out += std::to_string(cells.firstRow);
            out += ",";
            out += std::to_string(cells.lastRow);
            out += "],\"columns\":[";
            out += std::to_string(cells.firstColumn);
            out += ",";
            out += std::to_string(cells.lastColumn);
            out += "],\"cells\":";
            out += std::to_string(board.total);
            out += ",\"colours\":[";
            for (std::size_t i = 0; i < board.used.size(); ++i) {
                out += i == 0 ? "{\"number\":" : ",{\"number\":";
                out += std::to_string(board.used[i].colour);
                out += ",\"cells\":";
                out += std::to_string(board.used[i].cells);
                out += "}";
            }
            out += "]}";
        }
        out += "]";
    }
    return out + "}";
}

// The grid is read with rows and columns from 1, while the JSON arrays count from 0: design(1, 1)
// becomes element [0][0]. The outer array holds rows.
std::string DesignJson(const ColourGrid& design) {
    std::string out = "[";
    for (int r = 1; r <= kGridSide; ++r) {
        out += r == 1 ? "[" : ",[";
        for (int c = 1; c <= kGridSide; ++c) {
            // Appended in two steps: "," + std::string trips a false -Wrestrict in GCC 12 at -O3.
            out += c == 1 ? "" : ",";
            out += std::to_string(design(r, c));
        }
        out += "]";
    }
    return out + "]";
}

// Copies well-formed sequences unchanged and puts U+FFFD in place of each malformed stretch.
// Besides printing, JsonQuote relies on it, since JSON text has to be valid Unicode.
std::string ValidUtf8(std::string_view text) {
    constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        // Made unsigned first, because a plain char may be signed and bytes from 0x80 up would
        // then compare as negative.
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            out += static_cast<char>(lead);
            ++i;
            continue;
        }
        // The length of the sequence a lead byte starts and the range its second byte must be in;
        // the narrower ranges shut out overlong forms, surrogates and values past U+10FFFF.
        std::size_t length = 0;
        // A length still 0 after these tests marks a byte that cannot start a sequence: a stray
        // continuation byte, 0xC0, 0xC1 or anything above 0xF4.
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        }
        // Counts the lead and the continuation bytes that fit, stopping at the first that does not
        // or at the end of the text. Only the second byte has the narrowed range; later ones may
        // be 0x80 to 0xBF.
        std::size_t taken = 1;
        while (length != 0 && taken < length && i + taken < text.size()) {
            const auto next = static_cast<unsigned char>(text[i + taken]);
            if (next < (taken == 1 ? low : 0x80) || next > (taken == 1 ? high : 0xBF)) {
                break;
            }
            ++taken;
        }
        if (length != 0 && taken == length) {
            out.append(text.substr(i, length));
        } else {
            out.append(kReplacement);
        }
        // Skips only the bytes accepted, so the one that broke the sequence is looked at again as
        // a lead. E2 82 41 gives one U+FFFD for the first two bytes and then keeps the "A". As
        // taken is at least 1, the loop always advances.
        i += taken;
    }
    return out;
}

std::string JsonQuote(const std::string& text) {
    std::string out = "\"";
    // Unsigned matters here: with a signed char, the bytes of non-ASCII characters would be
    // negative, pass the test for values below 0x20 and be escaped as control characters. As it
    // is, they are copied unchanged.
    for (unsigned char ch : ValidUtf8(text)) {
        switch (ch) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (ch < 0x20) {
                char esc[8];
                std::snprintf(esc, sizeof esc, "\\u%04x", ch);
                out += esc;
            } else {
                out += static_cast<char>(ch);
            }
        }
    }
    return out + "\"";
}

// Seed is written as null when absent, but tidied, packs, chart and framing drop their members
// altogether. Each optional piece brings its own leading comma, so any combination still joins
// into one object.
std::string FormatJson(const std::string& picture, ConversionMethod method, const Conversion& conversion,
                       int chosen, std::optional<std::uint32_t> seed,
                       const std::optional<ChartWritten>& chart, std::optional<int> tidied,
                       const FramingReport& framing, const std::optional<PackRule>& packs) {
    const Ranking ranking = RankPalettes(conversion.PaletteError);
    std::string out =
        "{\"picture\":" + JsonQuote(picture) + ",\"method\":\"" + MethodName(method) + "\",\"seed\":";
    out += seed ? std::to_string(*seed) : "null";
    out += ",\"palettes\":[";
    bool first = true;
    for (const PaletteRow& row : RankedRows(conversion)) {
        out += first ? "" : ",";
        first = false;
        // 17 significant digits let a reader recover the exact double, where the table rounds to
        // two decimals.
        out += "{\"palette\":" + std::to_string(row.palette) + ",\"error\":" + Number("%.17g", row.error) +
               ",\"colours_used\":" + std::to_string(row.coloursUsed) +
               ",\"rank\":" + std::to_string(row.rank) + "}";
    }
    out += "],\"best\":[" + std::to_string(ranking.first) + "," + std::to_string(ranking.second) +
           "],\"chosen_palette\":" + std::to_string(chosen) +
           IsolatedJson(conversion.results.Palette(chosen), tidied) + ",\"design\":";
    out += DesignJson(conversion.results.Palette(chosen));
    if (packs) {
        const std::vector<int> cells = CellsPerNumber(conversion.results.Palette(chosen));
        out += PackRuleJson(*packs) + ",\"colours\":[";
        for (int k = 1; k <= kColoursPerPalette; ++k) {
            const int n = cells[static_cast<std::size_t>(k)];
            out += k == 1 ? "" : ",";
            out += "{\"number\":" + std::to_string(k) + ",\"cells\":" + std::to_string(n) +
                   ",\"packs\":" + std::to_string(PacksFor(n, *packs)) + "}";
        }
        out += "]";
    }
    if (chart) {
        out += ChartWrittenJson(*chart);
    }
    return out + framing.json + "}";
}

} // namespace quilvane
