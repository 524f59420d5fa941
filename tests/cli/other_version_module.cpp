// A toolkit module from another version of the program, which the program must refuse to use.
#include "cli/toolkit_work.hpp"

extern "C" __attribute__((visibility("default"))) const quilvane::ToolkitWork* quilvane_chart_toolkit() {
    static const quilvane::ToolkitWork work{"0.0-elsewhere", nullptr, nullptr, nullptr, nullptr, nullptr};
    return &work;
}
