#include "cli/own_colours_step.hpp"

#include "chart/chart_document.hpp"
#include "cli/own_colours.hpp"

namespace quilvane {

PictureOutcome RunOwnColoursPicture(const ChartToolOptions& o, const ColourSet& set,
                                    const std::string& picture, const SourceImage& source,
                                    std::optional<std::uint32_t> seed, RandomSource& random,
                                    const ToolkitAccess& toolkit, const FramingReport& framing) {
    OwnColoursRun run =
        RunOwnColours(source, set, o.maxColours.value_or(kColoursPerPalette), o.method, o.bestOf, random);
    const std::optional<int> tidied = TidyWhenAsked(o, run.conversion.result);

    PictureOutcome outcome;
    std::optional<ChartWritten> chart;
    WriteToolkitOutputs(
        o, picture, source, [&] { return OwnColoursChart(set, run, !o.colour, PictureName(picture)); },
        toolkit, outcome.failures, chart);
    // Reported after the files are written, so the report says what was written.
    outcome.report = QString::fromStdString(
        o.json ? FormatOwnColoursJson(picture, o.method, set, run, seed, chart, tidied, framing, o.packs)
               : FormatOwnColoursTable(picture, set, run, seed, chart, tidied, framing, o.packs));
    return outcome;
}

} // namespace quilvane
