#pragma once

#include <QSettings>
#include <QString>

namespace quilvane {

// Where the settings that outlive a run are kept: $XDG_CONFIG_HOME/quilvane/quilvane.conf (by
// default ~/.config/quilvane/quilvane.conf).
[[nodiscard]] QString ProgramSettingsFile();

// The program's one settings object, for the window's thread, kept for the whole run. It reads and
// writes the settings file only when that is a regular file (or a link to one) or not there yet:
// anything else (a named pipe, a device, a folder) could block the program or is not ours to
// replace. Then the settings start from their defaults and are kept in memory for this run only, and
// the user is told so once, through ShowUserMessage, the first time the settings are asked for.
// Every remembered setting goes through here; sync() after a change that must outlive a crash.
[[nodiscard]] QSettings& ProgramSettings();

} // namespace quilvane
