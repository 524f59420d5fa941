#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <QRect>

#include "colour/color.hpp"

#include "chart/chart_marks.hpp"
#include "chart/template_layout.hpp"

class QFont;
class QPainter;

namespace quilvane {

// The pixel rectangle a computed one occupies on screen: each value rounded on its own.
QRect ToWholePixels(const PixelRect& rect);

// Draws one label of the chart into `where`: background (unless `fill` is false), single border,
// centred caption at CaptionSize.
void PaintLabel(QPainter& painter, const QRect& where, const LabelLook& look, bool fill = true);

// The size in points a label's caption is drawn at on the screen: its own font size, or the largest
// smaller one at which the caption's width and ink fit inside the label's border.
float CaptionSize(const QRect& where, const LabelLook& look);
// The font a caption of `size` points is drawn with on the screen.
QFont CaptionFont(float size);

// Draws many labels onto one painter, laying each font and caption out once. `borderWidth` is the
// border's width in device pixels; the Design View's is 1. With `legibleInk`, captions are black or
// white by LegibleInk instead of in their text colour.
class LabelPainter {
public:
    explicit LabelPainter(QPainter& painter, int borderWidth = 1, bool legibleInk = false);
    ~LabelPainter();
    LabelPainter(const LabelPainter&) = delete;
    LabelPainter& operator=(const LabelPainter&) = delete;

    void Paint(const QRect& where, const LabelLook& look, bool fill = true);
    // The label with `symbol` in place of its caption, or beside it with ChartMarks::Both, as a
    // chart's cell carries it.
    void PaintMarked(const QRect& where, const LabelLook& look, ChartMarks marks, ChartSymbol symbol);

    class TextCache; // private to the painter's source

private:
    QPainter& painter_;
    int borderWidth_;
    bool legibleInk_;
    std::unique_ptr<TextCache> texts_;
};

// Where a chart lands on one device, in the painter's coordinates. The Design View, a chart image, a
// PDF and a printer each make one and hand it to PaintChart.
struct ChartPlacement {
    std::array<QRect, kGridCells> cells; // cells[32 * (r - 1) + c - 1]: cell (r, c); an empty one is skipped
    QRect acrossBar;                     // between rows 16 and 17 (the layout's horizontalBar)
    QRect uprightBar;                    // between columns 16 and 17 (the layout's verticalBar)
    int borderWidth = 1;                 // device pixels, at least 1
    // The size in points a cell's caption is drawn at; when empty, the cell's own fontSize.
    std::function<float(const LabelLook& cell)> fontSize;
    bool borders = true;     // false: the cells' own borders are left out, as a sheet rules its grid
    bool legibleInk = false; // captions black or white by LegibleInk, for paper
    struct Rule {
        QRect at;
        Color colour;
    };
    std::vector<Rule> rules; // lines over the cells and under the bars
    // What the cells carry. Other than numbers, each cell of a colour (cellColours[i], 0 for none)
    // carries the colour's symbol (SymbolOfColour), alone or beside its caption.
    ChartMarks marks = ChartMarks::Numbers;
    std::array<std::uint8_t, kGridCells> cellColours{};
};

// The Design View's placement: every cell and bar at its whole-pixel place in window pixels,
// one-pixel borders, captions at the size laid out.
ChartPlacement ViewPlacement(const TemplateLayout& layout);

// Draws the layout's cells where `placement` puts them, in index order (a later cell lies over an
// earlier one where a negative spacing makes them overlap), then its rules, then both bars over them
// in the layout's bar colour. Nothing else is touched: what lies between the cells stays as the device
// had it. Cells of one size and font size show their captions at one size, the largest at which each of
// them fits inside its cell (see CaptionSize). Symbols are drawn at one size too, the largest that
// suits the smallest cell, in the caption's ink with a thin halo of the other of black and white.
void PaintChart(QPainter& painter, const TemplateLayout& layout, const ChartPlacement& placement);

} // namespace quilvane
