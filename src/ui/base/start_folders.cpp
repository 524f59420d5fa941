/*
 * Remembers one folder per file kind and offers it as the start of the next file dialog. Both
 * functions use the same settings key, and StartFolder chooses among the remembered, standard and
 * home folders.
 */
#include "base/start_folders.hpp"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "base/file_output.hpp"
#include "base/program_settings.hpp"
#include "launch/start_folder.hpp"

namespace quilvane {

namespace {
QString Key(FileKind kind) {
    return kind == FileKind::Picture ? QStringLiteral("folders/lastPicture")
                                     : QStringLiteral("folders/lastDesign");
}
} // namespace

QString DialogStartFolder(FileKind kind) {
    const QString remembered = ProgramSettings().value(Key(kind)).toString();
    const QString standard = QStandardPaths::writableLocation(
        kind == FileKind::Picture ? QStandardPaths::PicturesLocation : QStandardPaths::DocumentsLocation);
    const std::filesystem::path start =
        StartFolder(ToFilePath(remembered), ToFilePath(standard), ToFilePath(QDir::homePath()));
    // Undoes the encoding ToFilePath applied, so folder names beyond ASCII come back intact.
    return QFile::decodeName(start.c_str());
}

void RememberFolderOf(FileKind kind, const QString& file) {
    QSettings& settings = ProgramSettings();
    settings.setValue(Key(kind), QFileInfo(file).absolutePath());
    // Writes the settings out now, so the folder survives a crash later in the run.
    settings.sync();
}

} // namespace quilvane
