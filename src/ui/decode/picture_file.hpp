#pragma once

#include <QByteArray>
#include <QString>

namespace quilvane {

// The name of a file as the system holds it. Names that are not valid UTF-8 reach the program
// with U+FFFD in place of their odd bytes (the file dialog and the command line decode them so);
// such a name is matched against the entries of its folder, decoded the same way, so the file
// opens as long as one entry alone fits. `ambiguous`, when given, is set when several fit.
QByteArray NativeFileName(const QString& path, bool* ambiguous = nullptr);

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
