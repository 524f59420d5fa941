target_sources(quilvane_core PRIVATE
    src/chart/chart_page.cpp)
