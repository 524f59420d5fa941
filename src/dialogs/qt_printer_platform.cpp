// The print dialog and the current printer of the Qt dialog platform. The current printer and
// its settings are the program's own view; nothing here writes to a printer queue.
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "dialogs/qt_buffer_text.hpp"
#include "dialogs/qt_dialog_platform.hpp"

namespace quilvane {

namespace {

// Byte offsets of 16-bit fields in the hDevMode block, whose first 32 bytes PrintDlg uses for the
// printer's name.
constexpr std::size_t kDmOrientation = 44;
constexpr std::size_t kDmCopies = 54;
constexpr std::size_t kDmDuplex = 62;

// Reads a signed little-endian word, so bytes 02 00 give 2. A block too short for the field gives
// 0, which PrintDlg turns into portrait, one copy and no duplex.
std::int16_t Word(const std::vector<std::uint8_t>& block, std::size_t at) {
    return block.size() < at + 2 ? 0 : static_cast<std::int16_t>(block[at] | (block[at + 1] << 8));
}
// The counterpart of Word: a field that does not fit in the block is skipped, and the block never
// grows.
void SetWord(std::vector<std::uint8_t>& block, std::size_t at, std::int16_t value) {
    if (block.size() >= at + 2) {
        block[at] = static_cast<std::uint8_t>(value & 0xFF);
        block[at + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
    }
}

// Automatic duplex has no code of its own and becomes 1, so it reads back as DuplexNone.
std::int16_t DuplexCode(QPrinter::DuplexMode mode) {
    switch (mode) {
    case QPrinter::DuplexLongSide:
        return 2;
    case QPrinter::DuplexShortSide:
        return 3;
    default:
        return 1;
    }
}
QPrinter::DuplexMode DuplexMode(std::int16_t code) {
    return code == 2   ? QPrinter::DuplexLongSide
           : code == 3 ? QPrinter::DuplexShortSide
                       : QPrinter::DuplexNone;
}

} // namespace

// Carries the settings from the record into a temporary QPrinter and back. Returns 1 when
// accepted; a cancelled dialog returns 0 before any write, so the record keeps its contents. The
// platform's own current printer is not changed either way.
std::int32_t QtDialogPlatform::PrintDlg(PrintDlgRecord& record) {
    QPrinter printer;
    const std::string block(record.hDevMode.begin(), record.hDevMode.end());
    QString name = FromBuffer(block.substr(0, std::min<std::size_t>(32, block.size()))).trimmed();
    printer.setPrinterName(name);
    printer.setPageOrientation(Word(record.hDevMode, kDmOrientation) == 2 ? QPageLayout::Landscape
                                                                          : QPageLayout::Portrait);
    printer.setCopyCount(std::max<int>(1, Word(record.hDevMode, kDmCopies)));
    printer.setDuplex(DuplexMode(Word(record.hDevMode, kDmDuplex)));
    QPrintDialog dialog(&printer, owner_);
    if (dialog.exec() != QDialog::Accepted) {
        return 0;
    }
    const std::string device = FitField(printer.printerName(), 32);
    std::copy(device.begin(), device.end(), record.hDevMode.begin());
    SetWord(record.hDevMode, kDmOrientation,
            printer.pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1);
    SetWord(record.hDevMode, kDmCopies, static_cast<std::int16_t>(printer.copyCount()));
    SetWord(record.hDevMode, kDmDuplex, DuplexCode(printer.duplex()));
    record.hDC = 0; // nothing on this desktop draws through a printer device context
    return 1;
}

// Picks the printer chosen earlier, or else the system default, or else the first available one. A
// chosen printer that can no longer be found is not replaced by another; the reading then carries
// an error description.
PrinterReading QtDialogPlatform::CurrentPrinter() {
    PrinterReading reading;
    QPrinterInfo info = currentPrinter_.isEmpty() ? QPrinterInfo::defaultPrinter()
                                                  : QPrinterInfo::printerInfo(currentPrinter_);
    if (info.isNull() && currentPrinter_.isEmpty() && !QPrinterInfo::availablePrinters().isEmpty()) {
        info = QPrinterInfo::availablePrinters().first();
    }
    if (info.isNull()) {
        reading.errorDescription = "No printers are installed.";
        return reading;
    }
    // Remembered, so later calls stay with this printer even if the system default changes.
    currentPrinter_ = info.printerName();
    reading.ok = true;
    reading.deviceName = ToBytes(info.printerName());
    reading.driverName = ToBytes(info.makeAndModel());
    reading.port = ToBytes(info.location());
    reading.orientation = orientation_;
    reading.duplexKnown = true;
    // A duplex set through ApplyPrinterSettings wins over the printer's own default.
    reading.duplex =
        duplexSet_ ? duplex_ : DuplexCode(static_cast<QPrinter::DuplexMode>(info.defaultDuplexMode()));
    return reading;
}

std::vector<std::string> QtDialogPlatform::InstalledPrinters() {
    std::vector<std::string> names;
    for (const QString& name : QPrinterInfo::availablePrinterNames()) {
        names.push_back(ToBytes(name));
    }
    return names;
}

// The index counts in the same Qt list that InstalledPrinters returns; one past the end leaves the
// choice as it was.
void QtDialogPlatform::MakeCurrentPrinter(std::size_t index) {
    const QStringList names = QPrinterInfo::availablePrinterNames();
    if (index < static_cast<std::size_t>(names.size())) {
        currentPrinter_ = names[static_cast<qsizetype>(index)];
    }
}

// Each value is checked on its own, and one out of range keeps the earlier setting: (0, 2, 1)
// leaves the copies alone and sets long-side duplex and portrait.
void QtDialogPlatform::ApplyPrinterSettings(std::int16_t copies, std::int16_t duplex,
                                            std::int16_t orientation) {
    if (copies >= 1) {
        copies_ = copies;
    }
    if (duplex >= 1 && duplex <= 3) {
        duplex_ = duplex;
        duplexSet_ = true;
    }
    if (orientation == 1 || orientation == 2) {
        orientation_ = orientation;
    }
}

} // namespace quilvane
