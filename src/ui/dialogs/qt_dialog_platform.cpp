/*
 * Answers Windows-style dialog, font and shell calls with Qt widgets. A request arrives as a
 * record of flags and NUL-padded UTF-8 buffers, becomes the settings of a modal Qt dialog, and an
 * accepted choice is written back into the same record; the file, colour, font and folder calls
 * return 0 when cancelled. Some calls depend on state left by earlier ones: a font goes from
 * CreateFontIndirect through SelectObject to GetTextFace, and folder handles stand for paths in
 * itemLists_ until FreeItemList drops them.
 */
#include "dialogs/qt_dialog_platform.hpp"

#include <cmath>

#include <QColorDialog>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QFontInfo>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>

#include "base/qt_colour.hpp"
#include "dialogs/qt_buffer_text.hpp"
#include "dialogs/system_text.hpp"

namespace quilvane {

namespace {

// A platform pattern list ("*.jpg;*.png") as a Qt name filter; "*.*" means every file here too.
QString NameFilter(const FilterPair& pair) {
    // Qt wants the patterns separated by spaces inside brackets, so the description "Pictures"
    // with "*.jpg;*.png" gives "Pictures (*.jpg *.png)". Empty parts, as after a trailing
    // semicolon, are dropped.
    QStringList patterns;
    for (const QString& p : QString::fromUtf8(pair.pattern.c_str()).split(u';', Qt::SkipEmptyParts)) {
        // To Qt "*.*" matches only names with a dot in them, which would hide files without an
        // extension.
        patterns << (p.trimmed() == QLatin1String("*.*") ? QStringLiteral("*") : p.trimmed());
    }
    return QString::fromUtf8(pair.description.c_str()) + QStringLiteral(" (") + patterns.join(u' ') +
           QStringLiteral(")");
}

} // namespace

QtDialogPlatform::QtDialogPlatform(QWidget* owner) : owner_(owner) {}

std::string QtDialogPlatform::ProgramFolder() {
    return ToBytes(QCoreApplication::applicationDirPath());
}

Handle QtDialogPlatform::InstanceHandle() {
    return static_cast<Handle>(QCoreApplication::applicationPid());
}

std::int32_t QtDialogPlatform::GetOpenFileName(OpenFileName& record) {
    return RunFileDialog(record, false);
}
std::int32_t QtDialogPlatform::GetSaveFileName(OpenFileName& record) {
    return RunFileDialog(record, true);
}

// Serves both file calls. The record is written only after a path is accepted, so a cancelled or
// refused choice leaves the caller's buffers and filter index as they were.
std::int32_t QtDialogPlatform::RunFileDialog(OpenFileName& record, bool save) {
    QFileDialog dialog(owner_);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    const bool mustExist = (record.Flags & 0x1000) != 0;
    // Only opening with this flag insists on an existing file; without it a name that does not
    // exist yet may be typed.
    dialog.setFileMode(!save && mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // Qt asks before overwriting by default, so the question is switched off unless the caller's
    // flags request it.
    if (save && (record.Flags & 0x2) == 0) {
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    }
    if (const QString title = FromBuffer(record.lpstrTitle); !title.isEmpty()) {
        dialog.setWindowTitle(title);
    }
    dialog.setDirectory(FromBuffer(record.lpstrInitialDir));
    QStringList filters;
    for (const FilterPair& pair : FilterPairs(record.lpstrFilter)) {
        filters << NameFilter(pair);
    }
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        // The index counts from 1: 2 selects filters[1]. Zero or a number past the list keeps Qt's
        // own choice, the first filter.
        if (record.nFilterIndex >= 1 && record.nFilterIndex <= filters.size()) {
            dialog.selectNameFilter(filters[record.nFilterIndex - 1]);
        }
    }
    // Qt adds this to a chosen name that has no suffix; an empty one adds nothing.
    dialog.setDefaultSuffix(FromBuffer(record.lpstrDefExt));
    if (const QString initial = FromBuffer(record.lpstrFile); !initial.isEmpty()) {
        dialog.selectFile(initial);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return 0;
    }
    const QString path = QDir::toNativeSeparators(dialog.selectedFiles().first());
    // The name and its NUL must fit the caller's buffer, or the next dialog could not take it.
    if (path.size() >= record.nMaxFile) {
        QMessageBox::warning(
            owner_, dialog.windowTitle(),
            QCoreApplication::translate("quilvane::QtDialogPlatform",
                                        "The file name is too long. Choose a shorter path."));
        return 0;
    }
    FillBuffer(record.lpstrFile, ToBytes(path));
    FillBuffer(record.lpstrFileTitle, ToBytes(QFileInfo(path).fileName()));
    // Back to counting from 1. A filter not found in the list gives -1 + 1 = 0, which the range
    // check above ignores if the record is used again.
    record.nFilterIndex = static_cast<std::int32_t>(filters.indexOf(dialog.selectedNameFilter()) + 1);
    return 1;
}

// Runs the colour dialog; the record's colour changes only when the user accepts.
std::int32_t QtDialogPlatform::ChooseColor(ChooseColorRecord& record) {
    // The custom colours are 16 entries of four bytes: red, green, blue and one byte not read
    // here. Entry 3 therefore starts at byte 12, and the buffer must hold all 64 bytes. Qt keeps
    // these slots for the whole process, so they are filled again before each dialog.
    for (int i = 0; i < 16; ++i) {
        const auto* entry = &record.lpCustColors[static_cast<std::size_t>(i) * 4];
        QColorDialog::setCustomColor(i, QColor(entry[0], entry[1], entry[2]));
    }
    QColorDialog dialog(owner_);
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if ((record.Flags & 0x1) != 0) { // the initial colour counts only when asked for
        dialog.setCurrentColor(FromPacked(record.rgbResult));
    }
    if (dialog.exec() != QDialog::Accepted) {
        return 0;
    }
    record.rgbResult = ToPacked(dialog.selectedColor());
    return 1;
}

// Turns the record's font into a QFont, lets the user change it, and writes the choice back as
// face, pixel height, style and point size. Cancelling leaves the record alone.
std::int32_t QtDialogPlatform::ChooseFont(ChooseFontRecord& record) {
    LogFont& lf = record.lpLogFont;
    QFont initial(FromBuffer(lf.lfFaceName));
    // iPointSize is in tenths of a point: 120 means 12 pt. Zero or less keeps the default size.
    if (record.iPointSize > 0) {
        initial.setPointSizeF(record.iPointSize / 10.0);
    }
    // Weights are reduced to two: 600 and above count as bold, and an accepted font comes back as
    // 700 or 400.
    initial.setBold(lf.lfWeight >= 600);
    initial.setItalic(lf.lfItalic != 0);
    initial.setUnderline(lf.lfUnderline != 0);
    initial.setStrikeOut(lf.lfStrikeOut != 0);
    QFontDialog dialog(initial, owner_);
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted) {
        return 0;
    }
    const QFont font = dialog.selectedFont();
    // A font sized in pixels reports -1 points; it is recorded as size 0 instead of a negative
    // one.
    const double points = font.pointSizeF() > 0 ? font.pointSizeF() : 0.0;
    lf.lfFaceName = FitField(font.family(), kFaceNameSize);
    // A point is 1/72 inch, so 12 pt at 96 dots per inch is 12 * 96 / 72 = 16 pixels, stored as
    // -16. The negative sign marks a character height rather than a cell height.
    lf.lfHeight =
        -static_cast<std::int32_t>(std::lround(points * GetDeviceCaps(record.hDC, kLogPixelsY) / 72.0));
    lf.lfWeight = font.bold() ? 700 : 400;
    lf.lfItalic = font.italic() ? 1 : 0;
    lf.lfUnderline = font.underline() ? 1 : 0;
    lf.lfStrikeOut = font.strikeOut() ? 1 : 0;
    record.iPointSize = static_cast<std::int32_t>(std::lround(points * 10));
    // Builds the style bits from the final font: regular gives 0x2400, bold italic 0x2300.
    record.nFontType =
        static_cast<std::int16_t>(0x2000 | (font.bold() ? 0x100 : 0x400) | (font.italic() ? 0x200 : 0));
    return 1;
}

