target_sources(quilvane_core PRIVATE
    src/cli/chart_options.cpp
    src/cli/chart_report.cpp)
target_sources(quilvane_ui PRIVATE
    src/cli/chart_tool.cpp)
set_source_files_properties(src/cli/chart_tool.cpp PROPERTIES
    COMPILE_DEFINITIONS QUILVANE_VERSION="${PROJECT_VERSION}")
add_executable(quilvane-chart src/cli/chart_tool_main.cpp)
target_link_libraries(quilvane-chart PRIVATE quilvane_ui)
