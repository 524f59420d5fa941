/*
 * Shows a design as a chart in a scrolling window and turns mouse, menu and drop input into calls
 * on the editor or on stored handlers. A layout comes in through Present, which copies it into the
 * one TemplateLayout the grid and bars keep referring to, then places the controls and fits the
 * window to the screen. While painting, presses on cells go from the grid to DesignEditor; its
 * change signal runs a handler, and ShowEditedCells takes new cell colours without moving
 * anything. Until SetDesignAccess has been called, the editor finds no design.
 */
#include "design_view/template_window.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QStyle>
#include <QTimer>
#include <QUndoStack>

#include "base/file_drops.hpp"
#include "base/menu_key.hpp"
#include "base/picture_box.hpp"
#include "base/program_settings.hpp"
#include "base/qt_colour.hpp"
#include "chart/chart_painter.hpp"
#include "colour/random_source.hpp"
#include "design_view/design_editor.hpp"
#include "design_view/status_note.hpp"

namespace quilvane {

namespace {
static_assert(kLargestWidgetSide == QWIDGETSIZE_MAX, "the layout rounds to what a widget can take");

// Why a chart is not shown, with its size when that is a number at all.
QString TooLargeText(float widthTwips, float heightTwips) {
    // 15 twips make a pixel, so 30000 twips are reported as 2000 pixels.
    const double width = static_cast<double>(widthTwips) / 15.0;
    const double height = static_cast<double>(heightTwips) / 15.0;
    constexpr double kCountable = 1e15;
    // Infinite, NaN and huge sizes are sorted out first, because std::llround has no defined
    // result for a value that does not fit its return type.
    const bool countable = std::isfinite(width) && std::isfinite(height) && std::abs(width) < kCountable &&
                           std::abs(height) < kCountable;
    const QString size =
        countable
            ? frmTemplate::tr("it would be %1 x %2 pixels").arg(std::llround(width)).arg(std::llround(height))
            : frmTemplate::tr("its size is past counting in pixels");
    return frmTemplate::tr("This chart is too large to show: %1, and a window holds at most %2 pixels each "
                           "way. A smaller Cell Side or Between Cells brings it back.")
        .arg(size)
        .arg(kLargestWidgetSide);
}

// What the window system adds around a window: measured on this window once it has been shown,
// before that on another shown window of the program.
QSize FrameExtent(const QWidget& window) {
    const auto extent = [](const QWidget& w) { return w.frameGeometry().size() - w.geometry().size(); };
    // Before the first show the frame geometry equals the plain geometry, so the difference is
    // empty and another window has to stand in. With none to measure, the frame counts as 0 x 0.
    if (!extent(window).isEmpty()) {
        return extent(window);
    }
    for (const QWidget* other : QApplication::topLevelWidgets()) {
        if (other != &window && other->isVisible() && !extent(*other).isEmpty()) {
            return extent(*other);
        }
    }
    return QSize(0, 0);
}

// The stored setting is found by this text; with another key the user's earlier choice would no
// longer be read.
const QString kHighContrastKey = QStringLiteral("designView/highContrastNumbers");

// Builds object names in the form of a control array: "chkColors" and 3 give "chkColors(3)".
QString Indexed(const char* name, int index) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}
} // namespace

// The design-time layout fills layout_ first, since ShowBackground and BuildControls already read
// colours and places from it, before Present has brought a real one.
frmTemplate::frmTemplate(QWidget* parent)
    : QWidget(parent), layout_(std::make_unique<TemplateLayout>(DesignTimeLayout())) {
    // An accepted close deletes the window, so it must live on the heap and pointers to it end
    // there; a close refused in closeEvent leaves it alive.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("frmTemplate"));
    setWindowTitle(tr("Design View"));
    setAutoFillBackground(true);
    ShowBackground();
    BuildControls();
    setAcceptDrops(true);
    // Esc closes the window as its close button does (unsaved edits are asked about first).
    auto* closing = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    closing->setObjectName(QStringLiteral("keyClose"));
    connect(closing, &QShortcut::activated, this, &QWidget::close);
    AddMenuKey(*this);
    actHighContrast_ = new QAction(tr("High-contrast &numbers"), this);
    actHighContrast_->setObjectName(QStringLiteral("actHighContrast"));
    actHighContrast_->setCheckable(true);
    // Restored before toggled is connected, so that reading the setting does not write it straight
    // back. The connected slot therefore does not run for it, and ShowNumberInk is called by hand
    // below, once the action it reads and the controls it changes exist.
    actHighContrast_->setChecked(ProgramSettings().value(kHighContrastKey, false).toBool());
    connect(actHighContrast_, &QAction::toggled, this, [this](bool on) {
        ProgramSettings().setValue(kHighContrastKey, on);
        ShowNumberInk();
    });
    ShowNumberInk();
    // design_ is looked up at the time of asking, not now: it is still unset here, and the editor
    // gets a null design until SetDesignAccess stores one.
    editor_ = new DesignEditor([this] { return design_ ? design_() : nullptr; }, this);
    connect(editor_, &DesignEditor::cellsChanged, this, [this] {
        if (layOutEdits_) {
            layOutEdits_();
        }
    });
}

