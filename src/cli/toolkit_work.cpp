#include "cli/toolkit_work.hpp"

#include <array>

#include <QGuiApplication>
#include <QImage>
#include <QSaveFile>

#include "base/qt_colour.hpp"
#include "chart/chart_document.hpp"
#include "chart/chart_render.hpp"

namespace quilvane {

namespace {

QCoreApplication* StartWindowPlatform(int& argc, char** argv) {
    // Charts are drawn off screen: no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    return new QGuiApplication(argc, argv);
}

// Writes the 32 x 32 source picture as a PNG, all or nothing.
QString WriteSourcePng(const SourceImage& source, const QString& path) {
    const QImage image = ToQImage(source);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG") || !file.commit()) {
        return QStringLiteral("The source picture could not be written to \"%1\": %2")
            .arg(path, file.errorString());
    }
    return {};
}

QString WriteChart(const ChartToolOptions& o, const QString& path, const ColourGrid& design, int chosen,
                   const PaletteTable& palettes) {
    std::array<bool, kColoursPerPalette> allOn{};
    allOn.fill(true);
    const ChartDocument document = MakeChartDocument(design, chosen, palettes, !o.colour, true, allOn);
    const PageSize page = o.page == "Letter" ? LetterPage() : A4Page();
    const ChartPageOptions options = ChartPageOptionsFor(document, o.pitchMm);
    return path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)
               ? ExportChartPdf(document, path, page, options)
               : ExportChartPng(document, path, page, options, o.dpi);
}

} // namespace

const ToolkitWork& LinkedToolkitWork() {
    static const ToolkitWork work{&StartWindowPlatform, &ReadWithImageReader, &WriteSourcePng, &WriteChart};
    return work;
}

ToolkitAccess LinkedToolkit() {
    return [](QString*) { return &LinkedToolkitWork(); };
}

} // namespace quilvane
