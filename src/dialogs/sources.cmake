# Files of this folder: core ones in quilvane_core, Qt ones in quilvane_ui.
