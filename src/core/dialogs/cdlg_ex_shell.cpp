// The print, help, about, folder, format, icon and shell members of CdlgEx.
#include <algorithm>
#include <cstring>

#include "dialogs/cdlg_ex.hpp"
#include "dialogs/dialog_errors.hpp"
#include "dialogs/system_text.hpp"
#include "text/translated.hpp"

namespace quilvane {

namespace {

constexpr std::size_t kNamesTextSize = 100;
constexpr std::size_t kIconFileBufferLength = 260;
constexpr std::size_t kFolderBufferLength = 260;

// Builds the settings the print dialog opens with. Fields not written here stay zero.
std::vector<std::uint8_t> SettingsBlock(const PrinterReading& printer) {
    std::vector<std::uint8_t> block(kDevModeSize, 0);
    std::string name = CutToBytes(printer.deviceName, kDmDeviceNameSize);
    // Padded with blanks, not NULs, so the field can come back without a terminator;
    // ChosenDeviceName allows for that.
    name.resize(kDmDeviceNameSize, ' ');
    std::memcpy(block.data(), name.data(), kDmDeviceNameSize);
    PutWord(block, kDmSize, static_cast<std::uint16_t>(kDevModeSize));
    PutWord(block, kDmFields, 0x1001); // orientation and duplex are given
    PutWord(block, kDmOrientation, static_cast<std::uint16_t>(printer.orientation));
    // An unknown duplex setting is sent as 0.
    PutWord(block, kDmDuplex, static_cast<std::uint16_t>(printer.duplexKnown ? printer.duplex : 0));
    return block;
}

std::vector<std::uint8_t> NamesBlock(const PrinterReading& printer) {
    std::vector<std::uint8_t> block(kDevNamesSize, 0);
    // Offsets count from the start of the block, past its four 16-bit words, and each name is
    // followed by a NUL. A driver name of 8 characters puts the device at 8 + 8 + 1 = 17; a device
    // name of 5 then puts the port at 23.
    const auto deviceOffset = 8 + printer.driverName.size() + 1;
    const auto outputOffset = deviceOffset + printer.deviceName.size() + 1;
    PutWord(block, 0, 8);
    PutWord(block, 2, static_cast<std::uint16_t>(deviceOffset));
    PutWord(block, 4, static_cast<std::uint16_t>(outputOffset));
    PutWord(block, 6, 0);
    std::string names = printer.driverName + '\0' + printer.deviceName + '\0' + printer.port + '\0';
    names.resize(kNamesTextSize, ' ');
    std::memcpy(block.data() + 8, names.data(), kNamesTextSize);
    return block;
}

// The chosen device name: up to its first NUL; a field without one is taken whole, less the blanks
// it was padded with.
std::u16string ChosenDeviceName(const std::vector<std::uint8_t>& settings) {
    // Needs a block at least as long as the name field, which holds for one made by SettingsBlock.
    std::string field(settings.begin(), settings.begin() + kDmDeviceNameSize);
    if (const auto nul = field.find('\0'); nul != std::string::npos) {
        field.resize(nul);
    } else {
        // For a field of blanks alone the search gives npos, and npos + 1 wraps to 0, so the whole
        // field is erased.
        field.erase(field.find_last_not_of(' ') + 1);
    }
    return ToUpperText(FromSystemCodePage(field));
}

} // namespace

void CdlgEx::ShowPrinter() {
    PrintDlgRecord record;
    record.lStructSize = 66;
    record.hwndOwner = hOwner_;
    record.hDC = platform_->GetDC(hOwner_);
    record.Flags = flags_ & 0x1C0FFF;

    const PrinterReading printer = platform_->CurrentPrinter();
    // No dialog has run here, so LastResult keeps its earlier value and nothing is thrown, even
    // with CancelError on.
    if (!printer.ok) {
        platform_->MessageBox(printer.errorDescription, kMessageWarningOk,
                              Translated("quilvane::CdlgEx", "Printer Error"));
        return;
    }
    // This block keeps its full size: the returned one is laid over it up to the shorter length.
    // The reads at fixed offsets below stay in range, and a short reply leaves the values that
    // were sent.
    std::vector<std::uint8_t> settings = SettingsBlock(printer);
    record.hDevMode = settings;
    record.hDevNames = NamesBlock(printer);

    LastResult = platform_->PrintDlg(record);
    if (LastResult == 0) {
        RaiseIfCancelled();
        return;
    }
    // The returned names block is not used. The returned device context is dropped: hOwner is a
    // window, and nothing here draws on the printer.
    std::copy_n(record.hDevMode.begin(), std::min(record.hDevMode.size(), settings.size()), settings.begin());

    const std::u16string chosen = ChosenDeviceName(settings);
    if (FromSystemCodePage(printer.deviceName) != chosen) {
        const std::vector<std::string> installed = platform_->InstalledPrinters();
        for (std::size_t i = 0; i < installed.size(); ++i) {
            // The chosen name is in capitals, so the installed one is raised too before comparing.
            if (ToUpperText(FromSystemCodePage(installed[i])) == chosen) {
                platform_->MakeCurrentPrinter(i); // the last match wins
            }
        }
    }
    // Runs even when the printer has not changed. The call names no printer, so it comes after the
    // switch above.
    platform_->ApplyPrinterSettings(GetWord(settings, kDmCopies), GetWord(settings, kDmDuplex),
                                    GetWord(settings, kDmOrientation));
}

void CdlgEx::ShowHelp() {
    // A result of 0 is only recorded; CancelError plays no part here.
    LastResult = platform_->WinHelp(hOwner_, ToSystemCodePage(helpFile_), helpCommand_, helpKey_);
}

void CdlgEx::ShowAbout() {
    if (appName_.empty()) {
        // Stored in the property, so AppName afterwards reads back as a single NUL character.
        appName_ = std::u16string(1, u'\0');
    }
    platform_->ShellAbout(hOwner_, ToSystemCodePage(appName_), ToSystemCodePage(dialogPrompt_), hIcon_);
}

// Both item lists, the root made from InitDir and the one the user picks, are released here. A
// cancelled dialog leaves InitDir alone and throws nothing.
std::u16string CdlgEx::ShowFolder() {
    const Handle root = platform_->ItemListFromPath(ToSystemCodePage(initDir_));
    BrowseInfo info;
    info.hOwner = hOwner_;
    info.pidlRoot = root;
    info.lpszTitle = ToSystemCodePage(dialogPrompt_);
    const std::int32_t options = flags_ & 0x7001;
    // Falls back to 1 unless one of the three high bits of the mask is set: flags 0x1000 stays
    // 0x1000, while 0 and 0x10 both give 1.
    info.ulFlags = options >= 0x1000 ? options : 1;
    const Handle chosen = platform_->BrowseForFolder(info);
    if (chosen != 0) {
        std::string buffer(kFolderBufferLength, '\0');
        if (platform_->PathFromItemList(chosen, buffer)) {
            const std::u16string path = FromSystemCodePage(buffer);
            // Without a NUL, find gives npos and the whole buffer is taken.
            InitDir(path.substr(0, path.find(u'\0')));
        }
        // Outside the inner test, so the list is released even when it has no file system path.
        platform_->FreeItemList(chosen);
    }
    if (root != 0) {
        platform_->FreeItemList(root);
    }
    return {};
}

// Hands the platform's result straight back without touching LastResult.
std::int32_t CdlgEx::ShowFormat(std::int32_t iDrive, std::int32_t iCapacity, std::int32_t iFormatType) {
    return platform_->FormatDrive(hOwner_, iDrive, iCapacity, iFormatType);
}

void CdlgEx::ShowIcon() {
    // A name ending in a backslash is a folder and holds no icons, so no picker opens.
    if (!fileName_.empty() && fileName_.back() == u'\\') {
        return;
    }
    if (fileName_.size() > kIconFileBufferLength) {
        throw InvalidDialogArgument("The file name is longer than 260 characters");
    }
    // The picker works on a buffer of its own, so FileName reads back as before whatever happens.
    std::u16string padded = fileName_;
    padded.resize(kIconFileBufferLength, u'\0');
    std::string buffer = ToSystemCodePage(padded);
    std::int32_t iconIndex = 0;
    // Cancelling keeps the current hIcon and throws nothing, whatever CancelError says.
    if (platform_->PickIcon(0, buffer, 0, iconIndex) == 0) {
        return;
    }
    Handle large = 0;
    Handle small = 0;
    const std::string file = buffer.substr(0, buffer.find('\0'));
    if (platform_->ExtractIconEx(file, iconIndex, large, small, 1) > 0) {
        // The copy must be made before both extracted icons are destroyed; it is what hIcon holds
        // from then on.
        hIcon_ = platform_->CopyIcon(iconSize_ == 16 ? small : large);
        platform_->DestroyIcon(small);
        platform_->DestroyIcon(large);
    }
}

void CdlgEx::ShowRestart() {
    // The same flags property means something different to each member: the low three bits count
    // here, bits 4 to 7 in ShowRun and bits 8 to 11 in ShowObjectProp. Set it before each call.
    platform_->RestartDialog(hOwner_, ToSystemCodePage(dialogPrompt_), flags_ & 7);
}

void CdlgEx::ShowRun() {
    // The division moves the masked bits down: flags 0x35 gives 0x30 / 16 = 3.
    platform_->RunDialog(hOwner_, hIcon_, 0, ToSystemCodePage(dialogTitle_), ToSystemCodePage(dialogPrompt_),
                         (flags_ & 0xF0) / 16);
}

void CdlgEx::ShowShutDown() {
    platform_->ShutDownDialog(hOwner_);
}

void CdlgEx::ShowFindFiles() {
    platform_->FindFiles(0, 0);
}

void CdlgEx::ShowObjectProp(const std::u16string& sObjectName, const std::u16string& sTab) {
    // Indexed by kind - 3, so the order is fixed: the seven names serve kinds 3 to 9.
    static constexpr const char* kControlPanels[] = {"main",   "intl", "mmsys",  "timedate",
                                                     "netcpl", "desk", "inetcpl"};
    // Ranges from 0 to 15. Flags 0x625 gives 6, which starts timedate.cpl.
    const std::int32_t kind = (flags_ & 0xF00) / 256;
    if (kind == 1 || kind == 2) {
        platform_->ObjectProperties(hOwner_, kind, ToSystemCodePage(sObjectName), ToSystemCodePage(sTab));
    } else if (kind >= 3 && kind <= 9) {
        const std::string line =
            std::string("rundll32.exe shell32.dll,Control_RunDLL ") + kControlPanels[kind - 3] + ".cpl,,0";
        // Neither sObjectName nor sTab is used for these kinds; the line is built from the table
        // alone.
        platform_->StartCommandLine(line, kNormalFocusWindow);
    } else {
        // Kinds 0 and 10 to 15 are shown as kind 2 with an empty name, and sObjectName is ignored.
        platform_->ObjectProperties(hOwner_, 2, "", ToSystemCodePage(sTab));
    }
}

} // namespace quilvane
