#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace quilvane {

// Window, icon, device-context, font and item-list handles are opaque 32-bit numbers; 0 is none.
using Handle = std::int32_t;

// The records handed to the platform's standard dialogs. Every text is 8-bit (system code page),
// and a buffer the dialog fills is a string of the buffer's full length, NULs included.

struct OpenFileName {
    std::int32_t lStructSize = 0;
    Handle hwndOwner = 0;
    Handle hInstance = 0;
    std::string lpstrFilter;       // pairs, each item followed by a NUL, the list ended by one more NUL
    std::string lpstrCustomFilter; // never set by the wrapper
    std::int32_t nMaxCustFilter = 0;
    std::int32_t nFilterIndex = 0;
    std::string lpstrFile; // the file buffer
    std::int32_t nMaxFile = 0;
    std::string lpstrFileTitle; // the file-title buffer
    std::int32_t nMaxFileTitle = 0;
    std::string lpstrInitialDir;
    std::string lpstrTitle;
    std::int32_t Flags = 0;
    std::int16_t nFileOffset = 0;
    std::int16_t nFileExtension = 0;
    std::string lpstrDefExt;
    std::int32_t lCustData = 0;
};

struct ChooseColorRecord {
    std::int32_t lStructSize = 0;
    Handle hwndOwner = 0;
    Handle hInstance = 0;
    std::int32_t rgbResult = 0;                  // 0x00BBGGRR, initial colour in, chosen colour out
    std::array<std::uint8_t, 64> lpCustColors{}; // 16 custom colours of 4 bytes
    std::int32_t Flags = 0;
    std::int32_t lCustData = 0;
};

inline constexpr std::size_t kFaceNameSize = 32;

struct LogFont {
    std::int32_t lfHeight = 0;
    std::int32_t lfWidth = 0;
    std::int32_t lfEscapement = 0;
    std::int32_t lfOrientation = 0;
    std::int32_t lfWeight = 0;
    std::uint8_t lfItalic = 0;
    std::uint8_t lfUnderline = 0;
    std::uint8_t lfStrikeOut = 0;
    std::uint8_t lfCharSet = 0;
    std::uint8_t lfOutPrecision = 0;
    std::uint8_t lfClipPrecision = 0;
    std::uint8_t lfQuality = 0;
    std::uint8_t lfPitchAndFamily = 0;
    std::string lfFaceName = std::string(kFaceNameSize, '\0'); // the whole 32-byte field
};

struct ChooseFontRecord {
    std::int32_t lStructSize = 0;
    Handle hwndOwner = 0;
    Handle hDC = 0;
    LogFont lpLogFont;           // the font record travels with the dialog record
    std::int32_t iPointSize = 0; // tenths of a point
    std::int32_t Flags = 0;
    std::int32_t rgbColors = 0;
    std::int32_t lCustData = 0;
    Handle hInstance = 0;
    std::int16_t nFontType = 0;
    std::int32_t nSizeMin = 0;
    std::int32_t nSizeMax = 0;
};

inline constexpr std::size_t kDevModeSize = 122;
inline constexpr std::size_t kDevNamesSize = 108;

// Byte offsets of the settings block fields that the wrapper and the platform read or write.
inline constexpr std::size_t kDmDeviceNameSize = 32;
inline constexpr std::size_t kDmSize = 36;
inline constexpr std::size_t kDmFields = 40;
inline constexpr std::size_t kDmOrientation = 44;
inline constexpr std::size_t kDmCopies = 54;
inline constexpr std::size_t kDmDuplex = 62;

// A little-endian 16-bit field of a block; reading past the end gives 0 and writing there is dropped.
inline std::int16_t GetWord(const std::vector<std::uint8_t>& block, std::size_t at) {
    if (block.size() < at + 2) {
        return 0;
    }
    return static_cast<std::int16_t>(block[at] | (block[at + 1] << 8));
}
inline void PutWord(std::vector<std::uint8_t>& block, std::size_t at, std::uint16_t value) {
    if (block.size() >= at + 2) {
        block[at] = static_cast<std::uint8_t>(value & 0xFF);
        block[at + 1] = static_cast<std::uint8_t>(value >> 8);
    }
}

// The settings (DEVMODE) and names (DEVNAMES) blocks travel as the bytes of their 8-bit form.
struct PrintDlgRecord {
    std::int32_t lStructSize = 0;
    Handle hwndOwner = 0;
    std::vector<std::uint8_t> hDevMode;
    std::vector<std::uint8_t> hDevNames;
    Handle hDC = 0;
    std::int32_t Flags = 0;
    std::int16_t nFromPage = 0;
    std::int16_t nToPage = 0;
    std::int16_t nMinPage = 0;
    std::int16_t nMaxPage = 0;
    std::int16_t nCopies = 0;
    Handle hInstance = 0;
};

