/*
 * Converts one picture with colours picked from a set, and turns the result into a text table, a
 * JSON object or a chart document. The run record links these steps: it holds places in the set,
 * the colours at those places, and a design whose cells number them from 1. Names are not copied
 * into the record but looked up by place, so the reports and the chart need the same set, in the
 * same order, as the run. Cell counts are taken when a report is made, so a design must be changed
 * before that.
 */
#include "cli/own_colours.hpp"

#include <cstdio>

#include "conversion/colour_choice.hpp"

namespace quilvane {

OwnColoursRun RunOwnColours(const SourceImage& source, const ColourSet& set, int maxColours,
                            ConversionMethod method, int bestOf, RandomSource& random,
                            MatchDistance distance) {
    // Keeps the set's order, so the places ChooseColours returns index both this list and the set.
    std::vector<Color> all;
    for (const NamedColour& c : set.colours) {
        all.push_back(c.colour);
    }
    OwnColoursRun run;
    run.distance = distance;
    run.chosen = ChooseColours(source, all, maxColours, distance).chosen;
    // Filled in step with run.chosen: with places 0 and 4 chosen, colour number 2 is the set's
    // fifth colour.
    for (std::size_t i : run.chosen) {
        run.colours.push_back(all[i]);
    }
    if (method == ConversionMethod::Closest) {
        run.conversion = ConvertClosestWith(source, run.colours, distance);
        return run;
    }
    if (method == ConversionMethod::Diffusion) {
        run.conversion = ConvertDiffusionWith(source, run.colours);
        return run;
    }
    run.conversion = ConvertSpecklyWith(source, run.colours, random, distance);
    // The first run is already done, so bestOf 3 adds two more and bestOf 1 none. Each run draws
    // on from the same generator, so a later run depends on the draws before it. The strict
    // comparison keeps the earlier of two equal runs.
    for (int n = 2; n <= bestOf; ++n) {
        SingleConversion next = ConvertSpecklyWith(source, run.colours, random, distance);
        if (next.error < run.conversion.error) {
            run.conversion = next;
        }
    }
    return run;
}

std::vector<int> CellsPerColour(const OwnColoursRun& run) {
    std::vector<int> cells(run.colours.size(), 0);
    for (std::uint8_t c : run.conversion.result.Cells()) {
        // Relies on each cell being 1 to K, since the number less one is used as an unchecked
        // index. A chosen colour that no cell uses keeps its 0.
        ++cells[static_cast<std::size_t>(c - 1)];
    }
    return cells;
}

std::string HexText(Color c) {
    const Channels ch = SplitColor(c);
    // Exactly a hash sign, six digits and the closing null: 220, 40, 50 gives "#dc2832".
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", ch.red, ch.green, ch.blue);
    return text;
}

std::string FormatOwnColoursTable(const std::string& picture, const ColourSet& set, const OwnColoursRun& run,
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
    out += "  " + std::to_string(run.colours.size()) + " of the " + std::to_string(set.colours.size()) +
           " colours of " + set.name + ", " + DistanceName(run.distance) + " distance, error " +
           Number("%.2f", run.conversion.error) + "\n";
    if (packs) {
        out += PacksHeading(*packs);
    }
    // The headings are spaced to match the field widths in the row formats below, so the two must
    // change together.
    out += packs ? "  colour   cells  packs  rgb      name\n" : "  colour   cells  rgb      name\n";
    const std::vector<int> cells = CellsPerColour(run);
    for (std::size_t k = 0; k < run.colours.size(); ++k) {
        char line[64];
        if (packs) {
            std::snprintf(line, sizeof line, "  %6zu  %6d  %5lld  %s", k + 1, cells[k],
                          static_cast<long long>(PacksFor(cells[k], *packs)),
                          HexText(run.colours[k]).c_str());
        } else {
            std::snprintf(line, sizeof line, "  %6zu  %6d  %s", k + 1, cells[k],
                          HexText(run.colours[k]).c_str());
        }
        // Added outside the fixed buffer, so a name of any length is kept whole.
        const std::string& name = set.colours[run.chosen[k]].name;
        out += line + (name.empty() ? "" : "  " + name) + "\n";
    }
    out += IsolatedLine(run.conversion.result, tidied);
    return chart ? out + ChartWrittenLine(*chart) : out;
}

std::string FormatOwnColoursJson(const std::string& picture, ConversionMethod method, const ColourSet& set,
                                 const OwnColoursRun& run, std::optional<std::uint32_t> seed,
                                 const std::optional<ChartWritten>& chart, std::optional<int> tidied,
                                 const FramingReport& framing, const std::optional<PackRule>& packs) {
    std::string out = "{\"picture\":" + JsonQuote(picture) + ",\"method\":\"" + MethodName(method) +
                      "\",\"seed\":" + (seed ? std::to_string(*seed) : "null") +
                      ",\"colour_set\":" + JsonQuote(set.name) + ",\"distance\":\"" +
                      DistanceName(run.distance) + "\",\"colours\":[";
    const std::vector<int> cells = CellsPerColour(run);
    for (std::size_t k = 0; k < run.colours.size(); ++k) {
        const Channels ch = SplitColor(run.colours[k]);
        out += k == 0 ? "" : ",";
        // Both numbers count from 1: place 4 chosen second is written as colour 2, in_set 5.
        out += "{\"colour\":" + std::to_string(k + 1) + ",\"in_set\":" + std::to_string(run.chosen[k] + 1) +
               ",\"rgb\":[" + std::to_string(ch.red) + "," + std::to_string(ch.green) + "," +
               std::to_string(ch.blue) + "],\"name\":" + JsonQuote(set.colours[run.chosen[k]].name) +
               ",\"count\":" + std::to_string(cells[k]) +
               (packs ? ",\"packs\":" + std::to_string(PacksFor(cells[k], *packs)) : std::string()) + "}";
    }
    out += "]";
    if (packs) {
        out += PackRuleJson(*packs);
    }
    // 17 significant digits let a reader get the exact double back, where the table rounds to two
    // decimals.
    out += ",\"error\":" + Number("%.17g", run.conversion.error) +
           IsolatedJson(run.conversion.result, tidied) + ",\"design\":";
    out += DesignJson(run.conversion.result);
    // The chart and framing parts bring their own leading commas and may be absent, so the closing
    // brace comes last.
    return (chart ? out + ChartWrittenJson(*chart) : out) + framing.json + "}";
}

ChartDocument OwnColoursChart(const ColourSet& set, const OwnColoursRun& run, bool printerFriendly,
                              const std::string& picture) {
    OwnPalette own{set.name, {}, run.distance};
    // Only the chosen colours go in, in number order, so that the design's cell numbers match
    // their places in this palette.
    for (std::size_t i : run.chosen) {
        own.colours.push_back(set.colours[i]);
    }
    std::array<bool, kColoursPerPalette> allOn{};
    allOn.fill(true);
    ChartDocument document = MakeOwnChartDocument(run.conversion.result, own, printerFriendly, true, allOn);
    document.name = picture;
    return document;
}

} // namespace quilvane
