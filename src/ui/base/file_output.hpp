#pragma once

#include <QByteArray>
#include <QString>

namespace quilvane {

// Writes `bytes` as the whole file at `path` (in the system's file-name encoding), the way the
// core's WriteWholeFile does: it lands whole, or what was at the path stays as it was. Returns an
// empty text, or why it failed, in words fit to follow "Could not write PATH: ".
QString WriteFileWhole(const QString& path, const QByteArray& bytes);

} // namespace quilvane
