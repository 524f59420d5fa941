#pragma once

#include <array>
#include <functional>
#include <memory>

#include <QWidget>

#include "chart/template_layout.hpp"
#include "design_view/template_widgets.hpp"

class QAction;
class QCheckBox;
class QLabel;
class QPushButton;
class QScrollArea;

namespace quilvane {

class DesignEditor;
class PictureBox;
class StatusNote;

// The Design View: the chart of the current design, its legend with a check box per colour, the
// palette label, the 1:1 preview and the two marker bars. It shows whatever layout it is given and
// answers double-clicks, keeping the colours they try in that layout; it deletes itself when closed. Controls
// carry the object names tests find them by; the 1024 cells are painted by one widget and addressed through
// lblCell().
class frmTemplate : public QWidget {
    Q_OBJECT
public:
    explicit frmTemplate(QWidget* parent = nullptr);
    ~frmTemplate() override;

    // Hides the window, applies `layout`, shows it (not modal) and puts lblToolTipText at the back.
    void Present(const TemplateLayout& layout);

    // What a double-click on a legend label runs: a new layout from the current settings.
    void SetRenderTemplate(std::function<void()> render) { renderTemplate_ = std::move(render); }
    // Hand editing of the design `design` gives (null while there is none): puts "Paint cells" (P),
    // Undo (Ctrl+Z), Redo (Ctrl+Shift+Z, Ctrl+Y) and "Tidy isolated cells" at the end of the context
    // menu. Called once.
    void SetDesignAccess(std::function<ColourGrid*()> design);
    // What shows an edit: the cells laid out again as the shown chart was, handed to ShowEditedCells.
    void SetLayOutEdits(std::function<void()> layOut) { layOutEdits_ = std::move(layOut); }
    // Takes the cells and the preview of `layout`, leaving the rest of the window as it is.
    void ShowEditedCells(const TemplateLayout& layout);
    // Asked before the window closes; false keeps it open.
    void SetMayClose(std::function<bool()> mayClose) { mayClose_ = std::move(mayClose); }
    [[nodiscard]] DesignEditor* Editor() const { return editor_; }
    // Paint mode: clicks and drags on cells paint them with PaintColour(), Shift+click fills the region
    // of one colour, Alt+click or a right-click picks a cell's colour, and a click on a legend label
    // chooses its colour. Off, the window behaves as it always has.
    void SetPainting(bool painting);
    [[nodiscard]] bool Painting() const;
    void ChoosePaintColour(int colour);
    [[nodiscard]] int PaintColour() const { return paintColour_; }

    // "High-contrast numbers", a view option: each number of the chart and legend in black or white,
    // whichever stands out more from its cell, as a printed chart has them. Off (the default), they
    // keep the colours laid out. Remembered for later windows and runs. The entry is checkable and
    // holds the state; it is not in the context menu until added there.
    [[nodiscard]] QAction* actHighContrast() const { return actHighContrast_; }
    [[nodiscard]] bool HighContrastNumbers() const;
    void SetHighContrastNumbers(bool on);

    // What a drop of files runs; only drags whose first file is a design are taken.
    void SetOpenFiles(std::function<void(const QStringList& files)> open) { openFiles_ = std::move(open); }

    // The layout last applied, with the background and bar colours tried on it since; before the
    // first, the window as created. What is shown is drawn from here.
    [[nodiscard]] const TemplateLayout& Layout() const { return *layout_; }
    // Cell i (1..1024) as last laid out: place, colours, caption, border, font size, tooltip.
    [[nodiscard]] const LabelLook& lblCell(int index) const { return layout_->Cell(index); }
    // Which colours are switched on: element k - 1 for colour k.
    [[nodiscard]] std::array<bool, kColoursPerPalette> ColourStates() const;
    // The states the shown chart was laid out with: the boxes as they stood at the last Present.
    [[nodiscard]] const std::array<bool, kColoursPerPalette>& ShownColourStates() const {
        return shownStates_;
    }
    [[nodiscard]] Color BackColor() const { return layout_->windowBackground; }

    [[nodiscard]] CellGrid* Cells() const { return cells_; }
    // 0 is the palette label, 1..15 the colours.
    [[nodiscard]] ColourLabel* lblColors(int index) const { return legend_[static_cast<std::size_t>(index)]; }
    // 1..15.
    [[nodiscard]] QCheckBox* chkColors(int index) const {
        return checks_[static_cast<std::size_t>(index - 1)];
    }
    [[nodiscard]] PictureBox* picTureDT() const { return preview_; }
    [[nodiscard]] ChartBar* lblVertLine() const { return lblVertLine_; }
    [[nodiscard]] ChartBar* lblHorizLine() const { return lblHorizLine_; }
    [[nodiscard]] ColourLabel* lblToolTipText() const { return lblToolTipText_; }
    // Tells briefly, along the bottom of the window, what was just done ("Chart written to
    // /path/x.pdf"); the line fades by itself and needs no closing.
    void Confirm(const QString& text);
    [[nodiscard]] StatusNote* lblStatus() const { return note_; }

    // Hidden buttons for writing and reading the design file; nothing is connected to them here.
    [[nodiscard]] QPushButton* cmdLoad() const { return cmdLoad_; }
    [[nodiscard]] QPushButton* cmdSave() const { return cmdSave_; }

public slots:
    // A random window background into the layout, its channels shown as lblToolTipText's tooltip.
    void RandomBackground();
    // One random bar colour into the layout, and its channels as both bars' tooltip.
    void RandomBarColor();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void CellPressed(int cell, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    [[nodiscard]] int ColourOfCell(int cell) const;
    void BuildControls();
    // Sizes the chart as laid out and the window to show it within the screen's free area, or says
    // why it cannot be shown.
    void FitToScreen();
    // Where the status line goes along the bottom: the part of the window the chart shows in.
    [[nodiscard]] QRect NoteArea() const;
    void ShowBackground();
    // What assistive technology reads: names that stay, and those of the chart shown.
    void Describe();
    void DescribeChart();
    // The numbers' ink as "High-contrast numbers" says.
    void ShowNumberInk();
    void RenderAgain();

    std::unique_ptr<TemplateLayout> layout_;
    QScrollArea* scroll_ = nullptr;
    QWidget* canvas_ = nullptr; // holds every control of the chart
    QLabel* tooLarge_ = nullptr;
    StatusNote* note_ = nullptr;
    bool placed_ = false; // shown once, so the window system has given it a place
    std::array<bool, kColoursPerPalette> shownStates_{};
    ColourLabel* lblToolTipText_ = nullptr;
    CellGrid* cells_ = nullptr;
    std::array<ColourLabel*, kLegendLabels> legend_{};
    std::array<QCheckBox*, kColoursPerPalette> checks_{};
    PictureBox* preview_ = nullptr;
    ChartBar* lblVertLine_ = nullptr;
    ChartBar* lblHorizLine_ = nullptr;
    QPushButton* cmdLoad_ = nullptr;
    QPushButton* cmdSave_ = nullptr;
    std::function<void()> renderTemplate_;
    std::function<void(const QStringList&)> openFiles_;
    std::function<ColourGrid*()> design_;
    std::function<void()> layOutEdits_;
    std::function<bool()> mayClose_;
    DesignEditor* editor_ = nullptr;
    QAction* actPaint_ = nullptr;
    QAction* actHighContrast_ = nullptr;
    int paintColour_ = 1;
};

} // namespace quilvane
