// The toolkit's work as a module that quilvane-chart loads when a run needs it.
#include "cli/toolkit_work.hpp"

extern "C" __attribute__((visibility("default"))) const quilvane::ToolkitWork* quilvane_chart_toolkit() {
    return &quilvane::LinkedToolkitWork();
}
