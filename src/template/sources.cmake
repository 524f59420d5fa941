target_sources(quilvane_core PRIVATE
    src/template/design_file.cpp
    src/template/leading_number.cpp
    src/template/template_layout.cpp)
target_sources(quilvane_ui PRIVATE
    src/template/chart_painter.cpp
    src/template/template_widgets.cpp
    src/template/template_window.cpp
    src/template/render_template.cpp)
