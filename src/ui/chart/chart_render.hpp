#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

#include "chart/chart_document.hpp"
#include "chart/chart_sheets.hpp"
#include "work/work_progress.hpp"

class QPainter;

namespace quilvane {

// The sheets of `document` on `paper` as `options` asks, its colours' names on the key.
ChartSheets SheetsFor(const ChartDocument& document, const PageSize& paper, const ChartSheetOptions& options);

// Draws sheet `index` of `sheets`: the title line, the page map, the sheet's cells through the Design
// View's own PaintChart at the sheet's places with numbers in legible ink, the grid, the rulers, the
// centre bars with their arrows and, on its sheet, the key. The painter's (0, 0) is the sheet's
// top-left corner and `devicePixelsPerMm` its scale; text is sized in points, so the device must
// carry its true resolution (an image its dots per metre).
void PaintChartSheet(QPainter& painter, const ChartDocument& document, const ChartSheets& sheets, int index,
                     double devicePixelsPerMm);

// Sheet `index` as one image at `dpi`, marked with that resolution; null when it cannot be made.
QImage RenderChartSheet(const ChartDocument& document, const ChartSheets& sheets, int index, int dpi);

// What an export or a print did: the files written (none for a printer) and the sheets; or a message
// naming the file and what went wrong, leaving every earlier file as it was. A cancelled export has
// no message and has written nothing.
struct ChartOutput {
    QString error;
    QStringList files;
    int sheets = 0;
    bool cancelled = false;
};

// One PDF, a page per sheet; the PDF keeps its text as text. With a progress, it reports after each
// sheet and stops when cancelled, leaving any earlier file as it was. Safe off the window's thread.
ChartOutput ExportChartPdf(const ChartDocument& document, const QString& path, const PageSize& paper,
                           const ChartSheetOptions& options, WorkProgress* progress = nullptr);
// One PNG per sheet at `dpi`: `path` itself for one sheet, else by SheetFilePath. The sheets land as a
// set: each is written beside its name first, and all take their names only once every one is
// written, so a failure or a cancel leaves an earlier set as it was. Up to `jobs` sheets (0: one for
// each core) are drawn and written at once on threads of their own, the pixels in memory bounded
// by that number; the files are the same whatever it is. With a progress, it reports after each
// band of rows and stops when cancelled.
ChartOutput ExportChartPng(const ChartDocument& document, const QString& path, const PageSize& paper,
                           const ChartSheetOptions& options, int dpi, WorkProgress* progress = nullptr,
                           int jobs = 0);

} // namespace quilvane
