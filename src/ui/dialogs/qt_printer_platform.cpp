// The print dialog and the current printer of the Qt dialog platform. The current printer and
// its settings are the program's own view; nothing here writes to a printer queue.
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "dialogs/qt_buffer_text.hpp"
#include "dialogs/qt_dialog_platform.hpp"

namespace quilvane {

namespace {

// One-sided is 1, long edge 2, short edge 3. Qt's automatic mode has no code of its own here and
// becomes 1.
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
// The reverse of DuplexCode; an unknown code, 0 included, means one-sided.
QPrinter::DuplexMode DuplexMode(std::int16_t code) {
    return code == 2   ? QPrinter::DuplexLongSide
           : code == 3 ? QPrinter::DuplexShortSide
                       : QPrinter::DuplexNone;
}

} // namespace

// Loads the settings block into a QPrinter, which the dialog changes in place, then copies the
// result back into the block. Cancelling leaves the record alone, and currentPrinter_ is not
// touched either way.
std::int32_t QtDialogPlatform::PrintDlg(PrintDlgRecord& record) {
    QPrinter printer;
    const std::string block(record.hDevMode.begin(), record.hDevMode.end());
    QString name = FromBuffer(block.substr(0, std::min(kDmDeviceNameSize, block.size()))).trimmed();
    printer.setPrinterName(name);
    printer.setPageOrientation(GetWord(record.hDevMode, kDmOrientation) == 2 ? QPageLayout::Landscape
                                                                             : QPageLayout::Portrait);
    // A block holding 0 copies still starts the dialog at 1.
    printer.setCopyCount(std::max<int>(1, GetWord(record.hDevMode, kDmCopies)));
    printer.setDuplex(DuplexMode(GetWord(record.hDevMode, kDmDuplex)));
    QPrintDialog dialog(&printer, owner_);
    if (dialog.exec() != QDialog::Accepted) {
        return 0;
    }
    // The field is padded to its full size, so a shorter name leaves no tail of the old one and
    // the settings after it stay intact.
    const std::string device = FitField(printer.printerName(), kDmDeviceNameSize);
    std::copy(device.begin(), device.end(), record.hDevMode.begin());
    PutWord(record.hDevMode, kDmOrientation,
            printer.pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1);
    PutWord(record.hDevMode, kDmCopies, static_cast<std::uint16_t>(printer.copyCount()));
    PutWord(record.hDevMode, kDmDuplex, DuplexCode(printer.duplex()));
    record.hDC = 0; // nothing on this desktop draws through a printer device context
    return 1;
}

PrinterReading QtDialogPlatform::CurrentPrinter() {
    PrinterReading reading;
    QPrinterInfo info = currentPrinter_.isEmpty() ? QPrinterInfo::defaultPrinter()
                                                  : QPrinterInfo::printerInfo(currentPrinter_);
    // The first installed printer is used only when none was chosen and the system has no default.
    // A chosen printer that has disappeared is reported as an error, not replaced.
    if (info.isNull() && currentPrinter_.isEmpty() && !QPrinterInfo::availablePrinters().isEmpty()) {
        info = QPrinterInfo::availablePrinters().first();
    }
    if (info.isNull()) {
        reading.errorDescription = "No printers are installed.";
        return reading;
    }
    // Remembering the name keeps later calls on this printer even if the system default changes.
    currentPrinter_ = info.printerName();
    reading.ok = true;
    reading.deviceName = ToBytes(info.printerName());
    reading.driverName = ToBytes(info.makeAndModel());
    reading.port = ToBytes(info.location());
    reading.orientation = orientation_;
    reading.duplexKnown = true;
    // Until a duplex setting has been applied, the printer's own default is reported.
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

// The index refers to the order InstalledPrinters returns. The names are read afresh here, so a
// list that changed in between shifts its meaning; an index past the end is ignored.
void QtDialogPlatform::MakeCurrentPrinter(std::size_t index) {
    const QStringList names = QPrinterInfo::availablePrinterNames();
    if (index < static_cast<std::size_t>(names.size())) {
        currentPrinter_ = names[static_cast<qsizetype>(index)];
    }
}

// Each value is checked on its own: copies 0 with duplex 2 and orientation 1 keeps the old copy
// count and takes the other two.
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
