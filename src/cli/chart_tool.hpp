#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QString>
#include <QStringList>
#include <QTextStream>

#include "chart/chart_document.hpp"
#include "cli/chart_options.hpp"
#include "cli/chart_report.hpp"
#include "cli/toolkit_work.hpp"
#include "colour/grids.hpp"

namespace quilvane {

inline constexpr int kExitDone = 0;
inline constexpr int kExitPictureRefused = 1;
inline constexpr int kExitWrongArguments = 2;

// What one picture gives: its table or JSON line (empty when it was not converted), then the
// messages of what failed, in the order a serial run meets them.
struct PictureOutcome {
    QString report;
    QStringList failures;
    bool wrongArguments = false; // refused for what was asked (a crop outside the picture)
};

// Writes the source picture and the chart a picture asks for (--source, --chart) through the
// toolkit, bringing it in only when one is asked for. `chartDocument` makes the chart's content; the
// sheets and files written go to `chart`, the messages of what failed to `failures`.
void WriteToolkitOutputs(const ChartToolOptions& o, const std::string& picture, const SourceImage& source,
                         const std::function<ChartDocument()>& chartDocument, const ToolkitAccess& toolkit,
                         QStringList& failures, std::optional<ChartWritten>& chart);

// The whole run of quilvane-chart over its arguments (without the program name): results to `out`,
// messages to `err`. Returns the exit status. Pictures other than JPEG, source pictures and charts
// are done through `toolkit`, asked only when one is met; charts need its window platform started.
int RunChartTool(const std::vector<std::string>& arguments, QTextStream& out, QTextStream& err,
                 const ToolkitAccess& toolkit);

// The same run over arguments already parsed (the program parses them once, before choosing whether
// to start the window platform).
int RunChartTool(const ParsedOptions& parsed, QTextStream& out, QTextStream& err,
                 const ToolkitAccess& toolkit);

// The program's whole process over main's arguments, with the toolkit's work from `toolkit`: the
// arguments parsed once, the window platform started only for a run that draws a chart, then the run.
int ChartToolMain(int argc, char** argv, const ToolkitAccess& toolkit);

} // namespace quilvane
