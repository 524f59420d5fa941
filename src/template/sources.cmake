# Files of this folder: core ones in quilvane_core, Qt ones in quilvane_ui.
target_sources(quilvane_core PRIVATE
    src/template/design_file.cpp)
