#include "cli/tool_messages.hpp"

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#include <fcntl.h>
#include <unistd.h>

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include "cli/chart_tool.hpp"

namespace quilvane {

namespace {

std::atomic<const char*> currentTask{nullptr};

// Quiet spells may overlap on several threads: the first mutes, the last gives the stream back. A
// waiting turn keeps new spells from starting, so it comes soon.
std::mutex gate;
std::condition_variable changed;
int quietCount = 0;
int turnsWaiting = 0;
bool turnTaken = false;
int savedStandardError = -1;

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
    const char* task = currentTask.load();
    Print(task != nullptr ? QByteArray(task) + " (" + firstLine.toUtf8() + ")" : firstLine.toUtf8());
    // The toolkit would abort next; what was printed so far stays, and the status says it failed.
    std::fflush(stdout);
    std::_Exit(kExitPictureRefused);
}

} // namespace

void InstallToolMessageHandler() {
    qInstallMessageHandler(&Handle);
}

ToolkitTask::ToolkitTask(const char* whatFails) : previous_(currentTask.exchange(whatFails)) {}

ToolkitTask::~ToolkitTask() {
    currentTask.store(previous_);
}

QuietStandardError::QuietStandardError() {
    std::unique_lock lock(gate);
    changed.wait(lock, [] { return !turnTaken && turnsWaiting == 0; });
    if (quietCount++ == 0) {
        std::fflush(stderr);
        savedStandardError = ::dup(STDERR_FILENO);
        const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (savedStandardError >= 0 && nowhere >= 0) {
            ::dup2(nowhere, STDERR_FILENO);
        }
        if (nowhere >= 0) {
            ::close(nowhere);
        }
    }
}

QuietStandardError::~QuietStandardError() {
    const std::lock_guard lock(gate);
    if (--quietCount == 0 && savedStandardError >= 0) {
        std::fflush(stderr);
        ::dup2(savedStandardError, STDERR_FILENO);
        ::close(savedStandardError);
        savedStandardError = -1;
    }
    changed.notify_all();
}

StandardErrorTurn::StandardErrorTurn() {
    std::unique_lock lock(gate);
    ++turnsWaiting;
    changed.wait(lock, [] { return !turnTaken && quietCount == 0; });
    --turnsWaiting;
    turnTaken = true;
}

StandardErrorTurn::~StandardErrorTurn() {
    const std::lock_guard lock(gate);
    turnTaken = false;
    changed.notify_all();
}

} // namespace quilvane
