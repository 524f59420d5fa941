/*
 * Runs ShowPrinter of CdlgEx against a recording platform and checks both directions of the
 * exchange. Going in, the current printer's reading is packed into the hDevNames and hDevMode byte
 * blocks; coming back, what the printDialog callback wrote into them is turned into platform
 * calls. The fixture sets the printer reading, ScriptChoice sets the dialog's answer, and the
 * tests then look at printRecords or at the order of entries in the log.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dialogs/cdlg_ex.hpp"
#include "dialogs/dialog_errors.hpp"
#include "recording_dialog_platform.hpp"

namespace quilvane {
namespace {

using namespace std::string_literals;
using testing::RecordingDialogPlatform;
using Log = std::vector<std::string>;

// Words are stored low byte first, so the bytes 0x01, 0x10 read as 0x1001. at() throws on an
// offset past the block, which fails the test instead of reading beyond it.
int Word(const std::vector<std::uint8_t>& block, std::size_t at) {
    return block.at(at) | (block.at(at + 1) << 8);
}

std::string Bytes(const std::vector<std::uint8_t>& block, std::size_t at, std::size_t count) {
    return std::string(block.begin() + static_cast<std::ptrdiff_t>(at),
                       block.begin() + static_cast<std::ptrdiff_t>(at + count));
}

void SetWord(std::vector<std::uint8_t>& block, std::size_t at, int value) {
    block.at(at) = static_cast<std::uint8_t>(value & 0xFF);
    block.at(at + 1) = static_cast<std::uint8_t>(value >> 8);
}

class PrinterTest : public ::testing::Test {
protected:
    PrinterTest() {
        platform->printer.ok = true;
        platform->printer.driverName = "PSDRIVER";   // 8 characters
        platform->printer.deviceName = "LaserJet-5"; // 10
        platform->printer.port = "LPT1";             // 4
        platform->printer.orientation = 2;
        platform->printer.duplexKnown = true;
        platform->printer.duplex = 3;
    }

    // The user picks a device (as the dialog writes it) with copies, duplex and orientation.
    void ScriptChoice(const std::string& device, int copies, int duplex, int orientation) {
        // Captured by copy, because the callback runs later, inside ShowPrinter, when the
        // arguments of this call are gone.
        platform->printDialog = [=](PrintDlgRecord& record) {
            // Clearing the 32-byte name field first gives a shorter name its ending NUL; without
            // it the blanks packed by ShowPrinter would follow the name.
            std::fill_n(record.hDevMode.begin(), 32, 0);
            std::copy(device.begin(), device.end(), record.hDevMode.begin());
            SetWord(record.hDevMode, 54, copies);
            SetWord(record.hDevMode, 62, duplex);
            SetWord(record.hDevMode, 44, orientation);
            record.hDC = 0x99;
            return 1;
        };
    }

    // Declared before the dialog, which is built from it: members are initialised in the order of
    // declaration.
    std::shared_ptr<RecordingDialogPlatform> platform = std::make_shared<RecordingDialogPlatform>();
    CdlgEx dialog{platform};
};

TEST_F(PrinterTest, BlocksDescribeTheCurrentPrinter) {
    dialog.hOwner(12);
    // With every bit set going in, the expected 0x1C0FFF shows which bits reach the record.
    dialog.flags(-1);
    dialog.ShowPrinter();
    const PrintDlgRecord& r = platform->printRecords.at(0);
    EXPECT_EQ(r.lStructSize, 66);
    EXPECT_EQ(r.hwndOwner, 12);
    EXPECT_EQ(r.hDC, platform->deviceContext);
    EXPECT_EQ(r.Flags, 0x1C0FFF);

    ASSERT_EQ(r.hDevNames.size(), 108u);
    // The four header words take 8 bytes, so the driver name starts at 8, the device name at 8 + 8
    // + 1 = 17 and the port at 17 + 10 + 1 = 28. The texts and their NULs fill 25 of the 100 bytes
    // left, hence 75 blanks.
    EXPECT_EQ(Word(r.hDevNames, 0), 8);
    EXPECT_EQ(Word(r.hDevNames, 2), 17);
    EXPECT_EQ(Word(r.hDevNames, 4), 28);
    EXPECT_EQ(Word(r.hDevNames, 6), 0);
    EXPECT_EQ(Bytes(r.hDevNames, 8, 100), "PSDRIVER\0LaserJet-5\0LPT1\0"s + std::string(75, ' '));

    ASSERT_EQ(r.hDevMode.size(), 122u);
    EXPECT_EQ(Bytes(r.hDevMode, 0, 32), "LaserJet-5" + std::string(22, ' '));
    EXPECT_EQ(Word(r.hDevMode, 36), 122);
    EXPECT_EQ(Word(r.hDevMode, 40), 0x1001);
    EXPECT_EQ(Word(r.hDevMode, 44), 2);
    EXPECT_EQ(Word(r.hDevMode, 62), 3);
    // The copy starts at byte 32, so index 4 is byte 36 of the block and index 30 is byte 62. Once
    // the checked words are cleared, the other bytes must be zero.
    std::vector<std::uint8_t> rest(r.hDevMode.begin() + 32, r.hDevMode.end());
    for (std::size_t at : {4u, 5u, 8u, 9u, 12u, 13u, 30u, 31u}) { // size, fields, orientation, duplex
        rest[at] = 0;
    }
    EXPECT_EQ(rest, std::vector<std::uint8_t>(90, 0));
}

TEST_F(PrinterTest, UnreadableDuplexStaysZero) {
    platform->printer.duplexKnown = false;
    dialog.ShowPrinter();
    EXPECT_EQ(Word(platform->printRecords.at(0).hDevMode, 62), 0);
}

TEST_F(PrinterTest, NoPrinterShowsTheMessageAndNoDialog) {
    platform->printer = PrinterReading{};
    platform->printer.errorDescription = "No printers are installed.";
    // With CancelError on, a missing printer must still not count as a cancel, so nothing is
    // thrown.
    dialog.CancelError(true);
    dialog.hOwner(3);
    EXPECT_NO_THROW(dialog.ShowPrinter());
    EXPECT_EQ(platform->log, (Log{"GetDC(3)", "CurrentPrinter()",
                                  "MessageBox(No printers are installed.,48,Printer Error)"}));
}

TEST_F(PrinterTest, CancelAppliesNothing) {
    // No answer is scripted here, and the recorder's default counts as a cancel. PrintDlg() as the
    // last entry shows that no settings were applied after it.
    dialog.ShowPrinter();
    EXPECT_EQ(platform->log.back(), "PrintDlg()");
    dialog.CancelError(true);
    EXPECT_THROW(dialog.ShowPrinter(), DialogCancelled);
    EXPECT_EQ(platform->log.back(), "PrintDlg()");
    EXPECT_EQ(dialog.hOwner(), 0);
}

TEST_F(PrinterTest, SameDeviceKeepsThePrinterAndTakesItsSettings) {
    // Differs from the chosen name only in case. PrintDlg() directly before the settings proves
    // that the installed printers were not searched.
    platform->printer.deviceName = "LASERJET-5";
    ScriptChoice("LaserJet-5", 4, 2, 1);
    dialog.ShowPrinter();
    EXPECT_EQ(platform->log.back(), "ApplyPrinterSettings(4,2,1)");
    EXPECT_EQ(platform->log.at(platform->log.size() - 2), "PrintDlg()");
    EXPECT_EQ(dialog.hOwner(), 0); // the returned device context is not an owner window
}

TEST_F(PrinterTest, OtherDeviceIsLookedUpWithoutCaseAndTheLastMatchWins) {
    // Entries 1 and 3 both match, and each is made current in turn, so 3 is the one that stays.
    platform->installed = {"Inkjet", "laserjet-5", "Plotter", "LaserJet-5"};
    ScriptChoice("laserJet-5", 1, 1, 2);
    dialog.ShowPrinter();
    const Log tail(platform->log.end() - 4, platform->log.end());
    EXPECT_EQ(tail, (Log{"InstalledPrinters()", "MakeCurrentPrinter(1)", "MakeCurrentPrinter(3)",
                         "ApplyPrinterSettings(1,1,2)"}));
}

TEST_F(PrinterTest, UnknownDeviceLeavesTheCurrentPrinter) {
    platform->installed = {"Inkjet"};
    ScriptChoice("Gone", 1, 1, 1);
    dialog.ShowPrinter();
    EXPECT_EQ(platform->log.at(platform->log.size() - 2), "InstalledPrinters()");
    EXPECT_EQ(platform->printer.deviceName, "LaserJet-5");
}

TEST_F(PrinterTest, DeviceNameWithoutNulIsTakenLessItsBlanks) {
    platform->printer.deviceName = "LASERJET-5";
    platform->printDialog = [](PrintDlgRecord&) { return 1; }; // the blank-padded name comes back
    dialog.ShowPrinter();
    // Copies are 0 because nothing wrote that word; 3 and 2 are the fixture's duplex and
    // orientation, sent out and read back.
    EXPECT_EQ(platform->log.back(), "ApplyPrinterSettings(0,3,2)");
    EXPECT_EQ(platform->log.at(platform->log.size() - 2), "PrintDlg()");
}

} // namespace
} // namespace quilvane
