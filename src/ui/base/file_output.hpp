#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include <QByteArray>
#include <QString>
#include <QStringList>

class QIODevice;

namespace quilvane {

class FileSet;

// A file named as Qt names it, in the system's file-name encoding, for the core's file calls.
[[nodiscard]] std::filesystem::path ToFilePath(const QString& path);

// Both write the whole file at `path` (in the system's file-name encoding) the way the core's
// WriteWholeFile does: it lands whole, or what was at the path stays as it was. Each returns an
// empty text, or why it failed, in words fit to follow "Could not write PATH: ".
QString WriteFileWhole(const QString& path, const QByteArray& bytes);

// For content made piece by piece: `content` writes into the device it is handed (open for
// writing, not seekable) and returns an empty text, or its own reason for giving up. A write to the
// device that fails returns -1 with the device's errorString() set, and the reason is that one.
QString WriteFileWhole(const QString& path, const std::function<QString(QIODevice& device)>& content);

// Files that land together or not at all (the core's FileSet): each Add writes one whole beside its
// path, as WriteFileWhole does, and Land puts them all in place. Dropped unlanded, the files at every
// path stay as they were.
class FileSetWriter {
public:
    FileSetWriter();
    ~FileSetWriter();
    FileSetWriter(const FileSetWriter&) = delete;
    FileSetWriter& operator=(const FileSetWriter&) = delete;

    // The same content and answer as WriteFileWhole's.
    QString Add(const QString& path, const std::function<QString(QIODevice& device)>& content);
    // Empty when every file landed; else why one could not be put in place, that file's path in
    // `failedPath` when given.
    QString Land(QString* failedPath = nullptr);
    // Takes over the files of `other`, after this set's own, to land with them; `other` is left empty.
    void Take(FileSetWriter& other);
    // The paths added, in order.
    [[nodiscard]] const QStringList& Paths() const { return paths_; }

private:
    std::unique_ptr<FileSet> set_;
    QStringList paths_;
};

} // namespace quilvane
