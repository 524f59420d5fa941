/*
 * Collects GIMP palette files and builds a menu that lists files. Folders are looked for first,
 * one wildcard level below a few fixed parents, then their *.gpl files are merged and sorted by
 * name. The menu builder knows nothing of palettes: it takes the list and the action for a chosen
 * path as callables and asks for the list again at each showing, so whatever the two refer to must
 * live as long as the menu.
 */
#include "main_window/colour_set_menu.hpp"

#include <algorithm>

#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QSet>
#include <QStandardPaths>

namespace quilvane {

namespace {
// The folders `parent`/V/`leaf` for each V matching `nameFilter`.
QStringList VersionFolders(const QString& parent, const QString& nameFilter, const QString& leaf) {
    QStringList out;
    const QDir dir(parent);
    // A parent that does not exist lists nothing, so it needs no check of its own. The order is
    // that of text, not of versions: 2.10 comes before 2.8.
    for (const QString& version :
         dir.entryList({nameFilter}, QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString folder = dir.filePath(version + QLatin1Char('/') + leaf);
        if (QFileInfo(folder).isDir()) {
            out << folder;
        }
    }
    return out;
}
} // namespace

QStringList GimpPaletteFolders() {
    QStringList folders;
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (!config.isEmpty()) {
        folders << VersionFolders(config + QStringLiteral("/GIMP"), QStringLiteral("*"),
                                  QStringLiteral("palettes"));
    }
    folders << VersionFolders(QDir::homePath(), QStringLiteral(".gimp-*"), QStringLiteral("palettes"));
    folders << VersionFolders(QStringLiteral("/usr/share/gimp"), QStringLiteral("*"),
                              QStringLiteral("palettes"));
    return folders;
}

QStringList GimpPaletteFiles() {
    QStringList files;
    QSet<QString> seen;
    for (const QString& folder : GimpPaletteFolders()) {
        const QDir dir(folder);
        for (const QFileInfo& file :
             dir.entryInfoList({QStringLiteral("*.gpl")}, QDir::Files | QDir::Readable)) {
            const QString path = file.absoluteFilePath();
            // The key is the absolute path, so files of the same name in two folders both stay in
            // the list.
            if (!seen.contains(path)) {
                seen.insert(path);
                files << path;
            }
        }
    }
    // Names that differ only in case compare as equal, and the stable sort leaves them in the
    // order of their folders.
    std::stable_sort(files.begin(), files.end(), [](const QString& a, const QString& b) {
        return QFileInfo(a).completeBaseName().compare(QFileInfo(b).completeBaseName(), Qt::CaseInsensitive) <
               0;
    });
    return files;
}

QMenu* MakeFileListMenu(const QString& title, const char* objectName, std::function<QStringList()> files,
                        const QString& emptyText, std::function<void(const QString&)> open, QWidget* parent) {
    auto* menu = new QMenu(title, parent);
    menu->setObjectName(QLatin1String(objectName));
    menu->setToolTipsVisible(true);
    const auto fill = [menu, files = std::move(files), emptyText, open = std::move(open)] {
        // Clearing also deletes the old actions, and their connections go with them, so refilling
        // does not pile up handlers.
        menu->clear();
        const QStringList list = files();
        if (list.isEmpty()) {
            menu->addAction(emptyText)->setEnabled(false);
            return;
        }
        for (const QString& path : list) {
            QString name = QFileInfo(path).completeBaseName();
            // A lone & would be taken as a mnemonic mark; doubled, "Black & White" shows as
            // written.
            QAction* action = menu->addAction(name.replace(QLatin1Char('&'), QStringLiteral("&&")));
            action->setToolTip(path);
            action->setData(path);
            QObject::connect(action, &QAction::triggered, menu, [open, path] { open(path); });
        }
    };
    QObject::connect(menu, &QMenu::aboutToShow, menu, fill);
    fill();
    return menu;
}

} // namespace quilvane
