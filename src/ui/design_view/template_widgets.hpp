#pragma once

#include <QPointer>
#include <QWidget>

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
    void SetBackColor(Color c);

    [[nodiscard]] const LabelLook& Look() const { return look_; }
    [[nodiscard]] Color BackColor() const { return look_.background; }
    void SetTransparent(bool transparent);

signals:
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    LabelLook look_;
    bool transparent_ = false;
};

// The 1024 cells as one painted widget. It covers the cells' bounding box; tooltips and double-clicks
// are hit-tested against the cells, and what falls between them belongs to the label behind.
class CellGrid : public QWidget {
    Q_OBJECT
public:
    // `behind`: the label whose tooltip shows between the cells.
    CellGrid(QWidget* behind, QWidget* parent);

    // Shows the cells of `layout`, which must outlive the next call (the window keeps it).
    void ShowCells(const TemplateLayout& layout);

    // The cell (1..1024) drawn on top at a point of this widget, or 0 for none.
    [[nodiscard]] int CellAt(QPoint point) const;
    // Where cell `index` is drawn, in this widget's coordinates.
    [[nodiscard]] QRect CellRect(int index) const;

signals:
    // A double-click that hit no cell.
    void gapDoubleClicked();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    const TemplateLayout* layout_ = nullptr;
    QPointer<QWidget> behind_;
};

} // namespace quilvane
