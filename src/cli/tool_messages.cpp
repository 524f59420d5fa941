/*
 * Takes over the toolkit's messages, prints the serious ones as single lines on standard error,
 * and ends the process itself after a fatal one. ToolkitTask objects tell the handler what was
 * under way through one pointer shared by the whole process.
 */
#include "cli/tool_messages.hpp"

#include <atomic>
#include <cstdio>
#include <cstdlib>

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include "cli/chart_tool.hpp"
#include "decode/program_translation.hpp"

namespace quilvane {

namespace {

// Holds the caller's pointer, not a copy, so the text must outlive its ToolkitTask. It is atomic
// because a message can come from another thread.
std::atomic<const char*> currentTask{nullptr};

void Print(const QByteArray& line) {
    std::fputs("quilvane-chart: ", stderr);
    std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

void Handle(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type != QtCriticalMsg && type != QtFatalMsg) {
        return;
    }
    const QString firstLine = message.section(QLatin1Char('\n'), 0, 0).trimmed();
    if (type == QtCriticalMsg) {
        Print(firstLine.toUtf8());
        return;
    }
    // The task is kept untranslated and put into the program's language only here.
    const char* task = currentTask.load();
    Print(task != nullptr
              ? TranslatedText("quilvane::ToolMessages", task).toUtf8() + " (" + firstLine.toUtf8() + ")"
              : firstLine.toUtf8());
    // The toolkit would abort next; what was printed so far stays, and the status says it failed.
    std::fflush(stdout);
    // _Exit runs no exit handlers or static destructors.
    std::_Exit(kExitPictureRefused);
}

} // namespace

void InstallToolMessageHandler() {
    qInstallMessageHandler(&Handle);
}

// The exchange hands back the outer task's text, which the destructor restores, so nested tasks
// must end in reverse order of their start.
ToolkitTask::ToolkitTask(const char* whatFails) : previous_(currentTask.exchange(whatFails)) {}

ToolkitTask::~ToolkitTask() {
    currentTask.store(previous_);
}

} // namespace quilvane
