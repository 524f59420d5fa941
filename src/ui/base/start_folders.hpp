#pragma once

#include <QString>

#include "launch/file_kind.hpp"

namespace quilvane {

// Where the first file dialog of a run starts for pictures or designs: the folder the last one of
// that kind came from (kept across runs in the program's settings), else the user's Pictures or
// Documents folder, else home.
[[nodiscard]] QString DialogStartFolder(FileKind kind);

// Keeps the folder of `file` as the start for its kind, after it was opened or saved.
void RememberFolderOf(FileKind kind, const QString& file);

} // namespace quilvane
