#pragma once

#include "chart/chart_render.hpp"

class QPrinter;

namespace quilvane {

// The paper the printer is set up with.
PageSize PrinterPage(const QPrinter& printer);
// Prints every sheet on the printer's paper, turned as the sheets need.
ChartOutput PrintChart(QPrinter& printer, const ChartDocument& document, const ChartSheetOptions& options);

} // namespace quilvane
