#pragma once

#include <array>
#include <optional>

#include <QColor>
#include <QPainterPath>
#include <QPointF>

#include "chart/chart_marks.hpp"

class QPainter;

namespace quilvane {

// Draws symbols of one size, each path made once: a sheet draws hundreds of the same few. Each is
// one filled outline, centred on the point given and filling a square of the size (its holes left by
// the odd-even rule); strokes are part of the outline, so a symbol keeps its proportions at any size
// and on any device.
class SymbolPainter {
public:
    // `side`: the square each symbol fills, in the painter's units; `halo`: the width of the thin
    // edge of contrasting colour drawn around each one, 0 for none.
    SymbolPainter(double side, double halo);

    // Draws `symbol` centred on `centre` in `ink`, with its halo in the other of black and white.
    void Paint(QPainter& painter, ChartSymbol symbol, QPointF centre, const QColor& ink);

    // Draws it as Paint does on a PDF: the halo as the outline stroked under the fill, and the fill
    // with a pen of its own ink that draws nothing, the symbol on whole device units where they are
    // fine enough. The same to see as Paint's drawing elsewhere.
    void PaintStroked(QPainter& painter, ChartSymbol symbol, QPointF centre, const QColor& ink);

private:
    // A symbol's outline, and what is made of it, each at its first use.
    struct Drawn {
        QPainterPath shape;
        QPainterPath halo;  // the halo's own outline, for a device that fills it
        QPainterPath whole; // `shape` on whole device units, for a device that writes it out as numbers
    };
    Drawn& Get(ChartSymbol symbol);
    const QPainterPath& Halo(Drawn& drawn) const;
    static const QPainterPath& Whole(Drawn& drawn);

    double side_;
    double halo_;
    std::array<std::optional<Drawn>, kChartSymbolCount> drawn_;
};

} // namespace quilvane
