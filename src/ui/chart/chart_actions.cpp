#include "chart/chart_actions.hpp"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

#include "base/user_message.hpp"
#include "chart/chart_render.hpp"
#include "chart/export_options_dialog.hpp"
#include "dialogs/qt_dialog_platform.hpp"

namespace quilvane {

namespace {
const QString kPngFilter = QStringLiteral("PNG image (*.png)");
const QString kPdfFilter = QStringLiteral("PDF document (*.pdf)");

QString FromStd(const std::string& text) {
    return QString::fromStdString(text);
}

std::optional<ChartExportSettings> AskExportSettings(QWidget* parent, const ChartExportSettings& last) {
    ExportOptionsDialog dialog(last, parent);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.Settings();
}

bool AskPrinter(QWidget* parent, QPrinter& printer) {
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

QString AskExportPath(QWidget* parent, const QString& suggested) {
    QFileDialog dialog(parent, QStringLiteral("Export chart"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters({kPngFilter, kPdfFilter});
    const bool pdf = QFileInfo(suggested).suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0;
    dialog.selectNameFilter(pdf ? kPdfFilter : kPngFilter);
    dialog.selectFile(suggested);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    QString path = dialog.selectedFiles().first();
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix != QLatin1String("png") && suffix != QLatin1String("pdf")) {
        path += dialog.selectedNameFilter() == kPdfFilter ? QStringLiteral(".pdf") : QStringLiteral(".png");
    }
    return path;
}

bool AskYesNo(QWidget* parent, const QString& title, const QString& text) {
    return QMessageBox::question(parent, title, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) ==
           QMessageBox::Yes;
}

void Inform(QWidget* parent, const QString& title, const QString& text) {
    QMessageBox::information(parent, title, text);
}

} // namespace

ChartPrompts InteractiveChartPrompts() {
    ChartPrompts prompts;
    prompts.exportSettings = AskExportSettings;
    prompts.printDialog = AskPrinter;
    prompts.exportPath = AskExportPath;
    prompts.question = AskYesNo;
    prompts.information = Inform;
    prompts.fileDialog = [](QWidget* parent) { return MakeQtDialog(parent); };
    return prompts;
}

std::optional<double> ResolvePitch(QWidget* parent, const ChartDocument& document, const PageSize& page,
                                   double pitchMm, const ChartPrompts& prompts) {
    const ChartPageOptions options = ChartPageOptionsFor(document, pitchMm);
    if (ComposeChartPage(page, options, document.counts).fits) {
        return pitchMm;
    }
    const std::optional<double> largest = LargestFittingPitch(page, options, document.counts);
    const QString text = FromStd(DoesNotFitText(pitchMm, page.name, largest));
    const QString title = QStringLiteral("Chart does not fit");
    if (!largest) {
        ShowUserMessage(parent, title, text);
        return std::nullopt;
    }
    const QString offer = QStringLiteral("\n\nUse %1 mm?").arg(FromStd(FormatMm(*largest)));
    if (prompts.question && prompts.question(parent, title, text + offer)) {
        return largest;
    }
    return std::nullopt;
}

bool ExportChartFile(QWidget* parent, const ChartDocument& document, const QString& path,
                     ChartExportSettings& settings, const ChartPrompts& prompts) {
    const QString title = QStringLiteral("Chart not exported");
    const QString suffix = QFileInfo(path).suffix().toLower();
    const bool pdf = suffix == QLatin1String("pdf");
    if (!pdf && suffix != QLatin1String("png")) {
        ShowUserMessage(
            parent, title,
            QStringLiteral("Could not write %1: choose a name ending in .png or .pdf.").arg(path));
        return false;
    }
    const std::optional<double> pitch =
        ResolvePitch(parent, document, settings.page, settings.pitchMm, prompts);
    if (!pitch) {
        return false;
    }
    settings.pitchMm = *pitch;
    const ChartPageOptions options = ChartPageOptionsFor(document, *pitch);
    const QString error = pdf ? ExportChartPdf(document, path, settings.page, options)
                              : ExportChartPng(document, path, settings.page, options, settings.dpi);
    if (!error.isEmpty()) {
        ShowUserMessage(parent, title, error);
        return false;
    }
    return true;
}

bool PrintChartOn(QWidget* parent, QPrinter& printer, const ChartDocument& document,
                  ChartExportSettings& settings, const ChartPrompts& prompts) {
    printer.setFullPage(true);
    const std::optional<double> pitch =
        ResolvePitch(parent, document, PrinterPage(printer), settings.pitchMm, prompts);
    if (!pitch) {
        return false;
    }
    settings.pitchMm = *pitch;
    const QString error = PrintChart(printer, document, ChartPageOptionsFor(document, *pitch));
    if (!error.isEmpty()) {
        ShowUserMessage(parent, QStringLiteral("Chart not printed"), error);
        return false;
    }
    return true;
}

void ShowColoursUsed(QWidget* parent, const ColourCounts& counts, const ChartPrompts& prompts) {
    if (prompts.information) {
        prompts.information(parent, QStringLiteral("Colours used"), FromStd(ColoursUsedText(counts)));
    }
}

} // namespace quilvane
