// quilvane-chart as it would be with Qt Gui linked into the program instead of loaded from its
// module: what chart_tool_bench weighs the module against.
#include "cli/chart_tool.hpp"

int main(int argc, char* argv[]) {
    return quilvane::ChartToolMain(argc, argv, quilvane::LinkedToolkit());
}
