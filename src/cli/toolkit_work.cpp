/*
 * Holds the work that needs Qt Gui and offers it as one table of function pointers, which is the
 * same whether the caller links it in or gets it from the module. Failures come back as texts,
 * with an empty text meaning success.
 */
#include "cli/toolkit_work.hpp"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>

#include "base/file_output.hpp"
#include "base/qt_colour.hpp"
#include "chart/chart_boards.hpp"
#include "chart/chart_document.hpp"
#include "chart/chart_render.hpp"
#include "decode/program_translation.hpp"

namespace quilvane {

namespace {

QCoreApplication* StartWindowPlatform(int& argc, char** argv) {
    // Charts are drawn off screen: no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        // Has to be set before the QGuiApplication is made, since its constructor picks the
        // platform. A value already in the environment is kept.
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // The application keeps references to argc and argv, so both must live as long as it does.
    return new QGuiApplication(argc, argv);
}

// Writes the 32 x 32 source picture as a PNG, all or nothing.
QString WriteSourcePng(const SourceImage& source, const QString& path) {
    // The PNG is encoded in memory first, so a picture that cannot be encoded never reaches the
    // file.
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    const QString reason = ToQImage(source).save(&png, "PNG")
                               ? WriteFileWhole(path, png.data())
                               : TranslatedText("quilvane::ToolkitWork", "the picture could not be encoded");
    if (!reason.isEmpty()) {
        return TranslatedText("quilvane::ToolkitWork",
                              "The source picture could not be written to \"%1\": %2")
            .arg(path, reason);
    }
    return {};
}

ChartFiles WriteChart(const ChartToolOptions& o, const QString& path, const ChartDocument& document,
                      int sheetJobs) {
    const PageSize page = ChartPaper(o);
    const ChartSheetOptions options = ChartSheetLayout(o);
    const ChartDocument drawn = DrawnChart(document, o.mirror, o.marks);
    // A path ending in .pdf, in upper or lower case, gives a PDF; any other ending gives PNG. Only
    // PNG uses the dpi and the number of sheet jobs.
    const ChartOutput output = path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)
                                   ? ExportChartPdf(drawn, path, page, options)
                                   : ExportChartPng(drawn, path, page, options, o.dpi, nullptr, sheetJobs);
    ChartFiles files{ChartWritten{output.sheets, {}, o.mirror}, output.error};
    files.written.overlap = o.overlap;
    files.written.board = o.board;
    // Counted from the drawn chart, not the one passed in: with 29-peg boards, mirroring moves a
    // cell from column 1 to column 32, and so from board A1 to A2.
    files.written.boards = CountBoards(o.board, drawn.cellColours);
    files.written.marks = o.marks;
    for (const QString& file : output.files) {
        files.written.files.push_back(file.toStdString());
    }
    return files;
}

} // namespace

const ToolkitWork& LinkedToolkitWork() {
    // The values are matched to ToolkitWork's members by position, so a change of order there must
    // be made here too.
    static const ToolkitWork work{QUILVANE_VERSION, &StartWindowPlatform, &ReadWithImageReader,
                                  &WriteSourcePng,  &WriteChart,          &InstallTextTranslator};
    return work;
}

ToolkitAccess LinkedToolkit() {
    // Linked work is always there, so the place for a reason is left untouched.
    return [](QString*) { return &LinkedToolkitWork(); };
}

} // namespace quilvane
