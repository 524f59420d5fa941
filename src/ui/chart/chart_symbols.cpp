#include "chart/chart_symbols.hpp"

#include <cmath>
#include <numbers>

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPathStroker>
#include <QPen>
#include <QPolygonF>
#include <QTransform>

namespace quilvane {

namespace {
// Symbols are drawn in a square from -1 to 1 and scaled to their size. A stroke is this thick, so
// lines stay two or three device pixels wide at the smallest pitch and 300 dpi.
constexpr double kStroke = 0.3;
// Device units at least this fine are fine enough to round a symbol's corners to.
constexpr int kWholeUnitsDpi = 600;

QPolygonF Points(std::initializer_list<QPointF> points) {
    return QPolygonF(QList<QPointF>(points));
}

// A regular polygon of `corners` around the centre, its first corner straight up, `radius` to a
// corner.
QPolygonF Regular(int corners, double radius, double startDegrees = -90.0, QPointF centre = {}) {
    QPolygonF polygon;
    for (int k = 0; k < corners; ++k) {
        const double angle = (startDegrees + 360.0 * k / corners) * std::numbers::pi / 180.0;
        polygon << centre + QPointF(radius * std::cos(angle), radius * std::sin(angle));
    }
    return polygon;
}

// The polygon shrunk by `inset` on every side: it is drawn around its incircle (a triangle, a
// regular polygon), so scaling towards that circle's centre moves every side in by the same amount.
QPolygonF Inset(const QPolygonF& polygon, QPointF centre, double inradius, double inset) {
    const double factor = (inradius - inset) / inradius;
    QPolygonF inner;
    for (const QPointF& p : polygon) {
        inner << centre + (p - centre) * factor;
    }
    return inner;
}

// The centre and radius of a triangle's incircle.
std::pair<QPointF, double> Incircle(const QPolygonF& t) {
    const auto length = [](QPointF v) { return std::hypot(v.x(), v.y()); };
    const double a = length(t[1] - t[2]);
    const double b = length(t[2] - t[0]);
    const double c = length(t[0] - t[1]);
    const double perimeter = a + b + c;
    const QPointF centre = (t[0] * a + t[1] * b + t[2] * c) / perimeter;
    const QPointF u = t[1] - t[0];
    const QPointF v = t[2] - t[0];
    const double area = std::abs(u.x() * v.y() - u.y() * v.x()) / 2.0;
    return {centre, 2.0 * area / perimeter};
}

// A straight stroke from `from` to `to`, as the rectangle it covers; every stroke winds the same
// way, so crossing strokes fill as one shape.
QPolygonF Stroke(QPointF from, QPointF to, double width) {
    const QPointF d = to - from;
    const double length = std::hypot(d.x(), d.y());
    const QPointF n = QPointF(-d.y(), d.x()) * (width / 2.0 / length);
    return Points({from + n, to + n, to - n, from - n});
}

// A ring: the polygon with the same polygon shrunk inside it as its hole.
QPainterPath Outlined(const QPolygonF& outer, QPointF centre, double inradius) {
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    path.addPolygon(outer);
    path.closeSubpath();
    path.addPolygon(Inset(outer, centre, inradius, kStroke));
    path.closeSubpath();
    return path;
}

QPainterPath Filled(const QPolygonF& polygon) {
    QPainterPath path;
    path.addPolygon(polygon);
    path.closeSubpath();
    return path;
}

QPainterPath Strokes(std::initializer_list<QPolygonF> strokes) {
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    for (const QPolygonF& stroke : strokes) {
        path.addPolygon(stroke);
        path.closeSubpath();
    }
    return path;
}

QPainterPath OutlinedTriangle(const QPolygonF& triangle) {
    const auto [centre, inradius] = Incircle(triangle);
    return Outlined(triangle, centre, inradius);
}

// The symbol in the square from -1 to 1.
QPainterPath UnitPath(ChartSymbol symbol) {
    switch (symbol) {
    case ChartSymbol::FilledCircle: {
        QPainterPath path;
        path.addEllipse(QPointF(0, 0), 0.85, 0.85);
        return path;
    }
    case ChartSymbol::OpenSquare: {
        const double r = 0.78;
        return Outlined(Points({{-r, -r}, {r, -r}, {r, r}, {-r, r}}), {}, r);
    }
    case ChartSymbol::FilledTriangleUp:
        return Filled(Points({{0, -0.9}, {0.95, 0.75}, {-0.95, 0.75}}));
    case ChartSymbol::Cross:
        return Strokes({Stroke({-0.75, -0.75}, {0.75, 0.75}, kStroke * 1.1),
                        Stroke({0.75, -0.75}, {-0.75, 0.75}, kStroke * 1.1)});
    case ChartSymbol::FilledDiamond:
        return Filled(Points({{0, -0.95}, {0.8, 0}, {0, 0.95}, {-0.8, 0}}));
    case ChartSymbol::Plus:
        return Strokes(
            {Stroke({0, -0.9}, {0, 0.9}, kStroke * 1.15), Stroke({-0.9, 0}, {0.9, 0}, kStroke * 1.15)});
    case ChartSymbol::FilledStar: {
        QPolygonF star;
        const QPolygonF outer = Regular(5, 0.98, -90.0, {0, 0.08});
        const QPolygonF inner = Regular(5, 0.42, -54.0, {0, 0.08});
        for (int k = 0; k < 5; ++k) {
            star << outer[k] << inner[k];
        }
        return Filled(star);
    }
    case ChartSymbol::OpenTriangleDown:
        return OutlinedTriangle(Points({{-0.95, -0.75}, {0.95, -0.75}, {0, 0.9}}));
    case ChartSymbol::UprightBars:
        return Strokes({Stroke({-0.45, -0.85}, {-0.45, 0.85}, kStroke * 1.2),
                        Stroke({0.45, -0.85}, {0.45, 0.85}, kStroke * 1.2)});
    case ChartSymbol::OpenHexagon: {
        const double radius = 0.92;
        return Outlined(Regular(6, radius), {}, radius * std::cos(std::numbers::pi / 6.0));
    }
    case ChartSymbol::Target: {
        QPainterPath path;
        path.setFillRule(Qt::OddEvenFill);
        path.addEllipse(QPointF(0, 0), 0.9, 0.9);
        path.addEllipse(QPointF(0, 0), 0.9 - kStroke, 0.9 - kStroke);
        path.addEllipse(QPointF(0, 0), 0.28, 0.28);
        return path;
    }
    case ChartSymbol::LyingBars:
        return Strokes({Stroke({-0.85, -0.62}, {0.85, -0.62}, kStroke * 0.9),
                        Stroke({-0.85, 0}, {0.85, 0}, kStroke * 0.9),
                        Stroke({-0.85, 0.62}, {0.85, 0.62}, kStroke * 0.9)});
    case ChartSymbol::Hourglass:
        return Strokes(
            {Points({{-0.8, -0.9}, {0.8, -0.9}, {0, 0.05}}), Points({{0, -0.05}, {0.8, 0.9}, {-0.8, 0.9}})});
    case ChartSymbol::Crescent: {
        QPainterPath disc;
        disc.addEllipse(QPointF(0, 0), 0.9, 0.9);
        QPainterPath bite;
        bite.addEllipse(QPointF(0.42, -0.22), 0.72, 0.72);
        return disc.subtracted(bite);
    }
    case ChartSymbol::Heart: {
        QPainterPath path;
        path.moveTo(0, 0.88);
        path.cubicTo(-0.35, 0.55, -0.95, 0.18, -0.95, -0.28);
        path.cubicTo(-0.95, -0.78, -0.3, -0.92, 0, -0.45);
        path.cubicTo(0.3, -0.92, 0.95, -0.78, 0.95, -0.28);
        path.cubicTo(0.95, 0.18, 0.35, 0.55, 0, 0.88);
        path.closeSubpath();
        return path;
    }
    }
    return {};
}

QPainterPath SymbolPath(ChartSymbol symbol, double side) {
    return QTransform::fromScale(side / 2.0, side / 2.0).map(UnitPath(symbol));
}
} // namespace

SymbolPainter::SymbolPainter(double side, double halo) : side_(side), halo_(halo) {}

SymbolPainter::Drawn& SymbolPainter::Get(ChartSymbol symbol) {
    std::optional<Drawn>& drawn = drawn_[static_cast<std::size_t>(symbol)];
    if (!drawn) {
        drawn.emplace();
        drawn->shape = SymbolPath(symbol, side_);
    }
    return *drawn;
}

const QPainterPath& SymbolPainter::Halo(Drawn& drawn) const {
    if (drawn.halo.isEmpty() && halo_ > 0) {
        // The band a round pen of twice the halo's width draws along the outline, made once here
        // rather than stroked again at every cell.
        QPainterPathStroker stroker;
        stroker.setWidth(2.0 * halo_);
        stroker.setCapStyle(Qt::RoundCap);
        stroker.setJoinStyle(Qt::RoundJoin);
        drawn.halo = stroker.createStroke(drawn.shape);
    }
    return drawn.halo;
}

const QPainterPath& SymbolPainter::Whole(Drawn& drawn) {
    if (drawn.whole.isEmpty()) {
        drawn.whole = drawn.shape;
        for (int i = 0; i < drawn.whole.elementCount(); ++i) {
            const QPainterPath::Element corner = drawn.whole.elementAt(i);
            drawn.whole.setElementPositionAt(i, std::round(corner.x), std::round(corner.y));
        }
    }
    return drawn.whole;
}

namespace {
QColor HaloInk(const QColor& ink) {
    return ink.lightness() < 128 ? QColor(Qt::white) : QColor(Qt::black);
}
} // namespace

void SymbolPainter::Paint(QPainter& painter, ChartSymbol symbol, QPointF centre, const QColor& ink) {
    const QPaintEngine* engine = painter.paintEngine();
    if (engine != nullptr && engine->type() == QPaintEngine::Pdf) {
        PaintStroked(painter, symbol, centre, ink);
        return;
    }
    Drawn& drawn = Get(symbol);
    const bool antialiased = painter.testRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QTransform placed = painter.transform();
    painter.translate(centre);
    if (const QPainterPath& halo = Halo(drawn); !halo.isEmpty()) {
        painter.fillPath(halo, HaloInk(ink));
    }
    painter.fillPath(drawn.shape, ink);
    painter.setTransform(placed);
    painter.setRenderHint(QPainter::Antialiasing, antialiased);
}

// A PDF holds every path as the numbers of its points, and writing (compressing) them is most of the
// time a chart's PDF takes. Qt writes a path drawn with a pen in the coordinates it was drawn in, but
// a path only filled in the page's, so each symbol is drawn at the origin, moved to its cell, with a
// pen, and every cell of one symbol then writes the same numbers, which compress many times faster:
// - the halo is the outline stroked, a band of its width outside the symbol, under the fill;
// - the fill carries a pen of its own ink that draws nothing: its first dash lies further along
//   than any outline runs.
// The shape is on whole device units where the painter draws in them and they are fine enough, as the
// cell's centre is: whole numbers are written shortest, and no printer resolves finer.
void SymbolPainter::PaintStroked(QPainter& painter, ChartSymbol symbol, QPointF centre, const QColor& ink) {
    Drawn& drawn = Get(symbol);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QTransform placed = painter.transform();
    const bool whole =
        placed.type() <= QTransform::TxTranslate && painter.device()->logicalDpiX() >= kWholeUnitsDpi;
    if (whole) {
        const QPointF device = placed.map(centre);
        centre = placed.inverted().map(QPointF(std::round(device.x()), std::round(device.y())));
    }
    const QPainterPath& shape = whole ? Whole(drawn) : drawn.shape;
    painter.translate(centre);
    if (halo_ > 0) {
        painter.setPen(QPen(HaloInk(ink), 2.0 * halo_, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(shape);
    }
    QPen unseen(ink, 1.0, Qt::CustomDashLine, Qt::FlatCap);
    unseen.setDashPattern({1.0, 1e6});
    unseen.setDashOffset(2.0);
    painter.setPen(unseen);
    painter.setBrush(ink);
    painter.drawPath(shape);
    painter.restore();
}

} // namespace quilvane
