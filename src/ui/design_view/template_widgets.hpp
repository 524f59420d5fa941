#pragma once

#include <QCheckBox>
#include <QPointer>
#include <QWidget>

#include "chart/chart_painter.hpp"
#include "chart/template_layout.hpp"

namespace quilvane {

// A label of the Design View: background, text colour, border, font size and centred caption as a
// LabelLook, placed in computed pixels. A transparent one paints nothing but still takes the mouse.
class ColourLabel : public QWidget {
    Q_OBJECT
public:
    ColourLabel(const QString& name, QWidget* parent);

    // Takes the look's place, appearance and tooltip.
    void SetLook(const LabelLook& look);
    // Takes only a place, leaving background, caption, border and tooltip alone.
    void Place(const PixelRect& rect);

    [[nodiscard]] const LabelLook& Look() const { return look_; }
    // The font the caption is drawn with: the look's size, or smaller where that would not fit.
    [[nodiscard]] QFont CaptionFont() const;
    void SetTransparent(bool transparent);
    // Marked with a frame as the colour cells are painted with.
    void SetChosen(bool chosen);
    // The caption in black or white, whichever stands out more from the background, in place of its
    // text colour.
    void SetLegibleInk(bool legible);
    [[nodiscard]] bool Chosen() const { return chosen_; }

signals:
    void doubleClicked();
    // A left-button press; the press still goes on to the widgets behind, as it always has.
    void pressed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    LabelLook look_;
    bool transparent_ = false;
    bool chosen_ = false;
    bool legibleInk_ = false;
};

// A legend check box without a caption: its box is drawn whole, as large as its place allows and
// centred in it, however large the style's own box would be; a click anywhere on it toggles it.
class LegendCheckBox : public QCheckBox {
    Q_OBJECT
public:
    using QCheckBox::QCheckBox;

    // Where the box is drawn, in the check box's coordinates.
    [[nodiscard]] QRect IndicatorRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    [[nodiscard]] bool hitButton(const QPoint& pos) const override;
};

// One of the Design View's two bars as the mouse finds it: the grid paints the bar, and this widget,
// lying over it and painting nothing, takes its double-click and tooltip. Its colour is the layout's.
class ChartBar : public QWidget {
    Q_OBJECT
public:
    // `layout` must outlive the bar (the window keeps both).
    ChartBar(const QString& name, const TemplateLayout& layout, QWidget* parent);

    void Place(const PixelRect& rect);
    [[nodiscard]] Color BackColor() const { return layout_.barColor; }

signals:
    void doubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    const TemplateLayout& layout_;
};

// The 1024 cells and the two bars as one painted widget, drawn by PaintChart at the layout's
// whole-pixel places. It covers their bounding box; tooltips and double-clicks are hit-tested against
// the cells, and what falls between them belongs to the label behind (the bars' own widgets lie above).
class CellGrid : public QWidget {
    Q_OBJECT
public:
    // `behind`: the label whose tooltip shows between the cells.
    CellGrid(QWidget* behind, QWidget* parent);

    // Shows the cells and bars of `layout`, which must outlive the next call (the window keeps it).
    // A later change to its colours shows at the next update(); a change to its places needs a call.
    void ShowChart(const TemplateLayout& layout);

    // The cell (1..1024) drawn on top at a point of this widget, or 0 for none.
    [[nodiscard]] int CellAt(QPoint point) const;
    // Where cell `index` is drawn, in this widget's coordinates.
    [[nodiscard]] QRect CellRect(int index) const;

    // While painting, presses and drags on cells are told as the signals below and taken; otherwise
    // they go on to the widgets behind, as do presses between the cells.
    void SetPainting(bool painting);
    [[nodiscard]] bool Painting() const { return painting_; }

    // The captions in black or white, whichever stands out more from their cell, as on paper; off,
    // in the text colours laid out.
    void SetLegibleInk(bool legible);

signals:
    // A double-click that hit no cell.
    void gapDoubleClicked();
    // While painting: a press on a cell (a double-click counts as a press), each further cell a drag with
    // the left button reaches, in order and none skipped however fast the mouse moves, and its end.
    void cellPressed(int cell, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void cellDragged(int cell);
    void dragEnded();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    bool painting_ = false;
    bool legibleInk_ = false;
    bool dragging_ = false;
    QPoint lastDrag_;
    int lastCell_ = 0;
    const TemplateLayout* layout_ = nullptr;
    ChartPlacement placement_; // the layout's places in window pixels
    QPointer<QWidget> behind_;
};

} // namespace quilvane
