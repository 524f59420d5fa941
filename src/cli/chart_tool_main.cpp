#include "cli/chart_tool.hpp"
#include "cli/toolkit_loader.hpp"

// What needs Qt Gui comes from the module beside the program, loaded at the first need.
int main(int argc, char* argv[]) {
    return quilvane::ChartToolMain(argc, argv, quilvane::ModuleToolkit());
}
