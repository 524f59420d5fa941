#pragma once

#include "chart/chart_render.hpp"

class QPrinter;

namespace quilvane {

// The paper the printer is set up with.
PageSize PrinterPage(const QPrinter& printer);
// Prints the sheets on the printer's paper, turned as the sheets need: every sheet, or those of the
// printer's page range (sheets from and to; a range past the last sheet ends at it, one starting past
// it is refused with a message). `sheets` of the output is the number printed.
ChartOutput PrintChart(QPrinter& printer, const ChartDocument& document, const ChartSheetOptions& options);

} // namespace quilvane
