#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QString>
#include <QStringList>

#include "chart/chart_document.hpp"
#include "chart/chart_rules.hpp"
#include "chart/export_options_dialog.hpp"

class QPrinter;
class QWidget;

namespace quilvane {

class CdlgEx;
class ColoursUsedDialog;

// What to do with hand edits not yet saved when their design is about to go.
enum class UnsavedEditsAnswer { Save, Discard, Cancel };

// Everything the chart actions and the design-file actions (design_view/design_file_actions.hpp)
// ask the user. The interactive set shows dialogs; tests put scripted answers in their place, so no
// action ever waits on a modal dialog there.
struct ChartPrompts {
    // The chart options, starting from the last ones; empty when cancelled.
    std::function<std::optional<ChartExportSettings>(QWidget* parent, const ChartOptionsRequest& request)>
        exportSettings;
    // Lets the user choose and set up the printer and its paper, and which of the chart's `sheets`
    // (as the last options give them on the printer's paper) to print; false when cancelled.
    std::function<bool(QWidget* parent, QPrinter& printer, int sheets)> printDialog;
    // Where to export, ending in .png or .pdf; empty when cancelled.
    std::function<QString(QWidget* parent, const QString& suggested)> exportPath;
    // A yes-or-no question; true for yes.
    std::function<bool(QWidget* parent, const QString& title, const QString& text)> question;
    // Something to tell that is not a failure.
    std::function<void(QWidget* parent, const QString& title, const QString& text)> information;
    // Shows the table of colours used, made and owned by the caller.
    std::function<void(ColoursUsedDialog& dialog)> coloursUsed;
    // Whether to save, discard or keep (cancel) the design's unsaved edits.
    std::function<UnsavedEditsAnswer(QWidget* parent)> unsavedEdits;
    // The dialog wrapper whose ShowOpen and ShowSave choose design files, and where the list of colours
    // used is saved.
    std::function<std::unique_ptr<CdlgEx>(QWidget* parent)> fileDialog;
};

ChartPrompts InteractiveChartPrompts();

// Writes the chart to `path` as PDF or PNG by its ending, on as many sheets as settings asks for,
// under a wait cursor; the files of a PNG chart of several sheets that are there already are
// replaced only if the user agrees. Failures are told to the user, and so are the files of a chart
// of several sheets. Returns the files written, in sheet order; none unless everything was written.
QStringList ExportChartFile(QWidget* parent, const ChartDocument& document, const QString& path,
                            const ChartExportSettings& settings, const ChartPrompts& prompts);

// "Chart written to /tmp/a.pdf", or for several files "Chart written to 2 files: /tmp/a-1.png,
// a-2.png", the folder named once when they share it.
QString ChartWrittenText(const QStringList& files);

// Prints the chart on the printer's paper as set up, the sheets of its page range; the same messages.
bool PrintChartOn(QWidget* parent, QPrinter& printer, const ChartDocument& document,
                  const ChartExportSettings& settings);

// Shows the chart's colours with their swatches, numbers, counts and packs to buy, and its palette.
void ShowColoursUsed(QWidget* parent, const ChartDocument& document, const ChartPrompts& prompts);

} // namespace quilvane
