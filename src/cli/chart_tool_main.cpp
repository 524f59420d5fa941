#include <memory>

#include <QCoreApplication>
#include <QTextStream>
#include <QThread>

#include "cli/chart_options.hpp"
#include "cli/chart_tool.hpp"
#include "cli/tool_messages.hpp"
#include "cli/toolkit_loader.hpp"
#include "files/temporary_files.hpp"

int main(int argc, char* argv[]) {
    // Before any thread: a run stopped by Ctrl-C, a kill or a closed terminal leaves no half-written
    // file behind, and ends as that signal ends it.
    quilvane::RemoveTemporaryFilesOnSignals();
    quilvane::InstallToolMessageHandler();
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) {
        arguments.emplace_back(argv[i]);
    }
    // Only a chart needs the window platform (for its fonts); every other run starts without it and
    // without Qt Gui, which are most of the start-up time.
    const quilvane::ToolkitAccess toolkit = quilvane::ModuleToolkit();
    std::unique_ptr<QCoreApplication> application;
    const quilvane::ParsedOptions parsed = quilvane::ParseChartToolArguments(arguments);
    if (parsed.options && quilvane::NeedsWindowPlatform(*parsed.options)) {
        // Without the module each chart is refused with the reason.
        if (const quilvane::ToolkitWork* work = toolkit(nullptr)) {
            const quilvane::ToolkitTask task("charts cannot be drawn: the window platform did not start");
            application.reset(work->startWindowPlatform(argc, argv));
        }
    }
    // Claims this thread as the main one before the pictures' threads touch Qt.
    QThread::currentThread();
    QTextStream out(stdout);
    QTextStream err(stderr);
    return quilvane::RunChartTool(parsed, out, err, toolkit);
}
