#pragma once

#include <memory>
#include <optional>

#include <QColor>
#include <QPointF>
#include <QRect>

#include "chart/template_layout.hpp"

class QPainter;

namespace quilvane {

// What PaintChart draws. The Design View's grid widget draws the cells alone; an exported chart may
// take the legend, the bars and the preview as well.
struct ChartPaintOptions {
    QPointF origin;                  // the window point that lands on the painter's (0, 0)
    std::optional<Color> background; // fills the painter's whole device first when set
    bool cells = true;
    bool legend = false; // the palette label and the 15 colour labels
    bool bars = false;
    bool preview = false;
};

// The pixel rectangle a computed one occupies on screen: each value rounded on its own.
QRect ToWholePixels(const PixelRect& rect);

// Draws one label of the chart into `where`: background (unless `fill` is false), single border,
// centred caption.
void PaintLabel(QPainter& painter, const QRect& where, const LabelLook& look, bool fill = true);

// Draws many labels onto one painter, laying each font and caption out once. `borderWidth` is the
// border's width in device pixels; the Design View's is 1.
class LabelPainter {
public:
    explicit LabelPainter(QPainter& painter, int borderWidth = 1);
    ~LabelPainter();
    LabelPainter(const LabelPainter&) = delete;
    LabelPainter& operator=(const LabelPainter&) = delete;

    void Paint(const QRect& where, const LabelLook& look, bool fill = true);

    class TextCache; // private to the painter's source

private:
    QPainter& painter_;
    int borderWidth_;
    std::unique_ptr<TextCache> texts_;
};

// Draws the chart of a layout. Cells are drawn in index order, so a later cell lies over an earlier
// one where a negative spacing makes them overlap.
void PaintChart(QPainter& painter, const TemplateLayout& layout, const ChartPaintOptions& options);

} // namespace quilvane
