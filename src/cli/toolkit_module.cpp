// The toolkit's work as a module that quilvane-chart loads when a run needs it.
#include "cli/toolkit_work.hpp"
#include "files/temporary_files.hpp"

extern "C" __attribute__((visibility("default"))) const quilvane::ToolkitWork* quilvane_chart_toolkit() {
    // The module's files (the charts) are on a list of its own, cleared before the program's.
    quilvane::RemoveTemporaryFilesOnSignals();
    return &quilvane::LinkedToolkitWork();
}
