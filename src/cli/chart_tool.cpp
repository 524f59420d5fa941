#include "cli/chart_tool.hpp"

#include <set>

#include <QBuffer>
#include <QFileInfo>
#include <QImage>

#include "base/file_output.hpp"
#include "base/qt_colour.hpp"
#include "chart/chart_document.hpp"
#include "chart/chart_render.hpp"
#include "cli/chart_options.hpp"
#include "cli/chart_report.hpp"
#include "cli/own_colours_step.hpp"
#include "decode/picture_loading.hpp"
#include "design/design_file.hpp"

namespace quilvane {

namespace {

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// Everything asked for one picture. Returns the messages of what failed; empty when all was done.
QStringList RunOne(const ChartToolOptions& o, const std::string& picture, const PaletteTable& palettes,
                   RandomSource& random, QTextStream& out) {
    const PictureLoad load = LoadPicture(Q(picture));
    if (!load.image) {
        return {load.error};
    }
    if (o.colourSet) {
        return RunOwnColoursPicture(o, picture, *load.image, random, out);
    }
    const Conversion conversion =
        RunChartConversion(*load.image, palettes, o.method, o.bestOf, o.palette, random);
    const int chosen = ChosenPalette(conversion, o.palette);

    QStringList failures;
    const ColourGrid& design = conversion.results.Palette(chosen);
    if (!o.designPath.empty()) {
        const DesignSaveResult saved =
            SaveDesignFile(OutputPathFor(o.designPath, picture), design, chosen, LinkRule::Follow);
        if (!saved.saved) {
            failures << Q(saved.error);
        }
    }
    if (!o.sourcePath.empty()) {
        if (QString error = WriteSourcePng(*load.image, Q(OutputPathFor(o.sourcePath, picture)));
            !error.isEmpty()) {
            failures << error;
        }
    }
    std::optional<ChartWritten> chart;
    if (!o.chartPath.empty()) {
        const QString path = Q(OutputPathFor(o.chartPath, picture));
        std::array<bool, kColoursPerPalette> allOn{};
        allOn.fill(true);
        ChartDocument document = MakeChartDocument(design, chosen, palettes, !o.colour, true, allOn);
        document.name = QFileInfo(Q(picture)).completeBaseName().toStdString();
        const PageSize page = o.page == "Letter" ? LetterPage() : A4Page();
        ChartSheetOptions options;
        options.pitchMm = o.pitchMm;
        options.orientation = o.orientation;
        const ChartOutput output = path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)
                                       ? ExportChartPdf(document, path, page, options)
                                       : ExportChartPng(document, path, page, options, o.dpi);
        chart = ChartWritten{output.sheets, {}};
        for (const QString& file : output.files) {
            chart->files.push_back(file.toStdString());
        }
        if (!output.error.isEmpty()) {
            failures << output.error;
        }
    }
    // Reported after the files are written, so the report says what was written.
    if (o.json) {
        out << Q(FormatJson(picture, o.method, conversion, chosen, chart)) << '\n';
    } else {
        out << Q(FormatTable(picture, conversion, chosen, chart)) << '\n';
    }
    out.flush();
    return failures;
}

} // namespace

QString WriteSourcePng(const SourceImage& source, const QString& path) {
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    const QString reason = ToQImage(source).save(&png, "PNG")
                               ? WriteFileWhole(path, png.data())
                               : QStringLiteral("the picture could not be encoded");
    if (!reason.isEmpty()) {
        return QStringLiteral("The source picture could not be written to \"%1\": %2").arg(path, reason);
    }
    return {};
}

int RunChartTool(const std::vector<std::string>& arguments, QTextStream& out, QTextStream& err) {
    const ParsedOptions parsed = ParseChartToolArguments(arguments);
    if (!parsed.options) {
        err << "quilvane-chart: " << Q(parsed.error) << '\n' << Q(ChartToolUsage());
        return kExitWrongArguments;
    }
    ChartToolOptions o = *parsed.options;
    if (o.help) {
        out << Q(ChartToolHelp());
        return kExitDone;
    }
    if (o.version) {
        out << "quilvane-chart " << QUILVANE_VERSION << '\n';
        return kExitDone;
    }
    if (!o.coloursPath.empty()) {
        ColourSetRead read = ReadColourSetFile(o.coloursPath);
        if (!read.set) {
            err << "quilvane-chart: " << Q(read.error) << '\n';
            return kExitPictureRefused;
        }
        o.colourSet = std::move(read.set);
    }
    PaletteTable palettes;
    FillBuiltInPalettes(palettes);
    ClockSeededRandom random = o.seed ? ClockSeededRandom(*o.seed) : ClockSeededRandom();

    int status = kExitDone;
    std::set<std::string> written; // two pictures of one name must not write over each other
    for (const std::string& picture : o.pictures) {
        std::set<std::string> own;
        bool ownClash = false;
        bool earlierClash = false;
        for (const std::string* pattern : {&o.designPath, &o.chartPath, &o.sourcePath}) {
            if (!pattern->empty()) {
                const std::string path = OutputPathFor(*pattern, picture);
                ownClash = !own.insert(path).second || ownClash;
                earlierClash = written.count(path) != 0 || earlierClash;
            }
        }
        if (ownClash || earlierClash) {
            err << "quilvane-chart: " << Q(picture) << " is skipped: "
                << (ownClash ? "two of its output files would be the same file\n"
                             : "its output files would replace those of an earlier picture of the same "
                               "name\n");
            status = kExitPictureRefused;
            continue;
        }
        written.insert(own.begin(), own.end());
        // A refused picture is reported and the batch goes on with the next one.
        for (const QString& failure : RunOne(o, picture, palettes, random, out)) {
            err << "quilvane-chart: " << failure << '\n';
            status = kExitPictureRefused;
        }
        err.flush();
    }
    return status;
}

} // namespace quilvane
