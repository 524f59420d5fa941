/*
 * Takes one picture through a conversion with the user's own colour set and gathers what came of
 * it. The run made first is what all later steps read: it is tidied when asked, written as a
 * design document, turned into a chart and put into the report. That fixes the order, since a
 * later tidying would leave the design file and the chart showing different cells. A design that
 * could not be written adds its message to the failures, and the chart and the report still
 * follow.
 */
#include "cli/own_colours_step.hpp"

#include "chart/chart_document.hpp"
#include "cli/own_colours.hpp"
#include "decode/program_translation.hpp"
#include "design/design_document.hpp"

namespace quilvane {

namespace {

// Writes the design document where there is no file, a design document or a design record; any
// other file only with --force.
QString WriteOwnDesign(const ChartToolOptions& o, const std::string& path, const ColourSet& set,
                       const OwnColoursRun& run) {
    DesignDocument document;
    document.design = run.conversion.result;
    document.colours.setName = set.name;
    document.colours.distance = run.distance;
    // run.chosen holds positions in set.colours, and the document takes the colours in that order:
    // with chosen 4 and 0, its first colour is set.colours[4] and its second set.colours[0].
    for (std::size_t i : run.chosen) {
        document.colours.colours.push_back(set.colours[i]);
    }
    document.on.fill(true);
    // Set only from inside the callback, so afterwards it tells a file that was kept for want of
    // --force from a save that failed for another reason.
    bool wouldReplace = false;
    const DesignSaveResult saved = SaveDesignDocument(path, document, [&] {
        wouldReplace = true;
        return o.force;
    });
    if (saved.saved) {
        return {};
    }
    // Looked at before wouldReplace, because with --force the callback sets that flag too, and a
    // failure after it must give its own reason.
    if (!saved.error.empty()) {
        return QString::fromStdString(saved.error);
    }
    if (wouldReplace) {
        return TranslatedText("quilvane::OwnColoursStep",
                              "The file \"%1\" is not a design document and was left as it is; --force "
                              "replaces it with the design.")
            .arg(QString::fromStdString(path));
    }
    return TranslatedText("quilvane::OwnColoursStep", "The design could not be written to \"%1\".")
        .arg(QString::fromStdString(path));
}

} // namespace

PictureOutcome RunOwnColoursPicture(const ChartToolOptions& o, const ColourSet& set,
                                    const std::string& picture, const SourceImage& source,
                                    std::optional<std::uint32_t> seed, RandomSource& random,
                                    const ToolkitAccess& toolkit, const FramingReport& framing) {
    OwnColoursRun run = RunOwnColours(source, set, o.maxColours.value_or(kColoursPerPalette), o.method,
                                      o.bestOf, random, o.distance);
    const std::optional<int> tidied = TidyWhenAsked(o, run.conversion.result);

    PictureOutcome outcome;
    if (!o.designPath.empty()) {
        if (QString error = WriteOwnDesign(o, OutputPathFor(o.designPath, picture), set, run);
            !error.isEmpty()) {
            outcome.failures << error;
        }
    }
    std::optional<ChartWritten> chart;
    // The chart document is built by the callback from the run as it stands after tidying. The
    // callback holds set and run by reference, so it is good only during this call.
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