// There is no device context behind this number; the calls that take one ignore it.
Handle QtDialogPlatform::GetDC(Handle) {
    return 1;
}

// Only the vertical resolution is answered; other indexes give 0. ChooseFont divides nothing by
// it, but its pixel heights scale with it.
std::int32_t QtDialogPlatform::GetDeviceCaps(Handle, std::int32_t index) {
    if (index != kLogPixelsY) {
        return 0;
    }
    // owner_ turns null once the window is destroyed, so the primary screen comes next, and 96 if
    // there is no screen.
    if (owner_) {
        return owner_->logicalDpiY();
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? static_cast<std::int32_t>(std::lround(screen->logicalDotsPerInchY())) : 96;
}

// Keeps one font at a time, and its handle is always 1: a second call replaces the first font. It
// takes effect for GetTextFace only after SelectObject.
Handle QtDialogPlatform::CreateFontIndirect(const LogFont& font) {
    QFont made(FromBuffer(font.lfFaceName));
    made.setBold(font.lfWeight >= 600);
    made.setItalic(font.lfItalic != 0);
    createdFont_ = made;
    return 1;
}

// Copies the created font, so creating another later does not disturb the selected one. The result
// 0 stands for the previous object; selecting it back changes nothing.
Handle QtDialogPlatform::SelectObject(Handle, Handle object) {
    if (object == 1) {
        selectedFont_ = createdFont_;
    }
    return 0;
}

// Gives the family Qt really uses for the selected font, which may be a substitute for the one
// asked for. size includes the NUL, so 32 leaves room for 31 bytes; the returned length leaves the
// NUL out.
std::int32_t QtDialogPlatform::GetTextFace(Handle, std::int32_t size, std::string& buffer) {
    if (size <= 0) {
        return 0;
    }
    std::string face = FitField(QFontInfo(selectedFont_).family(), static_cast<std::size_t>(size));
    // FitField ends its result with a NUL, so the search finds one.
    const auto length = face.find('\0');
    FillBuffer(buffer, face.substr(0, length));
    return static_cast<std::int32_t>(length);
}

std::int32_t QtDialogPlatform::MessageBox(const std::string& text, std::int32_t style,
                                          const std::string& title) {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // These bits alone choose the icon; 0x24, for example, gives the question mark. The rest of
    // the style is ignored.
    switch (style & 0x70) {
    case 0x10:
        icon = QMessageBox::Critical;
        break;
    case 0x20:
        icon = QMessageBox::Question;
        break;
    case 0x30:
        icon = QMessageBox::Warning;
        break;
    case 0x40:
        icon = QMessageBox::Information;
        break;
    default:
        break;
    }
    QMessageBox box(icon, FromBuffer(title), FromBuffer(text), QMessageBox::Ok, owner_);
    box.exec();
    return 1; // OK is the only button
}

std::int32_t QtDialogPlatform::WinHelp(Handle, const std::string&, std::int32_t, std::int32_t) {
    return 0;
}

std::int32_t QtDialogPlatform::ShellAbout(Handle, const std::string& app, const std::string& otherText,
                                          Handle) {
    QMessageBox::about(
        owner_, QCoreApplication::translate("quilvane::QtDialogPlatform", "About %1").arg(FromBuffer(app)),
        FromBuffer(otherText));
    return 1;
}

// Registers an existing folder and returns its handle. Handles count up from 1 and are not reused
// after being freed, which leaves 0 free to mean failure.
Handle QtDialogPlatform::ItemListFromPath(const std::string& path) {
    const QString folder = FromBuffer(path);
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        return 0;
    }
    itemLists_[nextItemList_] = folder;
    return nextItemList_++;
}

