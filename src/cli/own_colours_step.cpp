#include "cli/own_colours_step.hpp"

#include <QImage>
#include <QSaveFile>

#include "base/qt_colour.hpp"
#include "chart/chart_document.hpp"
#include "chart/chart_render.hpp"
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
    out << Q(o.json ? FormatOwnColoursJson(picture, o.method, set, run)
                    : FormatOwnColoursTable(picture, set, run))
        << '\n';
    out.flush();

    QStringList failures;
    if (!o.sourcePath.empty()) {
        const QString path = Q(OutputPathFor(o.sourcePath, picture));
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || !ToQImage(source).save(&file, "PNG") || !file.commit()) {
            failures << QStringLiteral("The source picture could not be written to \"%1\": %2")
                            .arg(path, file.errorString());
        }
    }
    if (!o.chartPath.empty()) {
        const QString path = Q(OutputPathFor(o.chartPath, picture));
        std::array<bool, kColoursPerPalette> allOn{};
        allOn.fill(true);
        const ChartDocument document =
            MakeChartDocument(run.conversion.result, 1, OwnColoursTable(run), !o.colour, true, allOn);
        const PageSize page = o.page == "Letter" ? LetterPage() : A4Page();
        const ChartPageOptions options = ChartPageOptionsFor(document, o.pitchMm);
        const QString error = path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)
                                  ? ExportChartPdf(document, path, page, options)
                                  : ExportChartPng(document, path, page, options, o.dpi);
        if (!error.isEmpty()) {
            failures << error;
        }
    }
    return failures;
}

} // namespace quilvane