frmTemplate::~frmTemplate() = default;

void frmTemplate::BuildControls() {
    // The chart keeps the size and places its layout gives it; the window shows as much of it as the
    // screen has room for and scrolls to the rest.
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("chartScroll"));
    scroll_->setFrameShape(QFrame::NoFrame);
    // The canvas keeps the size FitToScreen gives it; a resizable one would be stretched to the
    // viewport.
    scroll_->setWidgetResizable(false);
    canvas_ = new QWidget();
    canvas_->setObjectName(QStringLiteral("chartCanvas"));
    canvas_->setAutoFillBackground(true);
    scroll_->setWidget(canvas_);
    tooLarge_ = new QLabel(this);
    tooLarge_->setObjectName(QStringLiteral("lblTooLarge"));
    tooLarge_->setWordWrap(true);
    tooLarge_->setMargin(12);
    tooLarge_->hide();
    tooLarge_->setAutoFillBackground(true); // readable on any chart background
    QPalette plain = QApplication::palette(tooLarge_);
    // Set role by role: a palette nothing was set on would take the chart's colours from the window.
    for (const QPalette::ColorRole role : {QPalette::Window, QPalette::WindowText}) {
        plain.setColor(role, plain.color(role));
    }
    tooLarge_->setPalette(plain);
    // Made before the event filter is installed, because the filter places this note whenever the
    // viewport is resized.
    note_ = new StatusNote(this);
    scroll_->viewport()->installEventFilter(this); // the note follows the bars as they come and go
    QWidget* const chart = canvas_;

    // Made in stacking order from the back: the catch-all label, the cells and bars, the legend, the
    // bars' mouse targets.
    lblToolTipText_ = new ColourLabel(QStringLiteral("lblToolTipText"), chart);
    lblToolTipText_->SetTransparent(true);
    lblToolTipText_->Place(layout_->toolTipArea);
    connect(lblToolTipText_, &ColourLabel::doubleClicked, this, &frmTemplate::RandomBackground);

    // Needs the catch-all label to exist already: its tooltip is the one shown between the cells.
    cells_ = new CellGrid(lblToolTipText_, chart);
    connect(cells_, &CellGrid::gapDoubleClicked, this, &frmTemplate::RandomBackground);
    connect(cells_, &CellGrid::cellPressed, this, &frmTemplate::CellPressed);
    // editor_ is not made yet at this point; the lambdas read the member when a signal arrives, by
    // which time the constructor has set it.
    connect(cells_, &CellGrid::cellDragged, this, [this](int cell) { editor_->StrokeTo(cell); });
    connect(cells_, &CellGrid::dragEnded, this, [this] { editor_->EndStroke(); });

    for (int k = 0; k < kLegendLabels; ++k) {
        auto* label = new ColourLabel(Indexed("lblColors", k), chart);
        label->SetLook(layout_->legend[static_cast<std::size_t>(k)]);
        connect(label, &ColourLabel::doubleClicked, this, &frmTemplate::RenderAgain);
        // Label 0 is the heading, whose caption names the chart, so it gets neither a check box
        // nor a part in choosing the paint colour. Labels from 1 on stand for the colours of the
        // same number.
        if (k > 0) {
            connect(label, &ColourLabel::pressed, this, [this, k] {
                if (Painting()) {
                    ChoosePaintColour(k);
                }
            });
        }
        legend_[static_cast<std::size_t>(k)] = label;
        if (k > 0) {
            auto* check = new LegendCheckBox(chart);
            check->setObjectName(Indexed("chkColors", k));
            check->setChecked(true);
            check->setFixedSize(static_cast<int>(kCheckBoxWidth), static_cast<int>(kCheckBoxHeight));
            // Check boxes count from 0 and colours from 1: the box of colour 1 is checks_[0].
            checks_[static_cast<std::size_t>(k - 1)] = check;
        }
    }

    preview_ = new PictureBox(kGridSide, chart);
    preview_->setObjectName(QStringLiteral("picTureDT"));

    // The names are the other way round from the shapes: lblVertLine lies across the grid.
    lblVertLine_ = new ChartBar(QStringLiteral("lblVertLine"), *layout_, chart);
    lblHorizLine_ = new ChartBar(QStringLiteral("lblHorizLine"), *layout_, chart);
    for (ChartBar* bar : {lblVertLine_, lblHorizLine_}) {
        connect(bar, &ChartBar::doubleClicked, this, &frmTemplate::RandomBarColor);
    }

    cmdLoad_ = new QPushButton(tr("&Load"), chart);
    cmdLoad_->setObjectName(QStringLiteral("cmdLoad"));
    cmdLoad_->hide();
    cmdSave_ = new QPushButton(tr("&Save"), chart);
    cmdSave_->setObjectName(QStringLiteral("cmdSave"));
    cmdSave_->hide();
    Describe();
}

