#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QString>

#include "chart/chart_document.hpp"
#include "chart/chart_rules.hpp"

class QPrinter;
class QWidget;

namespace quilvane {

class CdlgEx;

// Everything the chart actions and the design-file actions (design_view/design_file_actions.hpp)
// ask the user. The interactive set shows dialogs; tests put scripted answers in their place, so no
// action ever waits on a modal dialog there.
struct ChartPrompts {
    // The export options, starting from the last ones; empty when cancelled.
    std::function<std::optional<ChartExportSettings>(QWidget* parent, const ChartExportSettings& last)>
        exportSettings;
    // Lets the user choose and set up the printer; false when cancelled.
    std::function<bool(QWidget* parent, QPrinter& printer)> printDialog;
    // Where to export, ending in .png or .pdf; empty when cancelled.
    std::function<QString(QWidget* parent, const QString& suggested)> exportPath;
    // A yes-or-no question; true for yes.
    std::function<bool(QWidget* parent, const QString& title, const QString& text)> question;
    // Something to tell that is not a failure.
    std::function<void(QWidget* parent, const QString& title, const QString& text)> information;
    // The dialog wrapper whose ShowOpen and ShowSave choose design files.
    std::function<std::unique_ptr<CdlgEx>(QWidget* parent)> fileDialog;
};

ChartPrompts InteractiveChartPrompts();

// The pitch to draw at on `page`: the asked one when the chart fits; otherwise, after saying so, the
// largest that fits if the user takes it. Empty when the user declines or nothing fits.
std::optional<double> ResolvePitch(QWidget* parent, const ChartDocument& document, const PageSize& page,
                                   double pitchMm, const ChartPrompts& prompts);

// Writes the chart to `path` as PNG or PDF by its ending, at settings.pitchMm or the fitting pitch the
// user accepts (which settings then keeps). Failures are told to the user; true when written.
bool ExportChartFile(QWidget* parent, const ChartDocument& document, const QString& path,
                     ChartExportSettings& settings, const ChartPrompts& prompts);

// Prints the chart on the printer's paper as set up; the same pitch handling and messages.
bool PrintChartOn(QWidget* parent, QPrinter& printer, const ChartDocument& document,
                  ChartExportSettings& settings, const ChartPrompts& prompts);

// Shows the counts of the chart's colours and their total.
void ShowColoursUsed(QWidget* parent, const ColourCounts& counts, const ChartPrompts& prompts);

} // namespace quilvane
