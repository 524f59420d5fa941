#pragma once

#include <string>
#include <vector>

#include <QTextStream>

#include "cli/toolkit_work.hpp"

namespace quilvane {

inline constexpr int kExitDone = 0;
inline constexpr int kExitPictureRefused = 1;
inline constexpr int kExitWrongArguments = 2;

// The whole run of quilvane-chart over its arguments (without the program name): results to `out`,
// messages to `err`. Returns the exit status. Pictures other than JPEG, source pictures and charts
// are done through `toolkit`, asked only when one is met; charts need its window platform started.
int RunChartTool(const std::vector<std::string>& arguments, QTextStream& out, QTextStream& err,
                 const ToolkitAccess& toolkit);

} // namespace quilvane
