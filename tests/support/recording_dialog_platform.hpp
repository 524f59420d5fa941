/*
 * Stands in for the system's dialogs in tests: a call writes a line to a log and is answered from
 * public fields that the test sets beforehand. The dialogs that take a record first store a copy
 * of it; for files, colours, fonts and printing a script function may then edit the caller's
 * record and choose the result. A few answers carry over between calls, such as the printer made
 * current. ChoosingFile returns a platform already scripted for the file dialogs.
 */
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "dialogs/dialog_platform.hpp"

namespace quilvane::testing {

// A dialog platform that records every call (name and plain arguments, in order, in `log`), keeps
// a copy of each record exactly as it was handed over, and answers from a script. Unscripted
// dialogs answer 0, as a cancelled dialog does.
class RecordingDialogPlatform : public DialogPlatform {
public:
    // One line a call, such as "GetDeviceCaps(119,88)" for device context 0x77 and index 88:
    // handles appear in decimal.
    std::vector<std::string> log;

    std::string programFolder = "/opt/quilvane";
    Handle instance = 0x400000;

    // Open and save dialogs share this list and the script below; the log tells them apart.
    std::vector<OpenFileName> fileRecords;
    // Gets the caller's own record, so what it writes there is what the caller reads back. Its
    // return value is the dialog's result.
    std::function<std::int32_t(OpenFileName&)> fileDialog;
    std::vector<ChooseColorRecord> colorRecords;
    std::function<std::int32_t(ChooseColorRecord&)> colorDialog;
    std::vector<ChooseFontRecord> fontRecords;
    std::function<std::int32_t(ChooseFontRecord&)> fontDialog;
    std::vector<PrintDlgRecord> printRecords;
    std::function<std::int32_t(PrintDlgRecord&)> printDialog;
    // Browsing has no script function: chosenItemList is the answer, and its default 0 means no
    // folder was chosen.
    std::vector<BrowseInfo> browseRecords;

    std::int32_t dotsPerInch = 96;
    Handle deviceContext = 0x77;
    Handle createdFont = 0x55;
    // Empty until CreateFontIndirect is called, then the font of the latest call.
    std::optional<LogFont> fontCreatedFrom;
    std::string textFace = "Arial";
    std::optional<std::int32_t> textFaceCount; // what GetTextFace returns; by default the length

    // What CurrentPrinter returns; MakeCurrentPrinter changes its deviceName.
    PrinterReading printer;
    std::vector<std::string> installed;

    Handle rootItemList = 0x10;
    Handle chosenItemList = 0;
    std::string chosenPath;
    bool pathSucceeds = true;
    std::int32_t formatResult = 0;
    std::int32_t helpResult = 0;
    std::int32_t pickResult = 0;
    std::string pickedFile;
    std::int32_t pickedIndex = 0;
    // The buffer as PickIcon received it, kept because a successful pick writes over it.
    std::string pickBufferSeen;
    std::int32_t extracted = 0;
    Handle largeIcon = 0x31;
    Handle smallIcon = 0x32;

    // This and InstanceHandle leave no line in the log.
    std::string ProgramFolder() override { return programFolder; }
    Handle InstanceHandle() override { return instance; }

