#include "chart/chart_print.hpp"

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

#include "chart/chart_rules.hpp"

namespace quilvane {

namespace {

constexpr double kMmPerInch = 25.4;

} // namespace

PageSize PrinterPage(const QPrinter& printer) {
    const QPageLayout layout = printer.pageLayout();
    const QRectF paper = layout.fullRect(QPageLayout::Millimeter);
    QString name = layout.pageSize().key();
    if (name.isEmpty()) {
        name = layout.pageSize().name();
    }
    return {paper.width(), paper.height(), name.toStdString()};
}

ChartOutput PrintChart(QPrinter& printer, const ChartDocument& document, const ChartSheetOptions& options) {
    ChartOutput out;
    printer.setFullPage(true);
    const ChartSheets sheets = SheetsFor(document, PrinterPage(printer), options);
    printer.setPageOrientation(sheets.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setDocName(
        QString::fromStdString(ChartTitleText(document.name, ChartPaletteTitle(document), sheets.pitchMm)));
    QPainter painter;
    if (!painter.begin(&printer)) {
        out.error = QStringLiteral("The printer could not be started.");
        return out;
    }
    for (int i = 0; i < sheets.Count(); ++i) {
        if (i > 0 && !printer.newPage()) {
            out.error = QStringLiteral("The chart could not be printed.");
            painter.end();
            return out;
        }
        PaintChartSheet(painter, document, sheets, i, printer.resolution() / kMmPerInch);
    }
    if (!painter.end()) {
        out.error = QStringLiteral("The chart could not be printed.");
        return out;
    }
    out.sheets = sheets.Count();
    return out;
}

} // namespace quilvane
