#pragma once

#include <memory>
#include <optional>

#include <QPointer>
#include <QString>
#include <QStringList>

#include "chart/chart_actions.hpp"
#include "state/module1.hpp"

class QWidget;

namespace quilvane {

class frmMain;
class frmTemplate;

// Owns the shared state and the main window, and wires the windows together.
class QuilvaneApp {
public:
    QuilvaneApp();
    ~QuilvaneApp();

    [[nodiscard]] Module1& Shared() { return module_; }
    [[nodiscard]] frmMain& MainWindow() { return *main_; }
    // The Design View while it is open; null before the first design is chosen and after it is closed.
    [[nodiscard]] frmTemplate* TemplateWindow() const;
    void Show();
    // Shows the main window, then opens the colour set `colours` when one is named, and the first of
    // `files` as a drop would: a picture into the "Original" box, a design in Design View, and a
    // message for what cannot be opened.
    void Start(const QStringList& files, const QString& colours = QString());

    // Lays out and shows the Design View for the current design.
    void RenderTemplate();

    // The Design View's hidden buttons: write the current design to the design file, read it back.
    void SaveDesign();
    void LoadDesign();

    // The Design View's context menu, each entry also on a shortcut: print (Ctrl+P) or export
    // (Ctrl+E) the chart, save the design as (Ctrl+S) or open one (Ctrl+O) anywhere, and the counts
    // of the colours used. Each asks through Prompts().
    void PrintChart();
    void ExportChart();
    // True when saved.
    bool SaveDesignAs();
    void OpenDesign();
    // Reads the design file at `path` and shows it in Design View; a file holding no design is told to
    // the user and changes nothing.
    void OpenDesignFile(const QString& path);
    void ShowColoursUsed();

    // Tells in the Design View, briefly and without a box to close, what an action has just done
    // ("Chart written to /path/x.pdf"); nothing while the view is not open.
    void Confirm(const QString& text);

    // The chart of the shown design in the shown style with the colours switched on as shown, laid out
    // afresh; empty while the Design View is not open.
    [[nodiscard]] std::optional<ChartDocument> ShownChart() const;
    // What the chart actions ask the user with; tests replace the dialogs here.
    [[nodiscard]] ChartPrompts& Prompts() { return prompts_; }
    // The chart options chosen last, in this run or (read from the settings at first need) an
    // earlier one.
    [[nodiscard]] ChartExportSettings& ExportSettings();

    // Before the shown design is closed or replaced: true when it has no unsaved edits, or the user saves
    // them or lets them go (Prompts().unsavedEdits); false keeps the design as it is.
    [[nodiscard]] bool MayLeaveEdits();

private:
    // The Design View's undo history begins again, for a design that has just replaced the shown one.
    void StartNewHistory();
    void AddChartMenu(frmTemplate& window);
    // Opens a design document: a design in a set's colours, with its names and switched-off colours.
    void OpenDocumentFile(QWidget* parent, const QString& path);
    // The chart options confirmed by the user, which are then kept; empty when cancelled. With a
    // printer's paper, the options do not ask for one.
    std::optional<ChartExportSettings> AskChartOptions(const ChartDocument& document,
                                                       std::optional<PageSize> printerPaper);

    Module1 module_;
    std::unique_ptr<frmMain> main_;
    QPointer<frmTemplate> template_;
    ChartPrompts prompts_ = InteractiveChartPrompts();
    std::optional<ChartExportSettings> exportSettings_;
    QString lastExportPath_;
    QString lastDesignPath_;
    QString chartName_; // the shown design's picture or design file, for the chart's title
};

} // namespace quilvane
