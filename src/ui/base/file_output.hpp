#pragma once

#include <filesystem>
#include <functional>

#include <QByteArray>
#include <QString>

class QIODevice;

namespace quilvane {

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

} // namespace quilvane
