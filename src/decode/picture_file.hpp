#pragma once

#include <QString>

namespace quilvane {

// The path as messages show it, quoted and with native separators.
QString QuotedPath(const QString& path);

// A picture file open for reading: a regular file and not empty, or the message that says why not.
struct PictureFile {
    int descriptor = -1; // owned by the caller when valid
    QString error;
};

// Only regular files are opened, and without blocking, so a named pipe without a writer or a
// device cannot hold the program; a missing file, a loop of links and a name too long for the
// system each get their own message.
PictureFile OpenPictureFile(const QString& path);

} // namespace quilvane