// Entry k tells whether colour k + 1 is ticked. An entry without a check box would stay false.
std::array<bool, kColoursPerPalette> frmTemplate::ColourStates() const {
    std::array<bool, kColoursPerPalette> states{};
    for (std::size_t k = 0; k < checks_.size(); ++k) {
        states[k] = checks_[k]->isChecked();
    }
    return states;
}

// Sets the accessible texts that do not depend on the design, once, after the controls are built;
// DescribeChart sets the rest for each layout presented.
void frmTemplate::Describe() {
    setAccessibleDescription(tr("The chart of the design, with its legend and a preview"));
    scroll_->setAccessibleName(tr("Chart, legend and preview"));
    cells_->setAccessibleName(tr("Chart"));
    lblToolTipText_->setAccessibleName(tr("Chart background"));
    lblToolTipText_->setAccessibleDescription(tr("Double-click for another background colour"));
    for (std::size_t k = 0; k < legend_.size(); ++k) {
        legend_[k]->setAccessibleDescription(tr("Double-click to lay the chart out again"));
    }
    for (std::size_t k = 0; k < checks_.size(); ++k) {
        checks_[k]->setAccessibleName(tr("Show colour %1 in the chart").arg(k + 1));
    }
    preview_->setAccessibleName(tr("Preview"));
    preview_->setAccessibleDescription(tr("The design at its own size, a pixel a cell"));
    lblVertLine_->setAccessibleName(tr("Bar across the middle"));
    lblHorizLine_->setAccessibleName(tr("Bar down the middle"));
    for (ChartBar* bar : {lblVertLine_, lblHorizLine_}) {
        bar->setAccessibleDescription(tr("Double-click for another bar colour"));
    }
}

void frmTemplate::DescribeChart() {
    const std::size_t shown = static_cast<std::size_t>(layout_->colourCount);
    // %n takes the colour count and chooses the plural form; %1 is filled afterwards with the
    // heading's caption.
    cells_->setAccessibleDescription(tr("%1, 32 x 32 cells in %n colours", nullptr, layout_->colourCount)
                                         .arg(QString::fromStdString(layout_->legend[0].caption)));
    legend_[0]->setAccessibleName(QString::fromStdString(layout_->legend[0].caption));
    // With 3 colours, labels 1 to 3 are named. Later labels may keep a name from an earlier
    // design, but Present hides them.
    for (std::size_t k = 1; k < legend_.size() && k <= shown; ++k) {
        legend_[k]->setAccessibleName(
            tr("Colour %1").arg(QString::fromStdString(layout_->legend[k].tooltip)));
    }
}

