#include "base/program_settings.hpp"

#include <cerrno>
#include <cstring>
#include <memory>

#include <QCoreApplication>
#include <QFile>
#include <QStandardPaths>

#include <sys/stat.h>

#include "base/user_message.hpp"

namespace quilvane {

namespace {

// Why a file the settings would read cannot be used, or an empty text when it is a regular file or
// is not there at all. The file is looked at, never opened, so a pipe cannot block here.
QString Unusable(const QString& file) {
    struct stat st {};
    if (::stat(QFile::encodeName(file).constData(), &st) != 0) {
        if (errno == ENOENT) {
            return {};
        }
        return QString::fromLocal8Bit(std::strerror(errno));
    }
    if (!S_ISREG(st.st_mode)) {
        return QCoreApplication::translate("quilvane::ProgramSettings", "it is not a regular file");
    }
    return {};
}

// A name under a device, so every attempt to read or write it fails at once: the settings object
// then keeps what it is given in memory.
const char* const kNowhere = "/dev/null/quilvane.conf";

} // namespace

QString ProgramSettingsFile() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/quilvane/quilvane.conf");
}

QSettings& ProgramSettings() {
    static std::unique_ptr<QSettings> settings;
    if (settings) {
        return *settings;
    }
    const QString file = ProgramSettingsFile();
    // QSettings locks the file through a second one beside it while it writes, and reads that too.
    QString reason = Unusable(file);
    if (reason.isEmpty()) {
        reason = Unusable(file + QStringLiteral(".lock"));
    }
    // Named outright, so that no other file (the organisation's, the system's) is read either.
    settings = std::make_unique<QSettings>(reason.isEmpty() ? file : QString::fromLatin1(kNowhere),
                                           QSettings::NativeFormat);
    if (!reason.isEmpty()) {
        ShowUserMessage(nullptr,
                        QCoreApplication::translate("quilvane::ProgramSettings", "Settings not read"),
                        QCoreApplication::translate("quilvane::ProgramSettings",
                                                    "The settings file %1 is not used: %2. Quilvane starts "
                                                    "from its defaults, and what it remembers in this run "
                                                    "(folders, options) is forgotten when it ends.")
                            .arg(file, reason));
    }
    return *settings;
}

} // namespace quilvane
