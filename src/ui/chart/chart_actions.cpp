/*
 * Exports a chart, prints it and shows its table of colours, putting questions through
 * ChartPrompts so that the dialogs can be swapped out. The settings, path and printer arrive as
 * arguments, so a caller has to ask for them beforehand. An export checks the file ending and the
 * pitch, asks about sheet files already there, and only then draws and writes; printing draws the
 * chart the same way but stays on the calling thread. Failures of both go to ShowUserMessage, not
 * to the prompts. Nothing is remembered here between calls.
 */
#include "chart/chart_actions.hpp"

#include <algorithm>

#include <QApplication>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

#include "base/background_work.hpp"
#include "base/user_message.hpp"
#include "chart/chart_print.hpp"
#include "chart/chart_render.hpp"
#include "chart/colours_used_dialog.hpp"
#include "dialogs/qt_dialog_platform.hpp"

namespace quilvane {

namespace {

// How long an export runs before its progress dialog shows.
constexpr int kProgressDelayMs = 400;
// Asked for at each use: the language is chosen after static objects are made.
QString PngFilter() {
    return QCoreApplication::translate("quilvane::ChartActions", "PNG image (*.png)");
}

QString PdfFilter() {
    return QCoreApplication::translate("quilvane::ChartActions", "PDF document (*.pdf)");
}

// The wait cursor for as long as a chart is being written or printed.
class WaitCursor {
public:
    // Qt stacks override cursors, so each one set needs exactly one restore; a copy of this object
    // would restore twice, hence no copying.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

std::optional<ChartExportSettings> AskExportSettings(QWidget* parent, const ChartOptionsRequest& request) {
    ExportOptionsDialog dialog(request, parent);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.Settings();
}

bool AskPrinter(QWidget* parent, QPrinter& printer, int sheets) {
    QPrintDialog dialog(&printer, parent);
    // Its pages are the chart's sheets, so a spoilt sheet can be printed again on its own.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    // The range starts at 1, so a count of 0 is raised to 1 to keep the maximum from falling below
    // the minimum.
    dialog.setMinMax(1, std::max(1, sheets));
    return dialog.exec() == QDialog::Accepted;
}

QString AskExportPath(QWidget* parent, const QString& suggested) {
    QFileDialog dialog(parent, QCoreApplication::translate("quilvane::ChartActions", "Export chart"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters({PngFilter(), PdfFilter()});
    // Any ending but pdf, in either case, starts the dialog on the PNG filter, including a
    // suggestion with no ending.
    const bool pdf = QFileInfo(suggested).suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0;
    dialog.selectNameFilter(pdf ? PdfFilter() : PngFilter());
    dialog.selectFile(suggested);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    QString path = dialog.selectedFiles().first();
    const QString suffix = QFileInfo(path).suffix().toLower();
    // Only the last ending counts: with the PNG filter chosen, "rose.v2" has the suffix "v2" and
    // becomes "rose.v2.png", while "rose.PDF" passes as it stands.
    if (suffix != QLatin1String("png") && suffix != QLatin1String("pdf")) {
        // The filter is recognised by its translated text, so PdfFilter() must give the same
        // string here as it gave to setNameFilters.
        path += dialog.selectedNameFilter() == PdfFilter() ? QStringLiteral(".pdf") : QStringLiteral(".png");
    }
    return path;
}

bool AskYesNo(QWidget* parent, const QString& title, const QString& text) {
    // No is the default button, so pressing Enter by habit agrees to nothing.
    return QMessageBox::question(parent, title, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) ==
           QMessageBox::Yes;
}

UnsavedEditsAnswer AskAboutEdits(QWidget* parent) {
    const QMessageBox::StandardButton answer = QMessageBox::question(
        parent, QCoreApplication::translate("quilvane::ChartActions", "Unsaved changes"),
        QCoreApplication::translate(
            "quilvane::ChartActions",
            "The design has been changed by hand since it was last saved. Save the changes?"),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
    if (answer == QMessageBox::Save) {
        return UnsavedEditsAnswer::Save;
    }
    // Whatever is neither Save nor Discard counts as Cancel, so closing the box never throws edits
    // away.
    return answer == QMessageBox::Discard ? UnsavedEditsAnswer::Discard : UnsavedEditsAnswer::Cancel;
}

void Inform(QWidget* parent, const QString& title, const QString& text) {
    QMessageBox::information(parent, title, text);
}

// The file dialog asked about `path` alone; the files of a chart of several sheets are asked about
// here, before any is written.
bool MayReplaceSheetFiles(QWidget* parent, const ChartDocument& document, const QString& path,
                          const ChartExportSettings& settings, const ChartPrompts& prompts) {
    // Counted with the same page and sheet options the export uses; if the two differed, the
    // question would name other files than those written.
    const int count = SheetsFor(document, settings.page, SheetOptions(settings)).Count();
    QStringList existing;
    for (int i = 1; i <= count; ++i) {
        const QString file = QString::fromStdString(SheetFilePath(path.toStdString(), i, count));
        if (file != path && QFileInfo::exists(file)) {
            existing << file;
        }
    }
    if (existing.isEmpty()) {
        return true;
    }
    // The count goes in before the names because each arg() fills the lowest marker left in the
    // text: a file name holding "%1", put in first, would be altered by the next call.
    const QString text = QCoreApplication::translate(
                             "quilvane::ChartActions",
                             "The chart takes %1 sheets, a file each, and these are there already:\n%2\n\n"
                             "Replace them?")
                             .arg(count)
                             .arg(existing.join(QLatin1Char('\n')));
    // With no question prompt set the answer is no, so existing files are kept and the export
    // stops.
    return prompts.question &&
           prompts.question(parent, QCoreApplication::translate("quilvane::ChartActions", "Replace files?"),
                            text);
}
} // namespace

// Fills every field, so a caller using this set never meets an empty function.
ChartPrompts InteractiveChartPrompts() {
    ChartPrompts prompts;
    prompts.exportSettings = AskExportSettings;
    prompts.printDialog = AskPrinter;
    prompts.exportPath = AskExportPath;
    prompts.question = AskYesNo;
    prompts.information = Inform;
    prompts.unsavedEdits = AskAboutEdits;
    prompts.coloursUsed = [](ColoursUsedDialog& dialog) { dialog.exec(); };
    prompts.fileDialog = [](QWidget* parent) { return MakeQtDialog(parent); };
    return prompts;
}

QStringList ExportChartFile(QWidget* parent, const ChartDocument& document, const QString& path,
                            const ChartExportSettings& settings, const ChartPrompts& prompts) {
    const QString title = QCoreApplication::translate("quilvane::ChartActions", "Chart not exported");
    // Lowered so that "Chart.PNG" is accepted; the ending alone decides the format, whatever the
    // dialog's filter was.
    const QString suffix = QFileInfo(path).suffix().toLower();
    const bool pdf = suffix == QLatin1String("pdf");
    if (!pdf && suffix != QLatin1String("png")) {
        ShowUserMessage(
            parent, title,
            QCoreApplication::translate("quilvane::ChartActions",
                                        "Could not write %1: choose a name ending in .png or .pdf.")
                .arg(path));
        return {};
    }
    if (!IsAllowedPitch(settings.pitchMm)) {
        // The pitch is turned into text and read back just to obtain the message ReadPitch gives
        // for such a value.
        ShowUserMessage(parent, title, QString::fromStdString(ReadPitch(FormatMm(settings.pitchMm)).problem));
        return {};
    }
    // A PDF holds all its sheets in the one file at `path`, so only PNG sheets can meet other
    // files. A refusal returns an empty list without a message, as the user has just answered.
    if (!pdf && !MayReplaceSheetFiles(parent, document, path, settings, prompts)) {
        return {};
    }
    // Written off the window's thread: a large chart at a high resolution takes a while, and the
    // user may cancel it from the progress dialog.
    const ChartDocument drawn = DrawnChart(document, settings.mirrored, settings.marks);
    // The work below fills this and reads other locals by reference, so the call must not return
    // before the work has ended.
    ChartOutput output;
    BackgroundWork::RunAndWait(
        parent,
        QCoreApplication::translate("quilvane::ChartActions", "Exporting the chart to %1…")
            .arg(QFileInfo(path).fileName()),
        kProgressDelayMs, [&](WorkProgress& progress) {
            output = pdf ? ExportChartPdf(drawn, path, settings.page, SheetOptions(settings), &progress)
                         : ExportChartPng(drawn, path, settings.page, SheetOptions(settings), settings.dpi,
                                          &progress);
        });
    // Nothing was written then: the sheets land as a set or not at all.
    if (output.cancelled) {
        return {};
    }
    // Tested after the cancelled case, so a user who stopped the export gets no failure message.
    if (!output.error.isEmpty()) {
        ShowUserMessage(parent, title, output.error);
        return {};
    }
    // A single sheet is not announced here; ChartWrittenText can word that from the returned list.
    // Without an information prompt the files are still returned.
    if (output.sheets > 1 && prompts.information) {
        const QString text =
            pdf ? QCoreApplication::translate("quilvane::ChartActions",
                                              "The chart takes %1 sheets, one page each, in:\n%2")
                      .arg(output.sheets)
                      .arg(path)
                : QCoreApplication::translate("quilvane::ChartActions",
                                              "The chart takes %1 sheets, one file each:\n%2")
                      .arg(output.sheets)
                      .arg(output.files.join(QLatin1Char('\n')));
        prompts.information(parent, QCoreApplication::translate("quilvane::ChartActions", "Chart exported"),
                            text);
    }
    return output.files;
}

QString ChartWrittenText(const QStringList& files) {
    if (files.size() == 1) {
        return QCoreApplication::translate("quilvane::ChartActions", "Chart written to %1")
            .arg(files.first());
    }
    QStringList names = files;
    // value(0) gives an empty string for an empty list, where first() would be invalid; the text
    // then speaks of 0 files.
    const QString folder = QFileInfo(files.value(0)).path();
    const bool oneFolder = std::all_of(files.begin(), files.end(),
                                       [&](const QString& file) { return QFileInfo(file).path() == folder; });
    if (oneFolder) {
        // Starts at 1 so that the first name keeps the folder for the rest. Files in different
        // folders, such as /a/x.png and /b/y.png, all keep their full paths.
        for (qsizetype i = 1; i < names.size(); ++i) {
            names[i] = QFileInfo(names[i]).fileName();
        }
    }
    return QCoreApplication::translate("quilvane::ChartActions", "Chart written to %1 files: %2")
        .arg(files.size())
        .arg(names.join(QStringLiteral(", ")));
}

bool PrintChartOn(QWidget* parent, QPrinter& printer, const ChartDocument& document,
                  const ChartExportSettings& settings) {
    ChartOutput output;
    {
        // The inner block ends the wait cursor before any message box opens, so the user does not
        // face the box with a busy pointer.
        const WaitCursor wait;
        output = PrintChart(printer, DrawnChart(document, settings.mirrored, settings.marks),
                            SheetOptions(settings));
    }
    if (!output.error.isEmpty()) {
        ShowUserMessage(parent, QCoreApplication::translate("quilvane::ChartActions", "Chart not printed"),
                        output.error);
        return false;
    }
    return true;
}

void ShowColoursUsed(QWidget* parent, const ChartDocument& document, const ChartPrompts& prompts) {
    if (prompts.coloursUsed) {
        // The dialog lives on this stack frame, so the prompt must be done with it when it returns
        // and must not keep the reference. With no prompt set, it is not even built.
        ColoursUsedDialog dialog(document, parent, prompts.fileDialog);
        prompts.coloursUsed(dialog);
    }
}

} // namespace quilvane
