/*
 * Prints a chart by laying its sheets out for the printer's own paper, setting the printer up to
 * match, then painting the wanted sheets one per page through a single painter. The layout comes
 * first because the orientation, the document name and the bounds of the page range are all taken
 * from it. A failure returns early with a message and no sheet count.
 */
#include "chart/chart_print.hpp"

#include <algorithm>

#include <QCoreApplication>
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
    // The full rectangle, margins included, already turned to the printer's current orientation.
    const QRectF paper = layout.fullRect(QPageLayout::Millimeter);
    QString name = layout.pageSize().key();
    if (name.isEmpty()) {
        name = layout.pageSize().name();
    }
    return {paper.width(), paper.height(), name.toStdString()};
}

ChartOutput PrintChart(QPrinter& printer, const ChartDocument& document, const ChartSheetOptions& options) {
    ChartOutput out;
    // Puts the painter's origin at the paper's corner, matching the full paper size PrinterPage
    // gives the layout.
    printer.setFullPage(true);
    const ChartSheets sheets = SheetsFor(document, PrinterPage(printer), options);
    printer.setPageOrientation(sheets.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setDocName(QString::fromStdString(ChartDocumentTitle(document, sheets.pitchMm)));
    // The sheets the print dialog asked for, its page range counted in sheets.
    int first = 1;
    int last = sheets.Count();
    // With five sheets, a range of 2 to 9 prints sheets 2 to 5; an end of 0 runs to the last
    // sheet.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = printer.fromPage();
        last = printer.toPage() > 0 ? std::min(printer.toPage(), last) : last;
        // Refused before the painter begins, so no print job is started.
        if (first > last) {
            out.error =
                sheets.Count() == 1
                    ? QCoreApplication::translate("quilvane::ChartPrint",
                                                  "The chart takes one sheet, so there is no sheet %1 to "
                                                  "print.")
                          .arg(first)
                    : QCoreApplication::translate("quilvane::ChartPrint",
                                                  "The chart takes %n sheets, so there is no sheet %1 to "
                                                  "print.",
                                                  nullptr, sheets.Count())
                          .arg(first);
            return out;
        }
    }
    QPainter painter;
    if (!painter.begin(&printer)) {
        out.error = QCoreApplication::translate("quilvane::ChartPrint", "The printer could not be started.");
        return out;
    }
    for (int i = first - 1; i < last; ++i) {
        // Beginning the painter already opened the first page, so a new one is asked for only from
        // the second printed sheet on.
        if (i > first - 1 && !printer.newPage()) {
            out.error =
                QCoreApplication::translate("quilvane::ChartPrint", "The chart could not be printed.");
            painter.end();
            return out;
        }
        PaintChartSheet(painter, document, sheets, i, printer.resolution() / kMmPerInch);
    }
    // Ending can fail too, so the count is set only after it succeeds.
    if (!painter.end()) {
        out.error = QCoreApplication::translate("quilvane::ChartPrint", "The chart could not be printed.");
        return out;
    }
    out.sheets = last - first + 1;
    return out;
}

} // namespace quilvane
