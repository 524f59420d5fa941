target_sources(quilvane_core PRIVATE
    src/cli/chart_options.cpp
    src/cli/chart_report.cpp)
