target_sources(quilvane_core PRIVATE
    src/main_window/conversion.cpp
    src/main_window/reduction.cpp)
target_sources(quilvane_ui PRIVATE
    src/main_window/picture_box.cpp
    src/main_window/main_window.cpp)
