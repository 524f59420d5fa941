/*
 * Holds the shared design state and both windows, and carries the user's actions between them, the
 * dialogs, the files and the printer. Opening a design follows a fixed order: read the file, ask
 * about unsaved edits, change module_, render, then begin a new undo history. A design uses either
 * a built-in palette (CurrentPalette) or a set's own colours (OwnColours), and opening one clears
 * the other. The Design View can be closed at any time, which empties template_, so code that
 * needs the window checks it first.
 */
#include "app/quilvane_app.hpp"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>

#include "app/program_identity.hpp"
#include "base/file_output.hpp"
#include "base/start_folders.hpp"
#include "base/user_message.hpp"
#include "chart/chart_print.hpp"
#include "chart/chart_render.hpp"
#include "chart/chart_settings.hpp"
#include "design/design_document.hpp"
#include "design/design_file.hpp"
#include "design_view/design_editor.hpp"
#include "design_view/design_file_actions.hpp"
#include "design_view/render_template.hpp"
#include "design_view/template_window.hpp"
#include "launch/file_kind.hpp"
#include "main_window/main_window.hpp"

namespace quilvane {

namespace {
// The fixed design file's path as the user's file system names it.
QString DesignFileText() {
    // The path's bytes are decoded the way Qt decodes file names, so a name outside ASCII reads
    // correctly in messages. No path gives an empty text.
    const std::optional<std::filesystem::path> file = DesignFilePath();
    return file ? QFile::decodeName(QByteArray::fromStdString(file->string())) : QString();
}

// Adds an entry to the window's action list, which feeds both its context menu and its shortcuts.
// The window owns the action and is also the connection's context, so `run` is no longer called
// once the window is gone.
void AddAction(QWidget& window, const char* name, const QString& text, const QKeySequence& keys,
               std::function<void()> run) {
    auto* action = new QAction(text, &window);
    action->setObjectName(QLatin1String(name));
    if (!keys.isEmpty()) {
        action->setShortcut(keys);
    }
    QObject::connect(action, &QAction::triggered, &window, std::move(run));
    window.addAction(action);
}

void AddSeparator(QWidget& window) {
    auto* separator = new QAction(&window);
    separator->setSeparator(true);
    window.addAction(separator);
}
} // namespace

// module_ is declared before main_, so it is ready when the main window is built from it and is
// destroyed after it.
QuilvaneApp::QuilvaneApp() : main_(std::make_unique<frmMain>(module_)) {
    QApplication::setWindowIcon(ProgramIcon());
    main_->SetMayReplaceDesign([this] { return MayLeaveEdits(); });
    main_->SetRenderTemplate([this] {
        // The picture's name is taken first, for the chart's title. The history comes last,
        // because RenderTemplate may be what creates the window whose editor holds it.
        chartName_ = main_->ConvertedPictureName();
        RenderTemplate();
        StartNewHistory();
    });
    main_->SetOpenDesign([this](const QString& path) { OpenDesignFile(path); });
    // Right-clicks on the main window's background (and its boxes and labels) show this entry.
    main_->setContextMenuPolicy(Qt::ActionsContextMenu);
    AddAction(*main_, "actAbout", QCoreApplication::translate("quilvane::QuilvaneApp", "&About Quilvane"),
              QKeySequence(), [this] { ShowAbout(main_.get()); });
}

// This body runs before the members are destroyed, so the view goes while module_ and main_ still
// exist. With no view open the pointer is null and the delete does nothing.
QuilvaneApp::~QuilvaneApp() {
    // The Design View has no parent (it outlives a closed main window) but refers to our state.
    delete template_.data();
}

frmTemplate* QuilvaneApp::TemplateWindow() const {
    return template_.data();
}

void QuilvaneApp::Show() {
    main_->show();
}

void QuilvaneApp::Start(const QStringList& files, const QString& colours) {
    Show();
    // The timer fires from the event loop, after Start has returned, so the lambda keeps copies of
    // both arguments. main_ is its context: if that window is destroyed first, nothing runs.
    if (!files.isEmpty() || !colours.isEmpty()) {
        // Once the window is up, so that what is opened, or its message, appears over it.
        QTimer::singleShot(0, main_.get(), [this, files, colours] {
            if (!colours.isEmpty()) {
                main_->OpenColourSetFile(colours);
            }
            if (!files.isEmpty()) {
                main_->OpenFiles(files);
            }
        });
    }
}

// Inside the class the bare name means this method, so the free function needs its namespace. The
// settings go in as a function rather than as a value, so they can be read when a layout is made.
// The callback's connections use the new window as context and end with it.
void QuilvaneApp::RenderTemplate() {
    // Closing the Design View destroys it, so every new window gets its buttons connected afresh.
    quilvane::RenderTemplate(
        module_, [this] { return main_->Settings(); }, template_,
        [this](frmTemplate& window) {
            QObject::connect(window.cmdSave(), &QPushButton::clicked, &window, [this] { SaveDesign(); });
            QObject::connect(window.cmdLoad(), &QPushButton::clicked, &window, [this] { LoadDesign(); });
            AddChartMenu(window);
            window.SetOpenFiles([this](const QStringList& files) { main_->OpenFiles(files, template_); });
            // Closing the view asks the same question as replacing its design.
            window.SetMayClose([this] { return MayLeaveEdits(); });
        });
}

bool QuilvaneApp::MayLeaveEdits() {
    frmTemplate* window = template_.data();
    if (window == nullptr || !window->Editor()->HasUnsavedEdits()) {
        return true;
    }
    // Without a way to ask, the edits are kept.
    const UnsavedEditsAnswer answer =
        prompts_.unsavedEdits ? prompts_.unsavedEdits(window) : UnsavedEditsAnswer::Cancel;
    switch (answer) {
    case UnsavedEditsAnswer::Save:
        // Choosing to save lets the caller go on only when a file was really written. If the user
        // cancels the file dialog or the write fails, SaveDesignAs returns false and the edits
        // stay on screen.
        return SaveDesignAs();
    case UnsavedEditsAnswer::Discard:
        return true;
    case UnsavedEditsAnswer::Cancel:
        break;
    }
    return false;
}

// Call it after RenderTemplate, which opens the view when there is none; without a view this does
// nothing.
void QuilvaneApp::StartNewHistory() {
    if (template_) {
        template_->Editor()->StartNewHistory();
    }
}

void QuilvaneApp::AddChartMenu(frmTemplate& window) {
    // Right-clicks anywhere on the Design View reach the window, which shows these entries.
    window.setContextMenuPolicy(Qt::ActionsContextMenu);
    AddAction(window, "actPrintChart",
              QCoreApplication::translate("quilvane::QuilvaneApp", "&Print chart\u2026"),
              QKeySequence(Qt::CTRL | Qt::Key_P), [this] { PrintChart(); });
    AddAction(window, "actExportChart",
              QCoreApplication::translate("quilvane::QuilvaneApp", "&Export chart\u2026"),
              QKeySequence(Qt::CTRL | Qt::Key_E), [this] { ExportChart(); });
    AddSeparator(window);
    AddAction(window, "actSaveDesignAs",
              QCoreApplication::translate("quilvane::QuilvaneApp", "&Save design as\u2026"),
              QKeySequence(Qt::CTRL | Qt::Key_S), [this] { SaveDesignAs(); });
    AddAction(window, "actOpenDesign",
              QCoreApplication::translate("quilvane::QuilvaneApp", "&Open design\u2026"),
              QKeySequence(Qt::CTRL | Qt::Key_O), [this] { OpenDesign(); });
    AddSeparator(window);
    AddAction(window, "actColoursUsed", QCoreApplication::translate("quilvane::QuilvaneApp", "&Colours used"),
              QKeySequence(), [this] { ShowColoursUsed(); });
    AddSeparator(window);
    window.addAction(window.actHighContrast());
}

// The actions that print, export or count colours start here, and give up when it returns nothing.
// It needs an open view, a design, and either a palette number or a set's own colours.
std::optional<ChartDocument> QuilvaneApp::ShownChart() const {
    const frmTemplate* window = template_.data();
    if (window == nullptr || !module_.Design || (!module_.CurrentPalette && !module_.OwnColours)) {
        return std::nullopt;
    }
    // Laid out afresh in the style shown, with the colours switched on as shown: nothing tried on the
    // window or left there by an earlier layout reaches the paper.
    const TemplateLayout& shown = window->Layout();
    // OwnColours is looked at first, so a set's colours win over a palette number. Whoever
    // switches to a built-in palette must therefore clear OwnColours.
    ChartDocument document =
        module_.OwnColours
            ? MakeOwnChartDocument(*module_.Design, *module_.OwnColours, shown.printerFriendly, shown.numbers,
                                   window->ShownColourStates())
            : MakeChartDocument(*module_.Design, *module_.CurrentPalette, module_.Palettes,
                                shown.printerFriendly, shown.numbers, window->ShownColourStates());
    document.name = chartName_.toStdString();
    return document;
}

// The remembered settings are read at the first call and kept from then on. The caller gets a
// reference to the kept copy, so a change made through it lasts for this run.
ChartExportSettings& QuilvaneApp::ExportSettings() {
    if (!exportSettings_) {
        exportSettings_ = RememberedChartSettings();
    }
    return *exportSettings_;
}

// Returns nothing when there is no prompt to ask with or the user cancels, and callers then stop.
std::optional<ChartExportSettings> QuilvaneApp::AskChartOptions(const ChartDocument& document,
                                                                std::optional<PageSize> printerPaper) {
    if (!prompts_.exportSettings) {
        return std::nullopt;
    }
    const ChartOptionsRequest request{ExportSettings(), document.counts, std::move(printerPaper)};
    std::optional<ChartExportSettings> settings = prompts_.exportSettings(template_, request);
    if (settings) {
        // Kept as soon as the user confirms, so the choice survives even if the file dialog that
        // follows in ExportChart is cancelled.
        exportSettings_ = *settings;
        RememberChartSettings(*settings);
    }
    return settings;
}

// Runs in the order print dialog, chart options, printing, and cancelling at either question
// prints nothing.
void QuilvaneApp::PrintChart() {
    const std::optional<ChartDocument> document = ShownChart();
    if (!document || !prompts_.printDialog) {
        return;
    }
    // The paper is chosen in the print dialog alone; the options then show the sheets on it.
    QPrinter printer(QPrinter::HighResolution);
    // A chart printed to a file last time starts with that file chosen again.
    if (const QString file = RememberedPrintFile(); !file.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
    }
    // The options have not been asked for yet, so this count rests on those chosen last and on the
    // printer's present page. It only gives the print dialog a number to start from.
    const int sheets = SheetsFor(*document, PrinterPage(printer), SheetOptions(ExportSettings())).Count();
    if (!prompts_.printDialog(template_, printer, sheets)) {
        return;
    }
    // The page is read from the printer again, because the user may have changed the paper in the
    // dialog.
    const std::optional<ChartExportSettings> settings = AskChartOptions(*document, PrinterPage(printer));
    if (settings && PrintChartOn(template_, printer, *document, *settings)) {
        // The file name is empty when the chart went to a real printer, which also decides between
        // the two messages below.
        RememberPrintFile(printer.outputFileName());
        Confirm(printer.outputFileName().isEmpty()
                    ? QCoreApplication::translate("quilvane::QuilvaneApp", "Chart sent to the printer %1")
                          .arg(printer.printerName())
                    : QCoreApplication::translate("quilvane::QuilvaneApp", "Chart printed to %1")
                          .arg(printer.outputFileName()));
    }
}

// Asks for the options first and the path second; cancelling either one writes nothing.
void QuilvaneApp::ExportChart() {
    const std::optional<ChartDocument> document = ShownChart();
    if (!document || !prompts_.exportPath) {
        return;
    }
    const std::optional<ChartExportSettings> settings = AskChartOptions(*document, std::nullopt);
    if (!settings) {
        return;
    }
    // The last path exported to in this run comes first. Otherwise the home folder is suggested,
    // with palette-7.png for palette 7, or chart.png when the document carries a palette name.
    const QString suggested =
        !lastExportPath_.isEmpty() ? lastExportPath_
        : document->paletteName.empty()
            ? QDir::home().filePath(QStringLiteral("palette-%1.png").arg(document->palette))
            : QDir::home().filePath(QStringLiteral("chart.png"));
    const QString path = prompts_.exportPath(template_, suggested);
    if (path.isEmpty()) {
        return;
    }
    // An empty list means that nothing was written, so the last path stays as it was and nothing
    // is confirmed.
    if (const QStringList written = ExportChartFile(template_, *document, path, *settings, prompts_);
        !written.isEmpty()) {
        lastExportPath_ = path;
        Confirm(ChartWrittenText(written));
    }
}

// MayLeaveEdits relies on the result: true must mean that the file was written, since the caller
// may then discard the design.
bool QuilvaneApp::SaveDesignAs() {
    // `own` chooses the file format from here on. A design in built-in colours also needs its
    // palette number, which is saved with it.
    const bool own = module_.Design && module_.OwnColours;
    if (!own && (!module_.Design || !module_.CurrentPalette)) {
        return false;
    }
    // A design in a set's colours goes to a design document; one in a built-in palette's to the record.
    QString suggested = lastDesignPath_;
    // The last path may belong to the other format, so its ending is swapped: /pics/rose.qlv
    // becomes /pics/rose.qlvd for a design in a set's colours. completeBaseName drops just the
    // last ending, so rose.v2.qlv keeps its "rose.v2".
    if (!suggested.isEmpty() && own != HasDesignDocumentName(ToFilePath(suggested))) {
        suggested = QFileInfo(suggested).path() + QLatin1Char('/') + QFileInfo(suggested).completeBaseName() +
                    (own ? QStringLiteral(".qlvd") : QStringLiteral(".qlv"));
    }
    const QString path = ChooseDesignPath(template_, prompts_, true, suggested, own);
    if (path.isEmpty()) {
        return false;
    }
    if (own) {
        DesignDocument document{*module_.Design, *module_.OwnColours, {}};
        document.on = template_ ? template_->ShownColourStates() : document.on;
        // With no view open there are no switches to read, so every colour is saved as switched
        // on.
        if (!template_) {
            document.on.fill(true);
        }
        if (!SaveDocumentAs(template_, document, path, prompts_)) {
            return false;
        }
    } else if (!quilvane::SaveDesignAs(template_, *module_.Design, *module_.CurrentPalette, path, prompts_)) {
        return false;
    }
    // Reached only after a successful write. A failed or cancelled save leaves the last path, the
    // remembered folder and the unsaved mark as they were.
    lastDesignPath_ = path;
    RememberFolderOf(FileKind::Design, path);
    if (template_) {
        template_->Editor()->MarkSaved();
    }
    Confirm(QCoreApplication::translate("quilvane::QuilvaneApp", "Design saved to %1").arg(path));
    return true;
}

void QuilvaneApp::OpenDesign() {
    // The `false` asks for a file to open; SaveDesignAs passes `true` to the same chooser.
    const QString path = ChooseDesignPath(template_, prompts_, false, lastDesignPath_);
    if (!path.isEmpty()) {
        OpenDesignFile(path);
    }
}

void QuilvaneApp::OpenDesignFile(const QString& path) {
    // Messages about the file appear over the Design View when it is open, otherwise over the main
    // window.
    QWidget* parent = template_ ? static_cast<QWidget*>(template_.data()) : main_.get();
    if (IsDesignDocumentPath(path)) {
        OpenDocumentFile(parent, path);
        return;
    }
    // The file is read before the user is asked about unsaved edits, so one that cannot be opened
    // raises no needless question.
    const std::optional<LoadedDesign> loaded = OpenDesignFrom(parent, path);
    if (!loaded) {
        return;
    }
    if (!MayLeaveEdits()) {
        return;
    }
    lastDesignPath_ = path;
    RememberFolderOf(FileKind::Design, path);
    chartName_ = QFileInfo(path).completeBaseName();
    // Cleared because ShownChart and SaveDesignAs look at OwnColours first; a leftover set would
    // recolour this design and change the format it is saved in.
    module_.OwnColours.reset();
    module_.CurrentPalette = loaded->CurrentPalette;
    module_.Design = loaded->Design;
    RenderTemplate();
    StartNewHistory();
    Confirm(QCoreApplication::translate("quilvane::QuilvaneApp", "Design opened from %1").arg(path));
}

void QuilvaneApp::OpenDocumentFile(QWidget* parent, const QString& path) {
    const std::optional<DesignDocument> loaded = OpenDocumentFrom(parent, path);
    // The edits are asked about only when the document could be read.
    if (!loaded || !MayLeaveEdits()) {
        return;
    }
    lastDesignPath_ = path;
    RememberFolderOf(FileKind::Design, path);
    chartName_ = QFileInfo(path).completeBaseName();
    // A design in a set's colours has no palette number. Leaving an old one would let SaveDesign
    // write this design under the wrong palette.
    module_.CurrentPalette.reset();
    module_.OwnColours = loaded->colours;
    module_.Design = loaded->design;
    // This first rendering opens the view if need be, so that its colour boxes exist to be set
    // below.
    RenderTemplate();
    // The colours switched off when it was saved are off again.
    if (template_) {
        for (int k = 1; k <= kColoursPerPalette; ++k) {
            // Boxes count from 1 and `on` from 0, so box 3 follows on[2]. Boxes past the end of
            // the set are switched on whatever the file says: in a set of 10 colours, that is box
            // 11 and up.
            template_->chkColors(k)->setChecked(loaded->on[static_cast<std::size_t>(k - 1)] ||
                                                k > static_cast<int>(loaded->colours.colours.size()));
        }
        // The first layout was made before the boxes were set, so the design is laid out again
        // with them.
        RenderTemplate();
    }
    // Begun after the boxes are set, so the undo history starts from the design as it was saved.
    StartNewHistory();
    Confirm(QCoreApplication::translate("quilvane::QuilvaneApp", "Design opened from %1").arg(path));
}

void QuilvaneApp::ShowColoursUsed() {
    if (const std::optional<ChartDocument> document = ShownChart()) {
        quilvane::ShowColoursUsed(template_, *document, prompts_);
    }
}

void QuilvaneApp::SaveDesign() {
    // The record holds a built-in palette's number; a design in a set's colours has none.
    if (!module_.Design || !module_.CurrentPalette) {
        return;
    }
    // Writes to the one fixed design file without asking for a path. lastDesignPath_ is left
    // alone, so the next "Save design as" still suggests the file used there.
    const DesignSaveResult result = SaveDesignFile(*module_.Design, *module_.CurrentPalette);
    if (!result.saved) {
        ShowUserMessage(template_.data(),
                        QCoreApplication::translate("quilvane::QuilvaneApp", "Design not saved"),
                        QString::fromStdString(result.error));
        return;
    }
    // The edits count as saved only now that the write has succeeded; on an error the method has
    // already returned.
    if (template_) {
        template_->Editor()->MarkSaved();
    }
    Confirm(QCoreApplication::translate("quilvane::QuilvaneApp", "Design saved to %1").arg(DesignFileText()));
}

void QuilvaneApp::LoadDesign() {
    const DesignLoadResult result = LoadDesignFile();
    if (!result.design) {
        // Nothing changes: the design, its palette and the window stay as they were.
        ShowUserMessage(template_.data(),
                        QCoreApplication::translate("quilvane::QuilvaneApp", "Design not loaded"),
                        QString::fromStdString(result.error));
        return;
    }
    // Asked once the file has proved readable and before anything in module_ changes, so a refusal
    // leaves the shown design whole.
    if (!MayLeaveEdits()) {
        return;
    }
    // The fixed design file gives the chart no title, and the previous design's name must not stay
    // on it.
    chartName_.clear();
    module_.OwnColours.reset();
    module_.CurrentPalette = result.design->CurrentPalette;
    module_.Design = result.design->Design;
    RenderTemplate();
    StartNewHistory();
    Confirm(
        QCoreApplication::translate("quilvane::QuilvaneApp", "Design opened from %1").arg(DesignFileText()));
}

void QuilvaneApp::Confirm(const QString& text) {
    // Callers need not check for an open view themselves.
    if (template_) {
        template_->Confirm(text);
    }
}

} // namespace quilvane
