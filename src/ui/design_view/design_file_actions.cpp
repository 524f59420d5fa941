#include "design_view/design_file_actions.hpp"

#include <filesystem>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include "base/file_output.hpp"
#include "base/start_folders.hpp"
#include "base/user_message.hpp"
#include "dialogs/dialog_errors.hpp"
#include "dialogs/qt_dialog_platform.hpp"

namespace quilvane {

namespace {
// Open and save dialog options: hide the read-only box; the folder (open: the file) must exist.
constexpr std::int32_t kHideReadOnly = 0x4;
constexpr std::int32_t kPathMustExist = 0x800;
constexpr std::int32_t kFileMustExist = 0x1000;
constexpr int kLongestFileName = 255; // what the wrapper's file buffer holds
} // namespace

namespace {
// Saves through `save` (given the file and whether an existing file that is no design may be
// replaced), unless `wrongName` says why the name does not fit this kind of design; every refusal
// and failure is shown to the user.
template <typename Save>
bool SaveUnder(QWidget* parent, const QString& path, const ChartPrompts& prompts, const QString& wrongName,
               Save save) {
    const QString notSaved = QCoreApplication::translate("quilvane::DesignFileActions", "Design not saved");
    if (!wrongName.isEmpty()) {
        ShowUserMessage(parent, notSaved, wrongName);
        return false;
    }
    const auto mayReplace = [&] {
        return prompts.question &&
               prompts.question(
                   parent, QCoreApplication::translate("quilvane::DesignFileActions", "Replace file?"),
                   QCoreApplication::translate("quilvane::DesignFileActions",
                                               "%1 is not a design file. Replace it with the design?")
                       .arg(path));
    };
    const DesignSaveResult result = save(ToFilePath(path), mayReplace);
    if (!result.error.empty()) {
        ShowUserMessage(parent, notSaved, QString::fromStdString(result.error));
    }
    return result.saved;
}
} // namespace

bool SaveDesignAs(QWidget* parent, const ColourGrid& design, int palette, const QString& path,
                  const ChartPrompts& prompts) {
    // A record under a document's name would be taken for a document, and not open again.
    const QString wrongName =
        HasDesignDocumentName(ToFilePath(path))
            ? QCoreApplication::translate("quilvane::DesignFileActions",
                                          "A design in a built-in palette is saved as a design record, whose "
                                          "name does not end in .qlvd; %1 does.")
                  .arg(path)
            : QString();
    return SaveUnder(parent, path, prompts, wrongName,
                     [&](const std::filesystem::path& file, const auto& mayReplace) {
                         return SaveDesignFileAs(file, design, palette, mayReplace);
                     });
}

bool SaveDocumentAs(QWidget* parent, const DesignDocument& document, const QString& path,
                    const ChartPrompts& prompts) {
    const QString wrongName =
        HasDesignDocumentName(ToFilePath(path))
            ? QString()
            : QCoreApplication::translate("quilvane::DesignFileActions",
                                          "A design in the colours of a set is saved as a design document, "
                                          "whose name ends in .qlvd; %1 does not.")
                  .arg(path);
    return SaveUnder(parent, path, prompts, wrongName,
                     [&](const std::filesystem::path& file, const auto& mayReplace) {
                         return SaveDesignDocument(file, document, mayReplace);
                     });
}

bool IsDesignDocumentPath(const QString& path) {
    const std::filesystem::path file = ToFilePath(path);
    if (HasDesignDocumentName(file)) {
        return true;
    }
    QFile in(path);
    // Only a regular file is looked into, so a pipe cannot hold the window up.
    if (!QFileInfo(path).isFile() || !in.open(QIODevice::ReadOnly)) {
        return false;
    }
    return in.read(static_cast<qint64>(kDesignDocumentStart.size())).toStdString() == kDesignDocumentStart;
}

std::optional<DesignDocument> OpenDocumentFrom(QWidget* parent, const QString& path) {
    DesignDocumentRead read = LoadDesignDocument(ToFilePath(path));
    if (!read.document) {
        ShowUserMessage(parent,
                        QCoreApplication::translate("quilvane::DesignFileActions", "Design not loaded"),
                        QString::fromStdString(read.error));
        return std::nullopt;
    }
    return std::move(read.document);
}

std::optional<LoadedDesign> OpenDesignFrom(QWidget* parent, const QString& path) {
    DesignLoadResult result = LoadDesignFile(ToFilePath(path), LinkRule::Follow);
    if (!result.design) {
        ShowUserMessage(parent,
                        QCoreApplication::translate("quilvane::DesignFileActions", "Design not loaded"),
                        QString::fromStdString(result.error));
        return std::nullopt;
    }
    return result.design;
}

QString ChooseDesignPath(QWidget* parent, const ChartPrompts& prompts, bool save, const QString& last,
                         bool document) {
    if (!prompts.fileDialog) {
        return {};
    }
    const std::unique_ptr<CdlgEx> dialog = prompts.fileDialog(parent);
    dialog->CancelError(true); // a cancelled dialog leaves FileName as it was; the error tells them apart
    dialog->DialogTitle(
        ToU16String(save ? QCoreApplication::translate("quilvane::DesignFileActions", "Save design as")
                         : QCoreApplication::translate("quilvane::DesignFileActions", "Open design")));
    dialog->Filter(
        ToU16String(!save      ? QCoreApplication::translate("quilvane::DesignFileActions",
                                                             "Quilvane designs|*.qlv;*.qlvd|All files|*.*")
                    : document ? QCoreApplication::translate("quilvane::DesignFileActions",
                                                             "Quilvane design documents|*.qlvd|All files|*.*")
                               : QCoreApplication::translate("quilvane::DesignFileActions",
                                                             "Quilvane designs|*.qlv|All files|*.*")));
    dialog->FilterIndex(1);
    dialog->DefaultExt(document ? u"qlvd" : u"qlv");
    dialog->flags(kHideReadOnly | (save ? kPathMustExist : kFileMustExist));
    // A kept name leads the dialog to its own folder; without one it starts where designs were last.
    dialog->InitDir(ToU16String(DialogStartFolder(FileKind::Design)));
    const std::u16string previous = ToU16String(last);
    dialog->FileName(previous.size() <= kLongestFileName ? previous : std::u16string());
    try {
        if (save) {
            dialog->ShowSave();
        } else {
            dialog->ShowOpen();
        }
    } catch (const DialogCancelled&) {
        return {};
    }
    return ToQString(dialog->FileName());
}

} // namespace quilvane
