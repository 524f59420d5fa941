#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "colour/color.hpp"
#include "dialogs/dialog_platform.hpp"

namespace quilvane {

// The common dialog wrapper: set properties, call a Show member, read properties back. An instance
// keeps every property between calls. Texts are UTF-16 and are converted to the platform's 8-bit
// form at each call (see system_text.hpp). All calls block until the dialog closes; UI thread only.
//
// Errors: a file, colour, font or print dialog that returns 0 while CancelError is true throws
// DialogCancelled; a FileName too long for its buffer throws InvalidDialogArgument before any
// dialog. In both cases no property has changed.
class CdlgEx {
public:
    explicit CdlgEx(std::shared_ptr<DialogPlatform> platform);

    // Runs a member by code (1 ShowOpen .. 14 ShowShutDown); 11 and unknown codes do nothing.
    void Action(std::int32_t New_Action);

    void CancelError(bool vData) { cancelError_ = vData; }
    [[nodiscard]] bool CancelError() const { return cancelError_; }
    [[nodiscard]] Handle hOwner() const { return hOwner_; }
    void hOwner(Handle New_hOwner) { hOwner_ = New_hOwner; }
    [[nodiscard]] std::int32_t flags() const { return flags_; }
    void flags(std::int32_t New_Flags) { flags_ = New_Flags; }
    [[nodiscard]] std::u16string DialogTitle() const { return dialogTitle_; }
    void DialogTitle(std::u16string sTitle) { dialogTitle_ = std::move(sTitle); }
    [[nodiscard]] std::u16string DialogPrompt() const { return dialogPrompt_; }
    void DialogPrompt(std::u16string New_Prompt) { dialogPrompt_ = std::move(New_Prompt); }
    [[nodiscard]] std::u16string AppName() const { return appName_; }
    void AppName(std::u16string New_AppName) { appName_ = std::move(New_AppName); }
    void hIcon(Handle vData) { hIcon_ = vData; }
    [[nodiscard]] Handle hIcon() const { return hIcon_; }

    [[nodiscard]] bool Bold() const { return bold_; }
    void Bold(bool bBold) { bold_ = bBold; }
    [[nodiscard]] std::u16string FontName() const { return fontName_; }
    void FontName(std::u16string sName) { fontName_ = std::move(sName); }
    [[nodiscard]] std::int32_t FontSize() const { return fontSize_; }
    void FontSize(std::int32_t lSize) { fontSize_ = lSize; }
    [[nodiscard]] bool Italic() const { return italic_; }
    void Italic(bool BItalic) { italic_ = BItalic; }
    [[nodiscard]] bool StrikeThru() const { return strikeThru_; }
    void StrikeThru(bool bStrikethru) { strikeThru_ = bStrikethru; }
    [[nodiscard]] bool Underline() const { return underline_; }
    void Underline(bool bUnderline) { underline_ = bUnderline; }
    [[nodiscard]] std::u16string DefaultExt() const { return defaultExt_; }
    void DefaultExt(std::u16string sDefExt) { defaultExt_ = std::move(sDefExt); }
    [[nodiscard]] std::u16string FileName() const { return fileName_; }
    void FileName(std::u16string sFileName) { fileName_ = std::move(sFileName); }
    [[nodiscard]] std::u16string FileTitle() const { return fileTitle_; }
    void FileTitle(std::u16string sTitle) { fileTitle_ = std::move(sTitle); }
    [[nodiscard]] std::u16string Filter() const { return filter_; }
    void Filter(std::u16string sFilter) { filter_ = std::move(sFilter); }
    [[nodiscard]] std::int32_t FilterIndex() const { return filterIndex_; }
    void FilterIndex(std::int32_t lIndex) { filterIndex_ = lIndex; }
    [[nodiscard]] std::u16string InitDir() const { return initDir_; }
    void InitDir(std::u16string sDir) { initDir_ = std::move(sDir); }
    [[nodiscard]] std::int32_t IconSize() const { return iconSize_; }
    // Only 16 and 32 are sizes of the platform's icons; anything else is taken as 32.
    void IconSize(std::int32_t nSize) { iconSize_ = nSize == 16 ? 16 : 32; }
    [[nodiscard]] std::int32_t HelpCommand() const { return helpCommand_; }
    void HelpCommand(std::int32_t lCommand) { helpCommand_ = lCommand; }
    [[nodiscard]] std::u16string HelpFile() const { return helpFile_; }
    void HelpFile(std::u16string sFile) { helpFile_ = std::move(sFile); }
    [[nodiscard]] std::int32_t HelpKey() const { return helpKey_; }
    void HelpKey(std::int32_t sKey) { helpKey_ = sKey; }
    [[nodiscard]] Color RGBResult() const { return rgbResult_; }
    void RGBResult(Color lValue) { rgbResult_ = lValue; }

    void ShowShutDown();
    void ShowRestart();
    void ShowRun();
    std::int32_t ShowFormat(std::int32_t iDrive, std::int32_t iCapacity, std::int32_t iFormatType);
    void ShowIcon();
    // Always returns an empty text; the chosen folder goes into InitDir.
    std::u16string ShowFolder();
    void ShowObjectProp(const std::u16string& sObjectName, const std::u16string& sTab);
    void ShowAbout();
    void ShowOpen();
    void ShowSave();
    void ShowHelp();
    void ShowColor();
    void ShowFont();
    void ShowPrinter();
    void ShowFindFiles();

private:
    void PrepareFileDialog();
    void ReadFileDialogBack(std::int32_t result);
    void RaiseIfCancelled() const;

    std::shared_ptr<DialogPlatform> platform_;
    std::int32_t LastResult = 0;
    OpenFileName fileRecord_;

    bool cancelError_ = false;
    Handle hOwner_ = 0;
    std::int32_t flags_ = 0;
    std::u16string dialogTitle_;
    std::u16string dialogPrompt_;
    std::u16string appName_;
    Handle hIcon_ = 0;
    bool bold_ = false;
    std::u16string fontName_;
    std::int32_t fontSize_ = 0;
    bool italic_ = false;
    bool strikeThru_ = false;
    bool underline_ = false;
    std::u16string defaultExt_;
    std::u16string fileName_;
    std::u16string fileTitle_;
    std::u16string filter_;
    std::int32_t filterIndex_ = 0;
    std::u16string initDir_;
    std::int32_t iconSize_ = 32;
    std::int32_t helpCommand_ = 0;
    std::u16string helpFile_;
    std::int32_t helpKey_ = 0;
    Color rgbResult_;
};

} // namespace quilvane
