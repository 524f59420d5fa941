# Files of this folder: core ones in quilvane_core, Qt ones in quilvane_ui.
target_sources(quilvane_core PRIVATE
    src/dialogs/system_text.cpp
    src/dialogs/cdlg_ex.cpp
    src/dialogs/cdlg_ex_shell.cpp
    src/dialogs/cdlg_ex_members.cpp)
target_sources(quilvane_ui PRIVATE
    src/dialogs/qt_dialog_platform.cpp
    src/dialogs/qt_printer_platform.cpp)
