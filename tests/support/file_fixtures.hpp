#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace quilvane::fixtures {

// The whole of a file; empty when it cannot be read.
inline QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace quilvane::fixtures
