#include "cli/chart_tool.hpp"

#include <algorithm>
#include <array>
#include <clocale>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include <QCoreApplication>
#include <QFile>
#include <QThread>

#include "cli/chart_options.hpp"
#include "cli/chart_report.hpp"
#include "cli/own_colours_step.hpp"
#include "cli/tool_messages.hpp"
#include "decode/picture_loading.hpp"
#include "decode/program_translation.hpp"
#include "design/design_file.hpp"
#include "files/temporary_files.hpp"
#include "text/translated.hpp"
#include "work/ordered_batch.hpp"

namespace quilvane {

namespace {

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// What is settled about a picture before any work starts: why it is skipped, if it is, and the
// seed its speckly runs draw from.
struct PicturePlan {
    QString skipped;
    std::optional<std::uint32_t> seed;
};

// Every file the run may write for `picture`: the design, the source picture, and the chart or each
// of its sheets (as many as it may take, whatever colours the picture gives).
std::vector<std::string> OutputsOf(const ChartToolOptions& o, const std::string& picture,
                                   const std::string& longestName) {
    std::vector<std::string> paths;
    for (const std::string* pattern : {&o.designPath, &o.sourcePath}) {
        if (!pattern->empty()) {
            paths.push_back(OutputPathFor(*pattern, picture));
        }
    }
    if (!o.chartPath.empty()) {
        const std::string chart = OutputPathFor(o.chartPath, picture);
        if (Q(chart).endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) {
            paths.push_back(chart);
        } else {
            for (std::string& sheet :
                 PossibleSheetFiles(chart, ChartPaper(o), ChartSheetLayout(o), longestName)) {
                paths.push_back(std::move(sheet));
            }
        }
    }
    return paths;
}

// Checked in argument order, so which of two clashing pictures is skipped does not depend on which
// finishes first.
std::vector<PicturePlan> PlanBatch(const ChartToolOptions& o, const ColourSet* colourSet) {
    // As long as the longest name of the colour set's that a key may show, a character a byte.
    std::size_t longest = 0;
    if (colourSet != nullptr) {
        for (const NamedColour& colour : colourSet->colours) {
            longest = std::max(longest, colour.name.size());
        }
    }
    const std::string longestName(longest, 'x');
    std::vector<PicturePlan> plans;
    std::set<std::string> written; // two pictures of one name must not write over each other
    for (const std::string& picture : o.pictures) {
        PicturePlan plan;
        if (o.method == ConversionMethod::Speckly) {
            plan.seed = o.seed ? *o.seed : FreshSeed();
        }
        std::set<std::string> own;
        std::string ownClash;
        std::string earlierClash;
        for (const std::string& path : OutputsOf(o, picture, longestName)) {
            if (!own.insert(path).second && ownClash.empty()) {
                ownClash = path;
            }
            if (written.count(path) != 0 && earlierClash.empty()) {
                earlierClash = path;
            }
        }
        if (!ownClash.empty()) {
            plan.skipped =
                TranslatedText("quilvane::ChartTool",
                               "%1 is skipped: two of its output files would be the same file, \"%2\"")
                    .arg(Q(picture), Q(ownClash));
        } else if (!earlierClash.empty()) {
            plan.skipped = TranslatedText("quilvane::ChartTool",
                                          "%1 is skipped: its output files would replace those of an earlier "
                                          "picture of the same name, such as \"%2\"")
                               .arg(Q(picture), Q(earlierClash));
        } else {
            written.insert(own.begin(), own.end());
        }
        plans.push_back(std::move(plan));
    }
    return plans;
}

// Writes the design where there is no file or a design record; any other file only with --force.
QString WriteDesign(const ChartToolOptions& o, const std::string& path, const ColourGrid& design,
                    int chosen) {
    bool wouldReplace = false;
    const DesignSaveResult saved = SaveDesignFileAs(path, design, chosen, [&] {
        wouldReplace = true;
        return o.force;
    });
    if (saved.saved) {
        return {};
    }
    if (!saved.error.empty()) {
        return Q(saved.error);
    }
    if (wouldReplace) {
        return TranslatedText("quilvane::ChartTool",
                              "The file \"%1\" is not a design record and was left as it is; --force "
                              "replaces it with the design.")
            .arg(Q(path));
    }
    return TranslatedText("quilvane::ChartTool", "The design could not be written to \"%1\".").arg(Q(path));
}

// Everything asked for one picture. Touches nothing shared but the read-only palettes, so pictures
// can be worked on side by side; its generator is its own, seeded from the plan.
PictureOutcome RunOne(const ChartToolOptions& o, const ColourSet* colourSet, const std::string& picture,
                      const PicturePlan& plan, const PaletteTable& palettes, const ToolkitAccess& toolkit) {
    if (!plan.skipped.isEmpty()) {
        return {{}, {plan.skipped}};
    }
    QString whyNoToolkit;
    const PictureLoad load = LoadPictureWith(
        Q(picture), nullptr,
        [&](QFile& file, const QString& path, WorkProgress* progress, const Framing& framing) {
            const ToolkitWork* work = toolkit(&whyNoToolkit);
            if (work == nullptr) {
                return PictureLoad{std::nullopt, whyNoToolkit};
            }
            return work->readOtherFormat(file, path, progress, framing);
        },
        o.framing);
    if (!load.image) {
        return {{}, {load.error}, load.cropRefused};
    }
    const SourceImage source = AdjustPicture(*load.image, o.framing.adjustments);
    const FramingReport framing = ReportFraming(o.framing, load.crop, load.shownWidth, load.shownHeight);
    ClockSeededRandom random(plan.seed.value_or(0));
    if (colourSet != nullptr) {
        return RunOwnColoursPicture(o, *colourSet, picture, source, plan.seed, random, toolkit, framing);
    }
    Conversion conversion = RunChartConversion(source, palettes, o.method, o.bestOf, o.palette, random);
    const int chosen = ChosenPalette(conversion, o.palette);
    // Tidied before anything is written, so every output and the report hold the tidied design.
    const std::optional<int> tidied = TidyWhenAsked(o, conversion.results.Palette(chosen));
    PictureOutcome outcome;
    // Reported after the files are written, so the report says what was written.
    std::optional<ChartWritten> chart;
    const auto report = [&] {
        outcome.report =
            Q(o.json ? FormatJson(picture, o.method, conversion, chosen, plan.seed, chart, tidied, framing,
                                  o.packs)
                     : FormatTable(picture, conversion, chosen, plan.seed, chart, tidied, framing, o.packs));
        return outcome;
    };

    const ColourGrid& design = conversion.results.Palette(chosen);
    if (!o.designPath.empty()) {
        if (QString error = WriteDesign(o, OutputPathFor(o.designPath, picture), design, chosen);
            !error.isEmpty()) {
            outcome.failures << error;
        }
    }
    WriteToolkitOutputs(
        o, picture, source,
        [&] {
            std::array<bool, kColoursPerPalette> allOn{};
            allOn.fill(true);
            ChartDocument document = MakeChartDocument(design, chosen, palettes, !o.colour, true, allOn);
            document.name = PictureName(picture);
            return document;
        },
        toolkit, outcome.failures, chart);
    return report();
}

} // namespace

void WriteToolkitOutputs(const ChartToolOptions& o, const std::string& picture, const SourceImage& source,
                         const std::function<ChartDocument()>& chartDocument, const ToolkitAccess& toolkit,
                         QStringList& failures, std::optional<ChartWritten>& chart) {
    if (o.sourcePath.empty() && o.chartPath.empty()) {
        return;
    }
    QString whyNoToolkit;
    const ToolkitWork* work = toolkit(&whyNoToolkit);
    if (work == nullptr) {
        failures << whyNoToolkit;
        return;
    }
    if (!o.sourcePath.empty()) {
        if (QString error = work->writeSourcePng(source, Q(OutputPathFor(o.sourcePath, picture)));
            !error.isEmpty()) {
            failures << error;
        }
    }
    if (!o.chartPath.empty()) {
        ChartFiles files =
            work->writeChart(o, Q(OutputPathFor(o.chartPath, picture)), chartDocument(), SheetJobCount(o));
        chart = std::move(files.written);
        if (!files.error.isEmpty()) {
            failures << files.error;
        }
    }
}

int RunChartTool(const std::vector<std::string>& arguments, QTextStream& out, QTextStream& err,
                 const ToolkitAccess& toolkit) {
    return RunChartTool(ParseChartToolArguments(arguments), out, err, toolkit);
}

int RunChartTool(const ParsedOptions& parsed, QTextStream& out, QTextStream& err,
                 const ToolkitAccess& toolkit) {
    if (!parsed.options) {
        err << "quilvane-chart: " << Q(parsed.error) << '\n' << Q(ChartToolUsage());
        return kExitWrongArguments;
    }
    const ChartToolOptions& o = *parsed.options;
    if (o.help) {
        out << Q(ChartToolHelp());
        return kExitDone;
    }
    if (o.version) {
        out << "quilvane-chart " << QUILVANE_VERSION << '\n';
        return kExitDone;
    }
    // The colour set is read once, before the first picture.
    std::optional<ColourSet> colourSet;
    if (!o.coloursPath.empty()) {
        ColourSetRead read = ReadColourSetFile(o.coloursPath);
        if (!read.set) {
            err << "quilvane-chart: " << Q(read.error) << '\n';
            return kExitPictureRefused;
        }
        colourSet = std::move(read.set);
    }
    PaletteTable palettes;
    FillBuiltInPalettes(palettes);
    const std::vector<PicturePlan> plans = PlanBatch(o, colourSet ? &*colourSet : nullptr);

    // Pictures are worked on side by side and reported in argument order as they are done; the
    // window keeps finished reports waiting behind a slow picture to a few per job.
    int status = kExitDone;
    const int jobs = JobCount(o);
    RunInOrder(
        o.pictures.size(), jobs, 2 * static_cast<std::size_t>(jobs),
        [&](std::size_t i) {
            return RunOne(o, colourSet ? &*colourSet : nullptr, o.pictures[i], plans[i], palettes, toolkit);
        },
        [&](std::size_t, const PictureOutcome& outcome) {
            if (!outcome.report.isEmpty()) {
                out << outcome.report << '\n';
                out.flush();
            }
            // A refused picture is reported and the batch goes on with the next one.
            for (const QString& failure : outcome.failures) {
                err << "quilvane-chart: " << failure << '\n';
                status = std::max(status, outcome.wrongArguments ? kExitWrongArguments : kExitPictureRefused);
            }
            err.flush();
        });
    return status;
}

int ChartToolMain(int argc, char** argv, const ToolkitAccess& toolkit) {
    // Before any thread: a run stopped by Ctrl-C, a kill or a closed terminal leaves no half-written
    // file behind, and ends as that signal ends it.
    RemoveTemporaryFilesOnSignals();
    InstallToolMessageHandler();
    // The language follows the system's locale (LANGUAGE, LC_ALL, LC_MESSAGES, LANG), the system's
    // own error texts as well; numbers stay as the reports have them.
    LoadProgramTranslation(QLocale::system(), ProgramTranslationFolders());
    std::setlocale(LC_MESSAGES, "");
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) {
        arguments.emplace_back(argv[i]);
    }
    // Only a chart needs the window platform (for its fonts); every other run starts without it and
    // without Qt Gui, which are most of the start-up time.
    std::unique_ptr<QCoreApplication> application;
    const ParsedOptions parsed = ParseChartToolArguments(arguments);
    if (parsed.options && NeedsWindowPlatform(*parsed.options)) {
        // Without the toolkit each chart is refused with the reason.
        if (const ToolkitWork* work = toolkit(nullptr)) {
            const ToolkitTask task(QUILVANE_TRANSLATE_NOOP(
                "quilvane::ToolMessages", "charts cannot be drawn: the window platform did not start"));
            application.reset(work->startWindowPlatform(argc, argv));
        }
    }
    // Claims this thread as the main one before the pictures' threads touch Qt.
    QThread::currentThread();
    QTextStream out(stdout);
    QTextStream err(stderr);
    return RunChartTool(parsed, out, err, toolkit);
}

} // namespace quilvane
