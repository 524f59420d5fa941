#pragma once

namespace quilvane {

// Routes the toolkit's own messages, so that standard error holds only the tool's: notes and
// warnings (a missing runtime folder, a substituted font) are dropped; a critical message is printed
// as "quilvane-chart: " and its text; a fatal one as "quilvane-chart: " and the task that failed
// (see ToolkitTask) with the toolkit's first line, after which the run ends with status 1.
// Install it before the toolkit starts.
void InstallToolMessageHandler();

// Names what the toolkit is doing while it lives, for the message should it fail fatally.
class ToolkitTask {
public:
    explicit ToolkitTask(const char* whatFails);
    ~ToolkitTask();
    ToolkitTask(const ToolkitTask&) = delete;
    ToolkitTask& operator=(const ToolkitTask&) = delete;

private:
    const char* previous_;
};

} // namespace quilvane