    std::int32_t GetOpenFileName(OpenFileName& record) override { return File("GetOpenFileName", record); }
    std::int32_t GetSaveFileName(OpenFileName& record) override { return File("GetSaveFileName", record); }
    std::int32_t ChooseColor(ChooseColorRecord& record) override {
        Log("ChooseColor");
        // Copied before the script runs, so the test sees what was handed over and not what the
        // script made of it.
        colorRecords.push_back(record);
        return colorDialog ? colorDialog(record) : 0;
    }
    std::int32_t ChooseFont(ChooseFontRecord& record) override {
        Log("ChooseFont");
        fontRecords.push_back(record);
        return fontDialog ? fontDialog(record) : 0;
    }
    std::int32_t PrintDlg(PrintDlgRecord& record) override {
        Log("PrintDlg");
        printRecords.push_back(record);
        return printDialog ? printDialog(record) : 0;
    }
    Handle GetDC(Handle window) override {
        Log("GetDC", window);
        return deviceContext;
    }
    std::int32_t GetDeviceCaps(Handle dc, std::int32_t index) override {
        Log("GetDeviceCaps", dc, index);
        return dotsPerInch;
    }
    Handle CreateFontIndirect(const LogFont& font) override {
        Log("CreateFontIndirect");
        fontCreatedFrom = font;
        return createdFont;
    }
    Handle SelectObject(Handle dc, Handle object) override {
        Log("SelectObject", dc, object);
        return 0;
    }
    std::int32_t GetTextFace(Handle dc, std::int32_t size, std::string& buffer) override {
        Log("GetTextFace", dc, size, buffer.size());
        // Writes over the front of the buffer and adds no NUL: 32 NULs and "Arial" leave 5 letters
        // and 27 NULs. A buffer shorter than the name grows.
        buffer.replace(0, textFace.size(), textFace);
        // A set textFaceCount lets a test report a length that differs from the text, 0 included.
        return textFaceCount.value_or(static_cast<std::int32_t>(textFace.size()));
    }
    PrinterReading CurrentPrinter() override {
        Log("CurrentPrinter");
        return printer;
    }
    std::vector<std::string> InstalledPrinters() override {
        Log("InstalledPrinters");
        return installed;
    }
    void MakeCurrentPrinter(std::size_t index) override {
        Log("MakeCurrentPrinter", index);
        // An index outside installed throws std::out_of_range, after the call has been logged.
        // Only the name changes; the rest of the reading stays as the test set it.
        printer.deviceName = installed.at(index);
    }
    // Only logged: later CurrentPrinter readings do not show these settings.
    void ApplyPrinterSettings(std::int16_t copies, std::int16_t duplex, std::int16_t orientation) override {
        Log("ApplyPrinterSettings", copies, duplex, orientation);
    }
    // The answer is fixed at 1, with no field to script another.
    std::int32_t MessageBox(const std::string& text, std::int32_t style, const std::string& title) override {
        Log("MessageBox", text, style, title);
        return 1;
    }
    std::int32_t WinHelp(Handle owner, const std::string& file, std::int32_t command,
                         std::int32_t data) override {
        Log("WinHelp", owner, file, command, data);
        return helpResult;
    }
    std::int32_t ShellAbout(Handle owner, const std::string& app, const std::string& other,
                            Handle icon) override {
        // app goes through Visible because it may hold NULs, which would otherwise sit unseen in
        // the line.
        Log("ShellAbout", owner, Visible(app), other, icon);
        return 1;
    }
    Handle ItemListFromPath(const std::string& path) override {
        Log("ItemListFromPath", path);
        return rootItemList;
    }
    Handle BrowseForFolder(BrowseInfo& info) override {
        Log("BrowseForFolder");
        browseRecords.push_back(info);
        return chosenItemList;
    }
    bool PathFromItemList(Handle list, std::string& buffer) override {
        Log("PathFromItemList", list, buffer.size());
        // On failure the buffer stays as the caller passed it. On success the path replaces its
        // front without an added NUL, so the terminator must already be there.
        if (pathSucceeds) {
            buffer.replace(0, chosenPath.size(), chosenPath);
        }
        return pathSucceeds;
    }
    void FreeItemList(Handle list) override { Log("FreeItemList", list); }
    std::int32_t FormatDrive(Handle owner, std::int32_t drive, std::int32_t capacity,
                             std::int32_t type) override {
        Log("FormatDrive", owner, drive, capacity, type);
        return formatResult;
    }
    std::int32_t PickIcon(Handle owner, std::string& buffer, std::int32_t reserved,
                          std::int32_t& index) override {
        // The incoming index is not recorded, and the buffer goes to pickBufferSeen instead of the
        // log.
        Log("PickIcon", owner, reserved);
        pickBufferSeen = buffer;
        if (pickResult != 0) {
            // The NUL goes in with the path and ends it inside a longer buffer: "a.dll" replaces
            // six characters and what follows them stays.
            buffer.replace(0, pickedFile.size() + 1, pickedFile + '\0');
            index = pickedIndex;
        }
        return pickResult;
    }
    std::int32_t ExtractIconEx(const std::string& file, std::int32_t index, Handle& large, Handle& small,
                               std::int32_t count) override {
        Log("ExtractIconEx", file, index, count);
        // With the default of 0 the caller's two handles are left untouched, so a test must set
        // extracted to hand out icons.
        if (extracted > 0) {
            large = largeIcon;
            small = smallIcon;
        }
        return extracted;
    }
    Handle CopyIcon(Handle icon) override {
        Log("CopyIcon", icon);
        // The copy gets a number of its own, so the log shows which icon was destroyed: 0x31 is
        // logged as 49, its copy 0x131 as 305.
        return icon + 0x100;
    }
    void DestroyIcon(Handle icon) override { Log("DestroyIcon", icon); }
    void RestartDialog(Handle owner, const std::string& prompt, std::int32_t options) override {
        Log("RestartDialog", owner, prompt, options);
    }
    void RunDialog(Handle owner, Handle icon, std::int32_t reserved, const std::string& title,
                   const std::string& prompt, std::int32_t options) override {
        Log("RunDialog", owner, icon, reserved, title, prompt, options);
    }
    void ShutDownDialog(Handle owner) override { Log("ShutDownDialog", owner); }
    void FindFiles(std::int32_t root, std::int32_t saved) override { Log("FindFiles", root, saved); }
    void ObjectProperties(Handle owner, std::int32_t kind, const std::string& name,
                          const std::string& tab) override {
        Log("ObjectProperties", owner, kind, name, tab);
    }
    std::int32_t StartCommandLine(const std::string& line, std::int32_t style) override {
        Log("StartCommandLine", line, style);
        // A fixed answer that a test can recognise when the caller passes it on.
        return 42;
    }

