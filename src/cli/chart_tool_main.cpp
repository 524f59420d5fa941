#include <memory>

#include <QGuiApplication>
#include <QTextStream>
#include <QThread>

#include <cstdio>

#include "cli/chart_options.hpp"
#include "cli/chart_tool.hpp"
#include "cli/tool_messages.hpp"

int main(int argc, char* argv[]) {
    quilvane::InstallToolMessageHandler();
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) {
        arguments.emplace_back(argv[i]);
    }
    // Only drawing a chart needs the window platform (for its fonts); every other run starts
    // without it, which is most of the start-up time. Charts are drawn off screen, with no display.
    std::unique_ptr<QCoreApplication> application;
    const quilvane::ParsedOptions parsed = quilvane::ParseChartToolArguments(arguments);
    if (parsed.options && quilvane::NeedsWindowPlatform(*parsed.options)) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        const quilvane::ToolkitTask task("charts cannot be drawn: the window platform did not start");
        application = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        // Claims this thread as the main one before the pictures' threads touch the toolkit.
        QThread::currentThread();
    }
    QTextStream out(stdout);
    QTextStream err(stderr);
    return quilvane::RunChartTool(arguments, out, err);
}
