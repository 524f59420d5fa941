/*
 * Fills the platform's file, colour and font dialog records from the properties, runs the dialog
 * through the shared platform object and copies the user's choice back only when the dialog was
 * accepted. The two file dialogs share one record kept in the object: PrepareFileDialog must fill
 * it before the call and ReadFileDialogBack reads it after. The dialog result goes into LastResult
 * before RaiseIfCancelled, which puts that value into the exception. Action is a second way in,
 * choosing a Show member by number.
 */
#include "dialogs/cdlg_ex.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

#include "colour/rounding.hpp"
#include "dialogs/dialog_errors.hpp"
#include "dialogs/system_text.hpp"

namespace quilvane {

namespace {

constexpr std::size_t kFileBufferLength = 255;
// The hook and template options, which the wrapper never offers.
constexpr std::int32_t kFileHookAndTemplateBits = 0xE0;

// The round-to-nearest of the platform's unit conversions; a result beyond 32 bits is an overflow.
std::int32_t RoundToInt32(double value) {
    // The negated comparison also catches NaN, for which every comparison is false. 2147483647.4
    // passes and rounds to the largest 32-bit value; 2147483647.5 throws, so the cast below stays
    // in range.
    if (!(std::fabs(value) < 2147483647.5)) {
        throw InvalidDialogArgument("Overflow");
    }
    return static_cast<std::int32_t>(RoundHalfToEven(value));
}

} // namespace

CdlgEx::CdlgEx(std::shared_ptr<DialogPlatform> platform) : platform_(std::move(platform)) {
    // Checks the member, since the parameter has been moved from. With NDEBUG the check is gone,
    // and the Show members use the pointer without testing it.
    assert(platform_ && "a dialog wrapper needs a platform");
}

// Results are dropped, so the value ShowFormat returns is lost here. ShowObjectProp and
// ShowFindFiles have no code.
void CdlgEx::Action(std::int32_t New_Action) {
    switch (New_Action) {
    case 1:
        ShowOpen();
        break;
    case 2:
        ShowSave();
        break;
    case 3:
        ShowColor();
        break;
    case 4:
        ShowFont();
        break;
    case 5:
        ShowPrinter();
        break;
    case 6:
        ShowHelp();
        break;
    case 7:
        ShowAbout();
        break;
    case 8:
        ShowFolder();
        break;
    case 9:
        ShowFormat(0, 0, 0);
        break;
    case 10:
        ShowIcon();
        break;
    case 12:
        ShowRestart();
        break;
    case 13:
        ShowRun();
        break;
    case 14:
        ShowShutDown();
        break;
    default:
        break;
    }
}

// Returns normally when CancelError is off, so a caller must still leave by itself afterwards.
void CdlgEx::RaiseIfCancelled() const {
    if (cancelError_) {
        throw DialogCancelled(LastResult);
    }
}

void CdlgEx::PrepareFileDialog() {
    if (fileName_.size() > kFileBufferLength) {
        throw InvalidDialogArgument("The file name is longer than 255 characters");
    }
    std::u16string filter = filter_;
    for (auto& c : filter) {
        if (c == u'|') {
            c = u'\0';
        }
    }
    // The list of filter pairs ends with an empty entry: "Text|*.txt" becomes Text, NUL, *.txt,
    // NUL, NUL.
    filter.append(2, u'\0');
    std::u16string fileBuffer = fileName_;
    // The padding gives the dialog room to write a path longer than the one passed in.
    fileBuffer.resize(kFileBufferLength, u'\0');

    fileRecord_.lStructSize = 76;
    fileRecord_.hwndOwner = hOwner_;
    fileRecord_.Flags = flags_ & ~kFileHookAndTemplateBits;
    fileRecord_.lpstrDefExt = ToSystemCodePage(defaultExt_);
    fileRecord_.lpstrInitialDir = initDir_.empty() ? platform_->ProgramFolder() : ToSystemCodePage(initDir_);
    fileRecord_.lpstrFile = ToSystemCodePage(fileBuffer);
    fileRecord_.nMaxFile = static_cast<std::int32_t>(kFileBufferLength);
    fileRecord_.lpstrFileTitle = std::string(kFileBufferLength, '\0');
    fileRecord_.nMaxFileTitle = static_cast<std::int32_t>(kFileBufferLength);
    fileRecord_.lpstrFilter = ToSystemCodePage(filter);
    fileRecord_.nFilterIndex = filterIndex_;
    fileRecord_.lpstrTitle = ToSystemCodePage(dialogTitle_);
    fileRecord_.hInstance = platform_->InstanceHandle();
}

void CdlgEx::ReadFileDialogBack(std::int32_t result) {
    LastResult = result;
    // A negative result counts as cancelled too, and leaves FileName and FileTitle as they were.
    if (result <= 0) {
        RaiseIfCancelled();
        return;
    }
    // Only the text up to the first NUL counts; a buffer without one leaves its property alone.
    const std::u16string title = FromSystemCodePage(fileRecord_.lpstrFileTitle);
    const std::u16string file = FromSystemCodePage(fileRecord_.lpstrFile);
    TextBeforeNul<char16_t>(title, fileTitle_);
    TextBeforeNul<char16_t>(file, fileName_);
}

void CdlgEx::ShowOpen() {
    PrepareFileDialog();
    ReadFileDialogBack(platform_->GetOpenFileName(fileRecord_));
}

void CdlgEx::ShowSave() {
    PrepareFileDialog();
    ReadFileDialogBack(platform_->GetSaveFileName(fileRecord_));
}

void CdlgEx::ShowColor() {
    ChooseColorRecord record;
    record.lpCustColors.fill(0xFF); // made afresh: custom colours never reach the next call
    record.lStructSize = 36;
    record.hwndOwner = hOwner_;
    record.hInstance = platform_->InstanceHandle();
    record.rgbResult = rgbResult_.value();
    record.Flags = flags_ & 0xF;
    LastResult = platform_->ChooseColor(record);
    if (LastResult != 0) {
        rgbResult_ = Color(record.rgbResult);
        return;
    }
    RaiseIfCancelled();
}

void CdlgEx::ShowFont() {
    LogFont font;
    // The face-name field holds 31 bytes and its NUL; a longer name is cut at a character boundary.
    const std::string face = CutToBytes(ToSystemCodePage(fontName_), kFaceNameSize - 1);
    // Overwrites only the front of the field, so what LogFont put there stays behind the name.
    font.lfFaceName.replace(0, face.size(), face);

    // Keeps the multiplication by 10 further down within 32 bits: 214748364 gives 2147483640,
    // while 214748365 would overflow. Checked before a device context is fetched.
    if (fontSize_ > std::numeric_limits<std::int32_t>::max() / 10 ||
        fontSize_ < std::numeric_limits<std::int32_t>::min() / 10) {
        throw InvalidDialogArgument("Overflow");
    }
    ChooseFontRecord record;
    record.hDC = platform_->GetDC(hOwner_);
    const double dotsPerInch = platform_->GetDeviceCaps(record.hDC, kLogPixelsY);
    // Points to pixels at 72 points an inch: size 12 at 96 dots an inch gives 16.
    font.lfHeight = RoundToInt32(static_cast<double>(fontSize_) / 72.0 * dotsPerInch);
    font.lfItalic = italic_ ? 1 : 0;
    font.lfUnderline = underline_ ? 1 : 0;
    font.lfStrikeOut = strikeThru_ ? 1 : 0;
    font.lfWeight = bold_ ? 700 : 0;

    record.lStructSize = 60;
    record.hwndOwner = hOwner_;
    record.lpLogFont = font;
    record.iPointSize = fontSize_ * 10;
    record.Flags = 0x141; // screen fonts, initialised from the record, effects; whatever flags holds
    record.rgbColors = rgbResult_.value();
    record.nFontType = 0x2000;
    LastResult = platform_->ChooseFont(record);
    if (LastResult == 0) {
        RaiseIfCancelled();
        return;
    }
    const LogFont& chosen = record.lpLogFont;
    italic_ = chosen.lfItalic != 0;
    underline_ = chosen.lfUnderline != 0;
    strikeThru_ = chosen.lfStrikeOut != 0;
    // The record counts in tenths of a point and the division drops the rest, so 105 becomes 10.
    fontSize_ = record.iPointSize / 10;
    rgbResult_ = Color(record.rgbColors);
    // Bold comes back from the font type, not from the weight that was sent in lfWeight.
    bold_ = (record.nFontType & 0x100) != 0;

    // The face name is that of the font the platform actually makes from the choice.
    const Handle madeFont = platform_->CreateFontIndirect(chosen);
    // Without a font only FontName keeps its old value; the other choices have already been
    // stored.
    if (madeFont == 0) {
        return;
    }
    // GetTextFace reports on the font selected into the context, so this has to come first.
    platform_->SelectObject(record.hDC, madeFont);
    std::string buffer(80, '\0');
    const std::int32_t count = platform_->GetTextFace(record.hDC, 79, buffer);
    LastResult = count;
    // A negative count is taken as 0, which leaves FontName empty, and a large one is held to the
    // buffer.
    const auto length = std::min<std::size_t>(count > 0 ? static_cast<std::size_t>(count) : 0, buffer.size());
    fontName_ = FromSystemCodePage(std::string_view(buffer).substr(0, length));
}

} // namespace quilvane
