#pragma once

#include <map>
#include <memory>
#include <string>

#include <QFont>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "dialogs/cdlg_ex.hpp"
#include "dialogs/dialog_platform.hpp"

namespace quilvane {

inline QString ToQString(const std::u16string& text) {
    return QString::fromStdU16String(text);
}
inline std::u16string ToU16String(const QString& text) {
    return text.toStdU16String();
}

// The dialog platform on this desktop: Qt's own (non-native) dialogs, so they look and behave the
// same everywhere. Every dialog is owned by the window given here; the wrapper's hOwner number
// has no meaning on this desktop. Services the desktop has no counterpart for answer as an
// unavailable service does and touch nothing: help, drive formatting, the icon picker and icon
// extraction, the restart, shut-down, find-files and object-property dialogs.
class QtDialogPlatform : public DialogPlatform {
public:
    explicit QtDialogPlatform(QWidget* owner);

    std::string ProgramFolder() override;
    Handle InstanceHandle() override;
    std::int32_t GetOpenFileName(OpenFileName& record) override;
    std::int32_t GetSaveFileName(OpenFileName& record) override;
    std::int32_t ChooseColor(ChooseColorRecord& record) override;
    std::int32_t ChooseFont(ChooseFontRecord& record) override;
    std::int32_t PrintDlg(PrintDlgRecord& record) override;
    Handle GetDC(Handle window) override;
    std::int32_t GetDeviceCaps(Handle dc, std::int32_t index) override;
    Handle CreateFontIndirect(const LogFont& font) override;
    Handle SelectObject(Handle dc, Handle object) override;
    std::int32_t GetTextFace(Handle dc, std::int32_t size, std::string& buffer) override;
    PrinterReading CurrentPrinter() override;
    std::vector<std::string> InstalledPrinters() override;
    void MakeCurrentPrinter(std::size_t index) override;
    void ApplyPrinterSettings(std::int16_t copies, std::int16_t duplex, std::int16_t orientation) override;
    std::int32_t MessageBox(const std::string& text, std::int32_t style, const std::string& title) override;
    std::int32_t WinHelp(Handle owner, const std::string& helpFile, std::int32_t command,
                         std::int32_t data) override;
    std::int32_t ShellAbout(Handle owner, const std::string& app, const std::string& otherText,
                            Handle icon) override;
    Handle ItemListFromPath(const std::string& path) override;
    Handle BrowseForFolder(BrowseInfo& info) override;
    bool PathFromItemList(Handle list, std::string& buffer) override;
    void FreeItemList(Handle list) override;
    std::int32_t FormatDrive(Handle owner, std::int32_t drive, std::int32_t capacity,
                             std::int32_t formatType) override;
    std::int32_t PickIcon(Handle owner, std::string& fileBuffer, std::int32_t reserved,
                          std::int32_t& iconIndex) override;
    std::int32_t ExtractIconEx(const std::string& file, std::int32_t index, Handle& large, Handle& small,
                               std::int32_t count) override;
    Handle CopyIcon(Handle icon) override;
    void DestroyIcon(Handle icon) override;
    void RestartDialog(Handle owner, const std::string& prompt, std::int32_t options) override;
    void RunDialog(Handle owner, Handle icon, std::int32_t reserved, const std::string& title,
                   const std::string& prompt, std::int32_t options) override;
    void ShutDownDialog(Handle owner) override;
    void FindFiles(std::int32_t root, std::int32_t saved) override;
    void ObjectProperties(Handle owner, std::int32_t kind, const std::string& objectName,
                          const std::string& tab) override;
    std::int32_t StartCommandLine(const std::string& commandLine, std::int32_t windowStyle) override;

private:
    std::int32_t RunFileDialog(OpenFileName& record, bool save);

    QPointer<QWidget> owner_;
    std::map<Handle, QString> itemLists_;
    Handle nextItemList_ = 1;
    QFont createdFont_;
    QFont selectedFont_;
    // The program's view of its current printer; settings applied here never reach a queue.
    QString currentPrinter_;
    std::int16_t orientation_ = 1;
    std::int16_t copies_ = 1;
    std::int16_t duplex_ = 0;
    bool duplexSet_ = false;
};

// A dialog wrapper whose dialogs belong to owner, as the main window uses it.
std::unique_ptr<CdlgEx> MakeQtDialog(QWidget* owner);

} // namespace quilvane