void frmTemplate::Present(const TemplateLayout& layout) {
    // Hidden while the controls are rearranged, and shown again at the end. The layout is then
    // assigned into the existing object rather than replaced by a new one, because both bars hold
    // a reference to it and the grid a pointer.
    hide();
    *layout_ = layout;
    shownStates_ = ColourStates();
    ShowBackground();
    lblToolTipText_->Place(layout_->toolTipArea);
    cells_->ShowChart(*layout_);
    const auto shown = static_cast<std::size_t>(layout_->colourCount);
    for (std::size_t k = 0; k < legend_.size(); ++k) {
        legend_[k]->SetLook(layout_->legend[k]);
        // With 5 colours, labels 0 to 5 show, the heading and five colours, but check boxes 0 to
        // 4, as they have no heading among them.
        legend_[k]->setVisible(k <= shown);
    }
    for (std::size_t k = 0; k < checks_.size(); ++k) {
        checks_[k]->move(ToWholePixels(layout_->checkBoxes[k]).topLeft());
        checks_[k]->setVisible(k < shown);
    }
    if (paintColour_ > layout_->colourCount) {
        ChoosePaintColour(1); // a colour this design's legend does not show cannot be painted with
    }
    DescribeChart();
    preview_->move(ToWholePixels(layout_->preview).topLeft());
    preview_->SetSurface(ToQImage(layout_->previewPixels));
    preview_->update();
    // The crossed names again: the bar called lblVertLine_ takes the horizontal place.
    lblVertLine_->Place(layout_->horizontalBar);
    lblHorizLine_->Place(layout_->verticalBar);
    FitToScreen();
    show();
    // Set after the first fitting, so the first show leaves the position alone; from the next
    // layout on, FitToScreen may move the window.
    placed_ = true;
    // Put beneath its siblings on the canvas; above them it would take the mouse from the cells,
    // legend and bars it lies behind.
    lblToolTipText_->lower();
}

// Stores the way to the design and adds the editing actions to the window, where their shortcuts
// take effect. To be called once, since another call would add a second set of actions with the
// same shortcuts.
void frmTemplate::SetDesignAccess(std::function<ColourGrid*()> design) {
    design_ = std::move(design);
    auto* separator = new QAction(this);
    separator->setSeparator(true);
    addAction(separator);

    actPaint_ = new QAction(tr("P&aint cells"), this);
    actPaint_->setObjectName(QStringLiteral("actPaintCells"));
    actPaint_->setCheckable(true);
    actPaint_->setShortcut(QKeySequence(Qt::Key_P));
    connect(actPaint_, &QAction::toggled, this, &frmTemplate::SetPainting);
    addAction(actPaint_);

    // An action made by the undo stack follows it: it is enabled just while there is something to
    // undo.
    QAction* undo = editor_->History()->createUndoAction(this, tr("&Undo"));
    undo->setObjectName(QStringLiteral("actUndo"));
    undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    addAction(undo);
    QAction* redo = editor_->History()->createRedoAction(this, tr("&Redo"));
    redo->setObjectName(QStringLiteral("actRedo"));
    redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    addAction(redo);

    auto* tidy = new QAction(tr("&Tidy isolated cells"), this);
    tidy->setObjectName(QStringLiteral("actTidyIsolated"));
    connect(tidy, &QAction::triggered, editor_, &DesignEditor::TidyIsolated);
    addAction(tidy);
}

// Takes over the cells and the preview pixels, leaving the window's size, legend and any randomly
// chosen background or bar colour as they are. The cells must lie where they did before, as the
// grid takes new places from ShowChart and not from update().
void frmTemplate::ShowEditedCells(const TemplateLayout& layout) {
    layout_->cells = layout.cells;
    layout_->previewPixels = layout.previewPixels;
    cells_->update();
    preview_->SetSurface(ToQImage(layout_->previewPixels));
    preview_->update();
}

bool frmTemplate::HighContrastNumbers() const {
    return actHighContrast_->isChecked();
}

void frmTemplate::SetHighContrastNumbers(bool on) {
    // Goes through the action, whose toggled signal saves the setting and redraws the numbers;
    // setting the value it already has does neither.
    actHighContrast_->setChecked(on);
}

void frmTemplate::ShowNumberInk() {
    const bool legible = HighContrastNumbers();
    cells_->SetLegibleInk(legible);
    // Starts at 1, so the heading keeps its laid-out text colour.
    for (std::size_t k = 1; k < legend_.size(); ++k) {
        legend_[k]->SetLegibleInk(legible);
    }
}

bool frmTemplate::Painting() const {
    return cells_->Painting();
}

