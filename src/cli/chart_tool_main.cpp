#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>

#include "cli/chart_tool.hpp"

int main(int argc, char* argv[]) {
    // Charts are drawn off screen: no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication application(argc, argv);
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) {
        arguments.emplace_back(argv[i]);
    }
    QTextStream out(stdout);
    QTextStream err(stderr);
    return quilvane::RunChartTool(arguments, out, err);
}
