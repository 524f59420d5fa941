#pragma once

#include <string>
#include <vector>

#include <QString>
#include <QTextStream>

#include "colour/grids.hpp"

namespace quilvane {

inline constexpr int kExitDone = 0;
inline constexpr int kExitPictureRefused = 1;
inline constexpr int kExitWrongArguments = 2;

// Writes the 32 x 32 source picture as a PNG, all or nothing. Returns a message naming the file, or
// empty when written.
QString WriteSourcePng(const SourceImage& source, const QString& path);

// The whole run of quilvane-chart over its arguments (without the program name): results to `out`,
// messages to `err`. Returns the exit status. Needs a QGuiApplication for charts.
int RunChartTool(const std::vector<std::string>& arguments, QTextStream& out, QTextStream& err);

} // namespace quilvane