// The root handle only sets where browsing starts; an unknown one starts in the home folder. The
// chosen folder gets a new handle, which the caller releases with FreeItemList.
Handle QtDialogPlatform::BrowseForFolder(BrowseInfo& info) {
    const auto root = itemLists_.find(info.pidlRoot);
    QFileDialog dialog(owner_, FromBuffer(info.lpszTitle),
                       root == itemLists_.end() ? QDir::homePath() : root->second);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return 0;
    }
    itemLists_[nextItemList_] = QDir::toNativeSeparators(dialog.selectedFiles().first());
    return nextItemList_++;
}

bool QtDialogPlatform::PathFromItemList(Handle list, std::string& buffer) {
    const auto found = itemLists_.find(list);
    if (found == itemLists_.end()) {
        return false;
    }
    const std::string path = ToBytes(found->second);
    // The NUL needs a byte too: a buffer of 260 takes at most 259 bytes of path. The caller must
    // size the buffer beforehand, as a failed call leaves it untouched.
    if (path.size() >= buffer.size()) {
        return false;
    }
    FillBuffer(buffer, path);
    return true;
}

void QtDialogPlatform::FreeItemList(Handle list) {
    // Erasing an unknown or already freed handle does nothing.
    itemLists_.erase(list);
}

// The shell's error result: this desktop never formats a drive from here.
std::int32_t QtDialogPlatform::FormatDrive(Handle, std::int32_t, std::int32_t, std::int32_t) {
    return -1;
}

