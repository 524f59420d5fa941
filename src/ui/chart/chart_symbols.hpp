#pragma once

#include <array>
#include <optional>

#include <QColor>
#include <QPainterPath>
#include <QPointF>

#include "chart/chart_marks.hpp"

class QPainter;

namespace quilvane {

// The outline of `symbol` as one filled path, centred on (0, 0) and filling a square of `side`
// (its holes left by the odd-even rule). Strokes are part of the outline, so the symbol is a shape
// that keeps its proportions at any size and on any device.
QPainterPath SymbolPath(ChartSymbol symbol, double side);

// Draws symbols of one size, each path made once: a sheet draws hundreds of the same few.
class SymbolPainter {
public:
    // `side`: the square each symbol fills, in the painter's units; `halo`: the width of the thin
    // edge of contrasting colour drawn around each one, 0 for none.
    SymbolPainter(double side, double halo);

    // Draws `symbol` centred on `centre` in `ink`, with its halo in the other of black and white.
    void Paint(QPainter& painter, ChartSymbol symbol, QPointF centre, const QColor& ink);

    [[nodiscard]] double Side() const { return side_; }

private:
    double side_;
    double halo_;
    std::array<std::optional<QPainterPath>, kChartSymbolCount> paths_;
};

} // namespace quilvane