struct BrowseInfo {
    Handle hOwner = 0;
    Handle pidlRoot = 0;
    std::string pszDisplayName; // no display-name buffer when empty
    std::string lpszTitle;
    std::int32_t ulFlags = 0;
    std::int32_t lParam = 0;
    std::int32_t iImage = 0;
};

// What the platform knows of its current printer. A failed read carries the platform's description.
struct PrinterReading {
    bool ok = false;
    std::string errorDescription;
    std::string deviceName;
    std::string driverName;
    std::string port;
    std::int16_t orientation = 0;
    bool duplexKnown = false;
    std::int16_t duplex = 0;
};

inline constexpr std::int32_t kLogPixelsY = 90;
inline constexpr std::int32_t kMessageWarningOk = 48;
inline constexpr std::int32_t kNormalFocusWindow = 1;

// The platform's standard dialogs and shell services, one operation each. Results follow the
// platform: nonzero means confirmed or done, 0 cancelled or failed, unless noted.
class DialogPlatform {
public:
    virtual ~DialogPlatform() = default;

    // The running program.
    virtual std::string ProgramFolder() = 0;
    virtual Handle InstanceHandle() = 0;

    virtual std::int32_t GetOpenFileName(OpenFileName& record) = 0;
    virtual std::int32_t GetSaveFileName(OpenFileName& record) = 0;
    virtual std::int32_t ChooseColor(ChooseColorRecord& record) = 0;
    virtual std::int32_t ChooseFont(ChooseFontRecord& record) = 0;
    virtual std::int32_t PrintDlg(PrintDlgRecord& record) = 0;

    // Device contexts and fonts.
    virtual Handle GetDC(Handle window) = 0;
    virtual std::int32_t GetDeviceCaps(Handle dc, std::int32_t index) = 0;
    virtual Handle CreateFontIndirect(const LogFont& font) = 0;
    virtual Handle SelectObject(Handle dc, Handle object) = 0;
    // Writes the face name of the dc's font into buffer (at most size - 1 bytes and a NUL);
    // returns the count of its characters.
    virtual std::int32_t GetTextFace(Handle dc, std::int32_t size, std::string& buffer) = 0;

    // The current printer and the installed ones (their device names, in list order).
    virtual PrinterReading CurrentPrinter() = 0;
    virtual std::vector<std::string> InstalledPrinters() = 0;
    virtual void MakeCurrentPrinter(std::size_t index) = 0;
    // Each setting applied on its own; a setting the printer refuses is skipped.
    virtual void ApplyPrinterSettings(std::int16_t copies, std::int16_t duplex, std::int16_t orientation) = 0;

    virtual std::int32_t MessageBox(const std::string& text, std::int32_t style,
                                    const std::string& title) = 0;
    virtual std::int32_t WinHelp(Handle owner, const std::string& helpFile, std::int32_t command,
                                 std::int32_t data) = 0;
    virtual std::int32_t ShellAbout(Handle owner, const std::string& app, const std::string& otherText,
                                    Handle icon) = 0;

    // Folder browser; item lists are handles released with FreeItemList.
    virtual Handle ItemListFromPath(const std::string& path) = 0;
    virtual Handle BrowseForFolder(BrowseInfo& info) = 0;
    virtual bool PathFromItemList(Handle list, std::string& buffer) = 0;
    virtual void FreeItemList(Handle list) = 0;

    virtual std::int32_t FormatDrive(Handle owner, std::int32_t drive, std::int32_t capacity,
                                     std::int32_t formatType) = 0;

    // Icon picker: may rewrite fileBuffer and sets iconIndex when the user chose.
    virtual std::int32_t PickIcon(Handle owner, std::string& fileBuffer, std::int32_t reserved,
                                  std::int32_t& iconIndex) = 0;
    virtual std::int32_t ExtractIconEx(const std::string& file, std::int32_t index, Handle& large,
                                       Handle& small, std::int32_t count) = 0;
    virtual Handle CopyIcon(Handle icon) = 0;
    virtual void DestroyIcon(Handle icon) = 0;

    // Shell dialogs.
    virtual void RestartDialog(Handle owner, const std::string& prompt, std::int32_t options) = 0;
    virtual void RunDialog(Handle owner, Handle icon, std::int32_t reserved, const std::string& title,
                           const std::string& prompt, std::int32_t options) = 0;
    virtual void ShutDownDialog(Handle owner) = 0;
    virtual void FindFiles(std::int32_t root, std::int32_t saved) = 0;
    virtual void ObjectProperties(Handle owner, std::int32_t kind, const std::string& objectName,
                                  const std::string& tab) = 0;

    // Starts a command line in a window of the given style without waiting; returns a task number.
    virtual std::int32_t StartCommandLine(const std::string& commandLine, std::int32_t windowStyle) = 0;
};

} // namespace quilvane
