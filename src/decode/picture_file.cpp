#include "decode/picture_file.hpp"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QStringList>

#include "decode/program_translation.hpp"

namespace quilvane {

namespace {

constexpr QChar kReplacement(0xFFFD);

// The one entry of the folder whose decoded name is `name`; empty when none or several fit, and
// `several` says which.
QByteArray MatchingEntry(const QByteArray& folder, const QString& name, bool& several) {
    DIR* dir = ::opendir(folder.isEmpty() ? "." : folder.constData());
    if (dir == nullptr) {
        return {};
    }
    QByteArray found;
    int matches = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray raw(entry->d_name);
        if (QFile::decodeName(raw) == name) {
            found = raw;
            ++matches;
        }
    }
    ::closedir(dir);
    several = matches > 1;
    return matches == 1 ? found : QByteArray();
}

QString Reason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

QString KindOf(mode_t mode) {
    if (S_ISFIFO(mode)) {
        return TranslatedText("quilvane::PictureFile", "a named pipe");
    }
    if (S_ISSOCK(mode)) {
        return TranslatedText("quilvane::PictureFile", "a socket");
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return TranslatedText("quilvane::PictureFile", "a device");
    }
    return TranslatedText("quilvane::PictureFile", "not a file of data");
}

PictureFile Refused(const QString& message) {
    return PictureFile{-1, message};
}

PictureFile NotRegular(const QString& path, mode_t mode) {
    if (S_ISDIR(mode)) {
        return Refused(TranslatedText("quilvane::PictureFile", "%1 is a folder, not a picture file.")
                           .arg(QuotedPath(path)));
    }
    return Refused(TranslatedText("quilvane::PictureFile",
                                  "The file %1 is not a regular file (it is %2), so it cannot be a picture.")
                       .arg(QuotedPath(path), KindOf(mode)));
}

PictureFile CannotOpen(const QString& path, int error) {
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return Refused(
            TranslatedText("quilvane::PictureFile", "The file %1 does not exist.").arg(QuotedPath(path)));
    case ELOOP:
        return Refused(
            TranslatedText("quilvane::PictureFile",
                           "The file %1 cannot be opened: its name leads round a loop of symbolic links.")
                .arg(QuotedPath(path)));
    case ENAMETOOLONG:
        return Refused(TranslatedText("quilvane::PictureFile",
                                      "The file %1 cannot be opened: its name is longer than the system "
                                      "allows.")
                           .arg(QuotedPath(path)));
    default:
        return Refused(TranslatedText("quilvane::PictureFile", "The file %1 cannot be read: %2.")
                           .arg(QuotedPath(path), Reason(error)));
    }
}

// The name of a file as the system holds it. Names that are not valid UTF-8 reach the program
// with U+FFFD in place of their odd bytes (the file dialog and the command line decode them so);
// such a name is matched against the entries of its folder, decoded the same way, so the file
// opens as long as one entry alone fits. `ambiguous` is set when several fit.
QByteArray NativeFileName(const QString& path, bool* ambiguous) {
    QByteArray direct = QFile::encodeName(path);
    struct stat st {};
    if (!path.contains(kReplacement) || ::lstat(direct.constData(), &st) == 0) {
        return direct;
    }
    // Walk the path one name at a time; only names holding U+FFFD need their folder's listing.
    const QStringList parts = path.split(QLatin1Char('/'));
    QByteArray resolved;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i > 0) {
            resolved += '/';
        }
        const QString& part = parts[i];
        QByteArray name = QFile::encodeName(part);
        if (part.contains(kReplacement)) {
            bool several = false;
            const QByteArray entry = MatchingEntry(resolved, part, several);
            if (!entry.isEmpty()) {
                name = entry;
            } else if (several && ambiguous != nullptr) {
                *ambiguous = true;
            }
        }
        resolved += name;
    }
    return resolved;
}

} // namespace

QString QuotedPath(const QString& path) {
    return QStringLiteral("\"%1\"").arg(QDir::toNativeSeparators(path));
}

PictureFile OpenPictureFile(const QString& path) {
    if (path.isEmpty()) {
        return CannotOpen(path, ENOENT);
    }
    bool ambiguous = false;
    const QByteArray native = NativeFileName(path, &ambiguous);
    struct stat st {};
    if (::stat(native.constData(), &st) != 0) {
        if (ambiguous) {
            return Refused(
                TranslatedText("quilvane::PictureFile",
                               "The file %1 cannot be opened: more than one file in its folder has a "
                               "name shown that way. Rename it to open it.")
                    .arg(QuotedPath(path)));
        }
        return CannotOpen(path, errno);
    }
    if (!S_ISREG(st.st_mode)) {
        return NotRegular(path, st.st_mode);
    }
    // The name may have been changed into a pipe since: opening without blocking and asking the
    // open file again settles it.
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return CannotOpen(path, errno);
    }
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return NotRegular(path, st.st_mode);
    }
    if (st.st_size == 0) {
        ::close(fd);
        return Refused(
            TranslatedText("quilvane::PictureFile", "The file %1 is empty.").arg(QuotedPath(path)));
    }
    // Reads from a regular file never wait; the flag is dropped only so later reads stay ordinary.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return PictureFile{fd, {}};
}

} // namespace quilvane
