#pragma once

#include "cli/toolkit_work.hpp"

namespace quilvane {

// The file name of the module that holds the toolkit's work, beside the program.
inline constexpr const char* kToolkitModuleName = "quilvane-chart-toolkit.so";

// The toolkit's work from the module beside the running program, loaded at the first call that
// needs it; the reason it cannot be had is kept and given to every later call.
ToolkitAccess ModuleToolkit();

} // namespace quilvane
