#pragma once

#include <QImage>
#include <QString>

#include "chart/chart_document.hpp"
#include "chart/chart_page.hpp"

class QPainter;
class QPrinter;

namespace quilvane {

// Draws one chart page: "Palette k/16", the cells and the two centre bars through the Design View's
// own PaintChart at the page's places, and the key of used colours with their counts. The painter's
// (0, 0) is the page's top-left corner and `devicePixelsPerMm` its scale; captions are sized in
// points, so the device must carry its true resolution (an image its dots per metre).
void PaintChartPage(QPainter& painter, const ChartDocument& document, const ChartPage& page,
                    double devicePixelsPerMm);

// The page as an image at `dpi`, marked with that resolution. Null when the page composed from
// `options` does not fit or the image cannot be made.
QImage RenderChartImage(const ChartDocument& document, const PageSize& pageSize,
                        const ChartPageOptions& options, int dpi);

// Each writes one page to `path` and returns an empty text, or a message naming the file and what
// went wrong; a failed export leaves any earlier file at `path` as it was. A chart that does not fit
// the page at options.pitchMm is refused with DoesNotFitText. The PDF keeps its text as text.
QString ExportChartPdf(const ChartDocument& document, const QString& path, const PageSize& pageSize,
                       const ChartPageOptions& options);
QString ExportChartPng(const ChartDocument& document, const QString& path, const PageSize& pageSize,
                       const ChartPageOptions& options, int dpi);

// The page of the printer's paper, as it is set up.
PageSize PrinterPage(const QPrinter& printer);
// Prints one page on the printer's paper, the whole sheet as the page; message or empty as above.
QString PrintChart(QPrinter& printer, const ChartDocument& document, const ChartPageOptions& options);

} // namespace quilvane
