target_sources(quilvane_core PRIVATE
    src/main_window/conversion.cpp
    src/main_window/reduction.cpp
    src/main_window/sampled_picture.cpp)
target_sources(quilvane_ui PRIVATE
    src/main_window/picture_box.cpp
    src/main_window/main_window.cpp
    src/main_window/jpeg_sampling.cpp
    src/main_window/picture_loading.cpp)
