/*
 * Keeps the chart's export options and the last print file in the program's settings, one key to
 * each value. Reading begins with a default ChartExportSettings and replaces the number and choice
 * fields only by stored values that pass their checks, so one bad entry costs that option alone.
 * Writing stores every option and then syncs. The two directions share the keys and the names of
 * the choices, so a change to how a value is written needs the same change where it is read.
 */
#include "chart/chart_settings.hpp"

#include <QSettings>

#include "base/program_settings.hpp"
#include "chart/chart_boards.hpp"

namespace quilvane {

namespace {
const QString kPitch = QStringLiteral("chart/pitchMm");
const QString kOrientation = QStringLiteral("chart/sheets");
const QString kPage = QStringLiteral("chart/page");
const QString kDpi = QStringLiteral("chart/dpi");
const QString kMirrored = QStringLiteral("chart/mirrored");
const QString kBoard = QStringLiteral("chart/board");
const QString kOverlap = QStringLiteral("chart/overlap");
const QString kMarks = QStringLiteral("chart/marks");
const QString kPrintFile = QStringLiteral("chart/printFile");

// These words are what the settings hold and what reading compares with, so a word changed here no
// longer matches one stored earlier. Auto breaks out to the last return.
QString OrientationName(SheetOrientation orientation) {
    switch (orientation) {
    case SheetOrientation::Portrait:
        return QStringLiteral("portrait");
    case SheetOrientation::Landscape:
        return QStringLiteral("landscape");
    case SheetOrientation::Auto:
        break;
    }
    return QStringLiteral("fewest");
}
} // namespace

ChartExportSettings RememberedChartSettings() {
    const QSettings& kept = ProgramSettings();
    ChartExportSettings settings;
    bool read = false;
    // A missing or unreadable number clears `read`; a number that parses must still be one the
    // options offer.
    const double pitch = kept.value(kPitch).toDouble(&read);
    if (read && IsAllowedPitch(pitch)) {
        settings.pitchMm = pitch;
    }
    // A missing key gives an empty text, which equals none of the three names, so the default
    // stays.
    const QString orientation = kept.value(kOrientation).toString();
    for (const SheetOrientation o :
         {SheetOrientation::Auto, SheetOrientation::Portrait, SheetOrientation::Landscape}) {
        if (orientation == OrientationName(o)) {
            settings.orientation = o;
        }
    }
    // Only Letter needs recognising; any other name leaves the default page.
    if (kept.value(kPage).toString() == QString::fromStdString(LetterPage().name)) {
        settings.page = LetterPage();
    }
    const int dpi = kept.value(kDpi).toInt(&read);
    if (read && dpi >= kSmallestDpi && dpi <= kLargestDpi) {
        settings.dpi = dpi;
    }
    // A stored bool reads as the text "true" whether it comes back as a bool or as text from a
    // file; anything else counts as not mirrored.
    settings.mirrored = kept.value(kMirrored).toString() == QLatin1String("true");
    settings.board = ReadBoardSize(kept.value(kBoard).toString().toStdString()).size.value_or(BoardSize{});
    const int overlap = kept.value(kOverlap).toInt(&read);
    if (read && overlap >= 0 && overlap <= kLargestOverlap) {
        settings.overlap = overlap;
    }
    settings.marks =
        ReadChartMarks(kept.value(kMarks).toString().toStdString()).value_or(ChartMarks::Numbers);
    return settings;
}

void RememberChartSettings(const ChartExportSettings& settings) {
    QSettings& kept = ProgramSettings();
    kept.setValue(kPitch, settings.pitchMm);
    kept.setValue(kOrientation, OrientationName(settings.orientation));
    kept.setValue(kPage, QString::fromStdString(settings.page.name));
    kept.setValue(kDpi, settings.dpi);
    kept.setValue(kMirrored, settings.mirrored);
    kept.setValue(kBoard, QString::fromStdString(BoardSizeValue(settings.board)));
    kept.setValue(kOverlap, settings.overlap);
    kept.setValue(kMarks, QString::fromUtf8(ChartMarksName(settings.marks)));
    // Writes the values out now instead of when Qt next gets round to it.
    kept.sync();
}

QString RememberedPrintFile() {
    return ProgramSettings().value(kPrintFile).toString();
}

void RememberPrintFile(const QString& file) {
    QSettings& kept = ProgramSettings();
    kept.setValue(kPrintFile, file);
    kept.sync();
}

} // namespace quilvane
