#pragma once

#include <QString>

#include "chart/chart_rules.hpp"

namespace quilvane {

// The chart options chosen last, kept in the program's settings across runs; a value that is not
// one the options offer (an edited or damaged settings file) gives that option's default.
[[nodiscard]] ChartExportSettings RememberedChartSettings();
void RememberChartSettings(const ChartExportSettings& settings);

// The file the chart was last printed to, when it was printed to a file; empty after printing on a
// printer, so the print dialog starts the way it was used last.
[[nodiscard]] QString RememberedPrintFile();
void RememberPrintFile(const QString& file);

} // namespace quilvane