    // NULs shown as "\0" so they can be compared in a log line.
    static std::string Visible(const std::string& text) {
        std::string out;
        for (const char c : text) {
            // The NUL becomes two characters, a backslash and a zero, so text that already holds
            // those two looks the same.
            out += c == '\0' ? std::string("\\0") : std::string(1, c);
        }
        return out;
    }

private:
    // Logs, copies the record, then runs the script, in that order, so log and copy exist even if
    // the script throws.
    std::int32_t File(const char* name, OpenFileName& record) {
        Log(name);
        fileRecords.push_back(record);
        return fileDialog ? fileDialog(record) : 0;
    }

    // Arguments are joined by commas without spaces or quotes, and a call without arguments gives
    // "PrintDlg()". Tests compare these lines as text, so a change of format breaks them.
    template <typename... Args> void Log(const char* name, const Args&... args) {
        std::ostringstream line;
        line << name << '(';
        bool first = true;
        ((line << (first ? "" : ",") << args, first = false), ...);
        line << ')';
        log.push_back(line.str());
    }
};

// A platform whose open and save dialogs both choose `path` (UTF-8 bytes).
inline std::shared_ptr<RecordingDialogPlatform> ChoosingFile(const std::string& path) {
    auto platform = std::make_shared<RecordingDialogPlatform>();
    // The lambda holds its own copy of path, so the platform may outlive the argument.
    platform->fileDialog = [path](OpenFileName& record) {
        // Path and NUL go over the front of the buffer: a path of 10 bytes replaces 11, and the
        // rest keeps its contents.
        record.lpstrFile.replace(0, path.size() + 1, path + '\0');
        return 1;
    };
    return platform;
}

} // namespace quilvane::testing
