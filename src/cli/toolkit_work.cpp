#include "cli/toolkit_work.hpp"

#include <array>

#include <QFileInfo>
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

ChartFiles WriteChart(const ChartToolOptions& o, const QString& path, const QString& picture,
                      const ColourGrid& design, int chosen, const PaletteTable& palettes) {
    std::array<bool, kColoursPerPalette> allOn{};
    allOn.fill(true);
    ChartDocument document = MakeChartDocument(design, chosen, palettes, !o.colour, true, allOn);
    document.name = QFileInfo(picture).completeBaseName().toStdString();
    const PageSize page = o.page == "Letter" ? LetterPage() : A4Page();
    ChartSheetOptions options;
    options.pitchMm = o.pitchMm;
    options.orientation = o.orientation;
    const ChartOutput output = path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)
                                   ? ExportChartPdf(document, path, page, options)
                                   : ExportChartPng(document, path, page, options, o.dpi);
    ChartFiles files{ChartWritten{output.sheets, {}}, output.error};
    for (const QString& file : output.files) {
        files.written.files.push_back(file.toStdString());
    }
    return files;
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
