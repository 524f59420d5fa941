target_sources(quilvane_core PRIVATE
    src/colour/color.cpp
    src/colour/palettes.cpp
    src/colour/random_source.cpp)
