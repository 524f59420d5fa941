/*
 * Turns what a drag carries into files the program can open. A drop handler passes the mime data
 * through LocalFiles and hands the resulting list to OpenFirstFile, which works out the kind of
 * the first entry and leaves the opening itself to the caller's callback.
 */
#include "base/file_drops.hpp"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QUrl>

#include "base/file_output.hpp"
#include "base/user_message.hpp"

namespace quilvane {

QStringList LocalFiles(const QMimeData* data) {
    QStringList files;
    if (data == nullptr) {
        return files;
    }
    // Keeps the drag's order, on which OpenFirstFile's choice depends; a web link between two
    // files is left out without disturbing it.
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile()) {
            files << url.toLocalFile();
        }
    }
    return files;
}

FileKind KindOfLocalFile(const QString& file) {
    return KindOfFile(ToFilePath(file));
}

void OpenFirstFile(QWidget* parent, const QStringList& files,
                   const std::function<void(const QString& file, FileKind kind)>& open) {
    if (files.isEmpty()) {
        return;
    }
    // These native-separator copies serve only the note; `open` gets the path as Qt spells it.
    std::vector<std::string> names;
    for (const QString& file : files) {
        names.push_back(QDir::toNativeSeparators(file).toStdString());
    }
    if (const std::optional<std::string> note = OnlyFirstFileNote(names)) {
        ShowUserMessage(parent, QCoreApplication::translate("quilvane::FileDrops", "Several files"),
                        QString::fromStdString(*note));
    }
    const QString& first = files.front();
    open(first, KindOfLocalFile(first));
}

} // namespace quilvane