// Keeps the menu action and the grid in step, whichever side the change starts from.
// SetPainting(true) with the action unticked ticks it and returns; toggled then calls here again,
// the two agree, and the work below is done once. Before SetDesignAccess there is no action and
// the work is done directly.
void frmTemplate::SetPainting(bool painting) {
    if (actPaint_ != nullptr && actPaint_->isChecked() != painting) {
        actPaint_->setChecked(painting); // comes back here through toggled
        return;
    }
    // A stroke still under way is closed before the mode changes, so it does not run on into the
    // next one.
    editor_->EndStroke();
    cells_->SetPainting(painting);
    legend_[static_cast<std::size_t>(paintColour_)]->SetChosen(painting);
    Confirm(
        painting
            ? tr("Painting with colour %1 \u00b7 Shift+click fills \u00b7 Alt+click picks").arg(paintColour_)
            : tr("Painting stopped"));
}

// The colour must be the number of a legend label, from 1 up. The old label is unmarked before the
// new one is marked, so choosing the same colour again while painting leaves it marked.
void frmTemplate::ChoosePaintColour(int colour) {
    legend_[static_cast<std::size_t>(paintColour_)]->SetChosen(false);
    paintColour_ = colour;
    legend_[static_cast<std::size_t>(paintColour_)]->SetChosen(Painting());
    if (Painting()) {
        Confirm(tr("Painting with colour %1").arg(colour));
    }
}

// Cells count from 1, the design's array from 0: cell 1 is read from entry 0. The result is 0
// without a design, which CellPressed takes as nothing to paint, fill or pick.
int frmTemplate::ColourOfCell(int cell) const {
    const ColourGrid* design = editor_->Design();
    return design == nullptr ? 0 : design->Cells()[static_cast<std::size_t>(cell - 1)];
}

void frmTemplate::CellPressed(int cell, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    if (ColourOfCell(cell) == 0) {
        return;
    }
    // Modifiers are compared whole, so Ctrl+Shift with the left button does nothing, while the
    // right button picks a colour whatever keys are held.
    if (button == Qt::RightButton || (button == Qt::LeftButton && modifiers == Qt::AltModifier)) {
        ChoosePaintColour(ColourOfCell(cell));
    } else if (button == Qt::LeftButton && modifiers == Qt::ShiftModifier) {
        editor_->Fill(cell, paintColour_);
    } else if (button == Qt::LeftButton && modifiers == Qt::NoModifier) {
        // The pressed cell is the stroke's first. The grid's cellDragged adds further cells and
        // its dragEnded closes the stroke.
        editor_->BeginStroke(paintColour_);
        editor_->StrokeTo(cell);
    }
}

void frmTemplate::closeEvent(QCloseEvent* event) {
    // Without a handler the window closes unasked. Ignoring the event keeps it open and so also
    // keeps it from being deleted.
    if (mayClose_ && !mayClose_()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

// Sizes the window for the current layout: to the chart, cut to the screen and widened for scroll
// bars, or to a short message when a side cannot be shown in pixels. Present calls it while the
// window is hidden.
void frmTemplate::FitToScreen() {
    const std::optional<int> width = ShownPixels(layout_->windowWidthTwips);
    const std::optional<int> height = ShownPixels(layout_->windowHeightTwips);
    const QRect available = screen()->availableGeometry();
    // An available area of 1920 x 1040 with a frame of 16 x 39 leaves 1904 x 1001. The floor of 1
    // x 1 keeps the later sizes positive even if the frame were larger than the screen.
    const QSize room = (available.size() - FrameExtent(*this)).expandedTo(QSize(1, 1));
    scroll_->setVisible(width && height);
    tooLarge_->setVisible(!width || !height);
    if (!width || !height) {
        tooLarge_->setText(TooLargeText(layout_->windowWidthTwips, layout_->windowHeightTwips));
        const int textWidth = std::min(room.width(), 420);
        // The height depends on the wrapped text, so the text has to be set before it is asked
        // for.
        resize(textWidth, std::min(room.height(), tooLarge_->heightForWidth(textWidth)));
        return;
    }
    const QSize content(*width, *height);
    canvas_->setFixedSize(content);
    // A scroll bar needed one way takes room the other way, which the window gives when it can.
    QSize shown = content.boundedTo(room);
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll_);
    // A chart of 1500 x 700 in a room of 1200 x 800 with bars of 17 is first cut to 1200 x 700.
    // The width falls short, so the height grows to 717 for the horizontal bar; that is no less
    // than 700, so no width is added.
    if (shown.width() < content.width()) {
        shown.setHeight(std::min(room.height(), shown.height() + bar));
    }
    if (shown.height() < content.height()) {
        shown.setWidth(std::min(room.width(), shown.width() + bar));
    }
    resize(shown);
    // A window moved back onto the screen where a larger chart would leave part of it off.
    if (placed_) {
        const QSize outer = shown + FrameExtent(*this);
        // move() places the frame, hence the outer size. right() is the last pixel inside, hence
        // the + 1: on a screen 1920 wide starting at 0, a window 1200 wide may start at 720 at
        // most, and one at 900 moves there. std::max keeps the bounds in order for a window wider
        // than the screen, which then starts at the left edge.
        const QPoint corner(std::clamp(x(), available.left(),
                                       std::max(available.left(), available.right() + 1 - outer.width())),
                            std::clamp(y(), available.top(),
                                       std::max(available.top(), available.bottom() + 1 - outer.height())));
        move(corner);
    }
}

void frmTemplate::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The chart and the message both fill the window, and FitToScreen shows one of them. The
    // scroll area is resized before the note is placed, since NoteArea reads its viewport.
    scroll_->setGeometry(rect());
    tooLarge_->setGeometry(rect());
    note_->PlaceIn(NoteArea());
}

