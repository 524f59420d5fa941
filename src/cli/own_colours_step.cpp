#include "cli/own_colours_step.hpp"

#include <QFileInfo>
#include <QImage>

#include "chart/chart_document.hpp"
#include "chart/chart_render.hpp"
#include "cli/chart_tool.hpp"
#include "cli/own_colours.hpp"

namespace quilvane {

namespace {
QString Q(const std::string& text) {
    return QString::fromStdString(text);
}
} // namespace

QStringList RunOwnColoursPicture(const ChartToolOptions& o, const std::string& picture,
                                 const SourceImage& source, RandomSource& random, QTextStream& out) {
    const ColourSet& set = *o.colourSet;
    const OwnColoursRun run =
        RunOwnColours(source, set, o.maxColours.value_or(kColoursPerPalette), o.method, o.bestOf, random);

    QStringList failures;
    if (!o.sourcePath.empty()) {
        if (QString error = WriteSourcePng(source, Q(OutputPathFor(o.sourcePath, picture)));
            !error.isEmpty()) {
            failures << error;
        }
    }
    std::optional<ChartWritten> chart;
    if (!o.chartPath.empty()) {
        const QString path = Q(OutputPathFor(o.chartPath, picture));
        const ChartDocument document =
            OwnColoursChart(set, run, !o.colour, QFileInfo(Q(picture)).completeBaseName().toStdString());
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
    out << Q(o.json ? FormatOwnColoursJson(picture, o.method, set, run, chart)
                    : FormatOwnColoursTable(picture, set, run, chart))
        << '\n';
    out.flush();
    return failures;
}

} // namespace quilvane