std::int32_t QtDialogPlatform::PickIcon(Handle, std::string&, std::int32_t, std::int32_t&) {
    return 0;
}

std::int32_t QtDialogPlatform::ExtractIconEx(const std::string&, std::int32_t, Handle& large, Handle& small,
                                             std::int32_t) {
    // Both handles are cleared so that the caller does not go on with old values.
    large = 0;
    small = 0;
    return 0;
}

Handle QtDialogPlatform::CopyIcon(Handle) {
    return 0;
}
void QtDialogPlatform::DestroyIcon(Handle) {}
void QtDialogPlatform::RestartDialog(Handle, const std::string&, std::int32_t) {}
void QtDialogPlatform::ShutDownDialog(Handle) {}
void QtDialogPlatform::FindFiles(std::int32_t, std::int32_t) {}
void QtDialogPlatform::ObjectProperties(Handle, std::int32_t, const std::string&, const std::string&) {}

void QtDialogPlatform::RunDialog(Handle, Handle, std::int32_t, const std::string& title,
                                 const std::string& prompt, std::int32_t) {
    const QString caption =
        title.empty() ? QCoreApplication::translate("quilvane::QtDialogPlatform", "Run") : FromBuffer(title);
    const QString label = prompt.empty() ? QCoreApplication::translate("quilvane::QtDialogPlatform",
                                                                       "Type the name of a program to start.")
                                         : FromBuffer(prompt);
    bool ok = false;
    const QString line = QInputDialog::getText(owner_, caption, label, QLineEdit::Normal, QString(), &ok);
    // Cancelling and entering only blanks both start nothing.
    if (ok && !line.trimmed().isEmpty()) {
        StartCommandLine(ToBytes(line), kNormalFocusWindow);
    }
}

// Starts the program itself with its arguments, never through a shell. A program that this
// desktop does not have (the control-panel lines name programs of another system) starts nothing.
std::int32_t QtDialogPlatform::StartCommandLine(const std::string& commandLine, std::int32_t) {
    const std::vector<std::string> parts = SplitCommandLine(commandLine);
    if (parts.empty()) {
        return 0;
    }
    // Looks a bare name up in the search path; an empty result means there is no such executable,
    // and 0 is returned.
    const QString program = QStandardPaths::findExecutable(QString::fromUtf8(parts.front().c_str()));
    if (program.isEmpty()) {
        return 0;
    }
    QStringList arguments;
    // Arguments stay separate list entries, so one containing spaces reaches the program whole.
    for (std::size_t i = 1; i < parts.size(); ++i) {
        arguments << QString::fromUtf8(parts[i].c_str());
    }
    qint64 pid = 0;
    // The started program is detached and keeps running after this one ends.
    if (!QProcess::startDetached(program, arguments, QString(), &pid)) {
        return 0;
    }
    return static_cast<std::int32_t>(pid);
}

// The wrapper shares ownership of the platform, but the window stays the caller's; the platform
// only watches it.
std::unique_ptr<CdlgEx> MakeQtDialog(QWidget* owner) {
    return std::make_unique<CdlgEx>(std::make_shared<QtDialogPlatform>(owner));
}

} // namespace quilvane
