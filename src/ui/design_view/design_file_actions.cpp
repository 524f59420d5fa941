#include "design_view/design_file_actions.hpp"

#include <filesystem>

#include <QFile>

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

bool SaveDesignAs(QWidget* parent, const ColourGrid& design, int palette, const QString& path,
                  const ChartPrompts& prompts) {
    const auto mayReplace = [&] {
        return prompts.question &&
               prompts.question(
                   parent, QStringLiteral("Replace file?"),
                   QStringLiteral("%1 is not a design file. Replace it with the design?").arg(path));
    };
    const DesignSaveResult result = SaveDesignFileAs(ToFilePath(path), design, palette, mayReplace);
    if (!result.error.empty()) {
        ShowUserMessage(parent, QStringLiteral("Design not saved"), QString::fromStdString(result.error));
    }
    return result.saved;
}

std::optional<LoadedDesign> OpenDesignFrom(QWidget* parent, const QString& path) {
    DesignLoadResult result = LoadDesignFile(ToFilePath(path), LinkRule::Follow);
    if (!result.design) {
        ShowUserMessage(parent, QStringLiteral("Design not loaded"), QString::fromStdString(result.error));
        return std::nullopt;
    }
    return result.design;
}

QString ChooseDesignPath(QWidget* parent, const ChartPrompts& prompts, bool save, const QString& last) {
    if (!prompts.fileDialog) {
        return {};
    }
    const std::unique_ptr<CdlgEx> dialog = prompts.fileDialog(parent);
    dialog->CancelError(true); // a cancelled dialog leaves FileName as it was; the error tells them apart
    dialog->DialogTitle(save ? u"Save design as" : u"Open design");
    dialog->Filter(u"Quilvane designs|*.qlv|All files|*.*");
    dialog->FilterIndex(1);
    dialog->DefaultExt(u"qlv");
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
