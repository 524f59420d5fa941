target_sources(quilvane_core PRIVATE
    src/chart/chart_document.cpp
    src/chart/chart_page.cpp
    src/chart/chart_rules.cpp)
target_sources(quilvane_ui PRIVATE
    src/chart/chart_actions.cpp
    src/chart/chart_render.cpp
    src/chart/export_options_dialog.cpp)