bool frmTemplate::eventFilter(QObject* watched, QEvent* event) {
    // A scroll bar that appears or goes resizes the viewport without resizing the window, so
    // resizeEvent alone would miss it. The event is passed on, not consumed.
    if (watched == scroll_->viewport() && event->type() == QEvent::Resize) {
        note_->PlaceIn(NoteArea());
    }
    return QWidget::eventFilter(watched, event);
}

// The viewport's geometry is relative to the scroll area and is shifted into window coordinates.
// When the message replaces the chart, the whole window serves.
QRect frmTemplate::NoteArea() const {
    // Above the scroll bars, which stay in view and in reach.
    return scroll_->isVisible() ? scroll_->viewport()->geometry().translated(scroll_->pos()) : rect();
}

void frmTemplate::Confirm(const QString& text) {
    note_->Show(text, NoteArea());
}

// Child widgets inherit the window colour from this palette, which is how the canvas gets it; the
// too-large message has its own colours set and keeps them.
void frmTemplate::ShowBackground() {
    QPalette colours = palette();
    colours.setColor(QPalette::Window, ToQColor(layout_->windowBackground));
    setPalette(colours);
}

// Changes this window's copy of the layout, so the colour lasts until Present brings another
// layout. The label's tooltip gives the channels of the new colour and also shows between the
// cells.
void frmTemplate::RandomBackground() {
    const Color c = RandomColor(Random());
    layout_->windowBackground = c;
    ShowBackground();
    lblToolTipText_->setToolTip(QString::fromStdString(ChannelText(c)));
}

void frmTemplate::RandomBarColor() {
    const Color c = RandomColor(Random());
    layout_->barColor = c;
    // The grid paints the bars, so it is the grid that needs repainting; the bar widgets draw
    // nothing. Both share one colour and thus one tooltip.
    cells_->update();
    lblVertLine_->setToolTip(QString::fromStdString(ChannelText(c)));
    lblHorizLine_->setToolTip(lblVertLine_->toolTip());
}

void frmTemplate::RenderAgain() {
    if (renderTemplate_) {
        renderTemplate_();
    }
}

void frmTemplate::mouseDoubleClickEvent(QMouseEvent* event) {
    // Only reached where lblToolTipText does not lie: still the window's background.
    event->accept();
    RandomBackground();
}

void frmTemplate::dragEnterEvent(QDragEnterEvent* event) {
    const QStringList files = LocalFiles(event->mimeData());
    // The first file decides whether the drag is welcome, though dropEvent hands over the whole
    // list. A drag not accepted here brings no drop.
    if (!files.isEmpty() && KindOfLocalFile(files.front()) == FileKind::Design) {
        event->acceptProposedAction();
    }
}

void frmTemplate::dropEvent(QDropEvent* event) {
    const QStringList files = LocalFiles(event->mimeData());
    if (files.isEmpty() || !openFiles_) {
        return;
    }
    event->acceptProposedAction();
    // Opened once the drop is over, so the program the files came from is not held up by a message.
    QTimer::singleShot(0, this, [this, files] { openFiles_(files); });
}

} // namespace quilvane
