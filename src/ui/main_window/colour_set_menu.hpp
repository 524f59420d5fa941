#pragma once

#include <functional>

#include <QString>
#include <QStringList>

class QMenu;
class QWidget;

namespace quilvane {

// The GIMP palettes on this machine: the user's own (GIMP's palette folders under the
// configuration folder, and the older ~/.gimp-2.x folders) and those Debian's packages share
// (/usr/share/gimp/*/palettes), each *.gpl file once, sorted by name.
[[nodiscard]] QStringList GimpPaletteFiles();

// Folders searched for them, as patterns of one wildcard level; for tests and the README.
[[nodiscard]] QStringList GimpPaletteFolders();

// A menu listing `files` by name (the full path as tooltip), calling `open` with the chosen one; one
// disabled entry saying `emptyText` when there are none. Filled afresh each time it is about to show.
QMenu* MakeFileListMenu(const QString& title, const char* objectName, std::function<QStringList()> files,
                        const QString& emptyText, std::function<void(const QString&)> open, QWidget* parent);

} // namespace quilvane
