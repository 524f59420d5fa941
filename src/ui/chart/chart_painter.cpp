#include "chart/chart_painter.hpp"

#include <algorithm>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include <QFont>
#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPainter>
#include <QStaticText>

#include "base/qt_colour.hpp"
#include "chart/chart_rules.hpp"
#include "chart/chart_symbols.hpp"

namespace quilvane {

namespace {
// Sizes a font can be drawn at without the rasteriser choking; the label keeps the value it was given.
constexpr float kSmallestFont = 1.0f;
constexpr float kLargestFont = 500.0f;
// Fitting a caption: hinting keeps widths from shrinking exactly with the size, so a few steps.
constexpr int kFitSteps = 8;
constexpr float kFitStep = 0.25f;
} // namespace

// Fonts and laid-out captions, made once per paint: a chart uses one or two font sizes and 15 captions
// for its 1024 cells, and laying text out is what a paint would otherwise spend its time on.
class LabelPainter::TextCache {
public:
    // With a device, captions are measured at its resolution rather than the screen's, so they stay
    // centred on a printer or a high-resolution image.
    explicit TextCache(const QPaintDevice* device = nullptr) : device_(device) {}

    struct Entry {
        float size;
        std::string caption;
        QStaticText text;
    };

    const Entry& Get(float size, const std::string& caption) {
        const float drawn = std::clamp(size, kSmallestFont, kLargestFont);
        for (const Entry& entry : entries_) {
            if (entry.size == drawn && entry.caption == caption) {
                return entry;
            }
        }
        QStaticText text(QString::fromStdString(caption));
        text.setTextFormat(Qt::PlainText);
        text.setPerformanceHint(QStaticText::AggressiveCaching);
        text.prepare(QTransform(), Font(drawn));
        entries_.push_back({drawn, caption, text});
        return entries_.back();
    }

    // The largest size, up to `size`, at which the caption's advance and ink fit into `room`; the
    // smallest drawable size when none does.
    float Fit(float size, const std::string& caption, QSizeF room) {
        const float asked = std::clamp(size, kSmallestFont, kLargestFont);
        for (const Fitting& fit : fits_) {
            if (fit.asked == asked && fit.room == room && fit.caption == caption) {
                return fit.drawn;
            }
        }
        const QString text = QString::fromStdString(caption);
        float drawn = asked;
        for (int step = 0; step < kFitSteps && drawn > kSmallestFont; ++step) {
            const QFontMetricsF metrics(Font(drawn));
            const QSizeF needed(metrics.horizontalAdvance(text), metrics.tightBoundingRect(text).height());
            if (needed.width() <= room.width() && needed.height() <= room.height()) {
                break;
            }
            const qreal scale = std::min(room.width() / needed.width(), room.height() / needed.height());
            drawn = std::max(kSmallestFont, std::min(drawn - kFitStep, static_cast<float>(drawn * scale)));
        }
        fits_.push_back({asked, caption, room, drawn});
        return drawn;
    }

    const QFont& Font(float drawn) {
        for (const auto& [key, font] : fonts_) {
            if (key == drawn) {
                return font;
            }
        }
        QFont font;
        font.setPointSizeF(drawn);
        if (device_ != nullptr) {
            font = QFont(font, device_);
        }
        fonts_.emplace_back(drawn, font);
        return fonts_.back().second;
    }

private:
    struct Fitting {
        float asked;
        std::string caption;
        QSizeF room;
        float drawn;
    };

    const QPaintDevice* device_;
    std::deque<Entry> entries_; // stable addresses as it grows
    std::deque<Fitting> fits_;
    std::deque<std::pair<float, QFont>> fonts_;
};

namespace {
using TextCache = LabelPainter::TextCache;

void DrawBorder(QPainter& painter, const QRect& where, int width) {
    if (width <= 1) {
        painter.setPen(Qt::black);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(where.adjusted(0, 0, -1, -1));
        return;
    }
    // A wider border lies inside the label, as the one-pixel border does.
    painter.setPen(QPen(Qt::black, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    const qreal half = width / 2.0;
    painter.drawRect(QRectF(where).adjusted(half, half, -half, -half));
}

// What a caption may cover: the label inside its border.
QSizeF CaptionRoom(const QRect& where, const LabelLook& look, int borderWidth) {
    const int border = look.border == BorderStyle::FixedSingle ? std::max(1, borderWidth) : 0;
    return QSizeF(std::max(0, where.width() - 2 * border), std::max(0, where.height() - 2 * border));
}

// `fontSize` and `ink` stand for the look's own, so a surface can draw a caption at its own scale (fitted
// by the caller) and in its own colour; a `borderWidth` of 0 leaves the border out.
void DrawGround(QPainter& painter, const QRect& where, const LabelLook& look, bool fill, int borderWidth) {
    if (fill) {
        painter.fillRect(where, ToQColor(look.background));
    }
    if (look.border == BorderStyle::FixedSingle && borderWidth > 0) {
        DrawBorder(painter, where, borderWidth);
    }
}

// The caption centred in `where`, cut at its edges when it is larger still.
void DrawCaption(QPainter& painter, const QRect& where, const std::string& caption, float fontSize, Color ink,
                 TextCache& texts) {
    const TextCache::Entry& entry = texts.Get(fontSize, caption);
    const QSizeF size = entry.text.size();
    const QPointF at(where.x() + (where.width() - size.width()) / 2.0,
                     where.y() + (where.height() - size.height()) / 2.0);
    const QFont& font = texts.Font(entry.size);
    if (painter.font() != font) {
        painter.setFont(font);
    }
    painter.setPen(ToQColor(ink));
    // A caption still larger than its label (at the smallest size) is cut at the label's edges.
    const bool overflows = size.width() > where.width() || size.height() > where.height();
    if (overflows) {
        painter.save();
        painter.setClipRect(where, Qt::IntersectClip);
    }
    painter.drawStaticText(at, entry.text);
    if (overflows) {
        painter.restore();
    }
}

void DrawLabel(QPainter& painter, const QRect& where, const LabelLook& look, float fontSize, Color ink,
               bool fill, TextCache& texts, int borderWidth) {
    if (where.isEmpty()) {
        return;
    }
    DrawGround(painter, where, look, fill, borderWidth);
    if (!look.caption.empty()) {
        DrawCaption(painter, where, look.caption, fontSize, ink, texts);
    }
}

// Where a cell's marks go, from its top-left corner, for a cell of `side` device pixels: a symbol
// alone fills most of the cell; beside the number it takes the top-left corner, and the number the
// rest.
struct MarkPlaces {
    double symbolSide = 0;
    QPointF symbolCentre;
    QRect numberBox;
};

MarkPlaces PlaceMarks(ChartMarks marks, int side) {
    MarkPlaces places;
    if (marks == ChartMarks::Both) {
        places.symbolSide = 0.46 * side;
        const double inset = 0.07 * side + places.symbolSide / 2.0;
        places.symbolCentre = QPointF(inset, inset);
        // Clear of the cell's right and bottom edges, so "12" never touches the next cell's number.
        const int numberLeft = static_cast<int>(std::lround(0.4 * side));
        const int numberTop = static_cast<int>(std::lround(0.42 * side));
        const int margin = static_cast<int>(std::lround(0.05 * side));
        places.numberBox =
            QRect(numberLeft, numberTop, side - numberLeft - margin, side - numberTop - margin);
    } else {
        places.symbolSide = 0.72 * side;
        places.symbolCentre = QPointF(side / 2.0, side / 2.0);
    }
    return places;
}

// A thin edge around each symbol, so black on a dark cell or white on a light one still reads.
double HaloWidth(double symbolSide) {
    return std::max(0.6, 0.035 * symbolSide);
}

// The caption of a number drawn beside a symbol: this much of the size it has alone.
constexpr float kNumberBesideSymbol = 0.75f;

// The largest side of a square that fits inside every cell of the placement that carries a symbol.
int MarkedCellSide(const ChartPlacement& placement, int border) {
    int side = 0;
    for (std::size_t i = 0; i < placement.cells.size(); ++i) {
        const QRect& cell = placement.cells[i];
        if (placement.cellColours[i] == 0 || cell.isEmpty()) {
            continue;
        }
        const int inner = std::min(cell.width(), cell.height()) - 2 * border;
        side = side == 0 ? inner : std::min(side, inner);
    }
    return std::max(1, side);
}

// The cells with their captions, as the Design View shows them.
void PaintNumberedCells(QPainter& painter, const TemplateLayout& layout, const ChartPlacement& placement,
                        TextCache& texts, int border) {
    // Cells of one size and font size draw every caption at one size, the one the widest fits at, so
    // "9" and "10" beside each other look alike.
    struct Group {
        float asked;
        QSizeF room;
        float drawn;
    };
    std::vector<Group> groups;
    std::array<std::size_t, kGridCells> groupOf{};
    for (std::size_t i = 0; i < layout.cells.size(); ++i) {
        const LabelLook& cell = layout.cells[i];
        const float asked = placement.fontSize ? placement.fontSize(cell) : cell.fontSize;
        const QSizeF room = CaptionRoom(placement.cells[i], cell, border);
        const auto found = std::find_if(groups.begin(), groups.end(),
                                        [&](const Group& g) { return g.asked == asked && g.room == room; });
        groupOf[i] = static_cast<std::size_t>(found - groups.begin());
        if (found == groups.end()) {
            groups.push_back({asked, room, std::clamp(asked, kSmallestFont, kLargestFont)});
        }
        if (!cell.caption.empty()) {
            Group& group = groups[groupOf[i]];
            group.drawn = std::min(group.drawn, texts.Fit(asked, cell.caption, room));
        }
    }
    for (std::size_t i = 0; i < layout.cells.size(); ++i) {
        const LabelLook& cell = layout.cells[i];
        const Color ink = placement.legibleInk ? LegibleInk(cell.background) : cell.textColor;
        DrawLabel(painter, placement.cells[i], cell, groups[groupOf[i]].drawn, ink, true, texts, border);
    }
}

// The cells with their symbols, as PaintChart draws them when the placement asks for marks.
void PaintMarkedCells(QPainter& painter, const TemplateLayout& layout, const ChartPlacement& placement,
                      TextCache& texts, int border) {
    const int side = MarkedCellSide(placement, border);
    const MarkPlaces places = PlaceMarks(placement.marks, side);
    SymbolPainter symbols(places.symbolSide, HaloWidth(places.symbolSide));
    const bool numbered = placement.marks == ChartMarks::Both;
    float numberSize = kLargestFont;
    if (numbered) {
        for (const LabelLook& cell : layout.cells) {
            if (!cell.caption.empty()) {
                const float asked =
                    (placement.fontSize ? placement.fontSize(cell) : cell.fontSize) * kNumberBesideSymbol;
                numberSize = std::min(numberSize, texts.Fit(asked, cell.caption, places.numberBox.size()));
            }
        }
    }
    // A band of a large image draws only the cells that fall on it.
    const QPaintDevice* device = painter.device();
    QRectF shown = painter.transform().inverted().mapRect(QRectF(0, 0, device->width(), device->height()));
    if (painter.hasClipping()) {
        shown &= painter.clipBoundingRect();
    }
    const auto drawn = [&](std::size_t i) {
        const QRect& where = placement.cells[i];
        return !where.isEmpty() && shown.intersects(where);
    };
    // A PDF holds every path it is drawn as numbers, and writing them is most of its time: there the
    // grounds of one colour go down as one path, all before the marks (nothing of a cell reaches
    // past it, so the order shows nowhere).
    const QPaintEngine* engine = painter.paintEngine();
    const bool gathered = engine != nullptr && engine->type() == QPaintEngine::Pdf;
    if (gathered) {
        std::map<QRgb, QVector<QRect>> grounds;
        for (std::size_t i = 0; i < layout.cells.size(); ++i) {
            if (drawn(i)) {
                grounds[ToQColor(layout.cells[i].background).rgba()].push_back(placement.cells[i]);
            }
        }
        painter.setPen(Qt::NoPen);
        for (const auto& [rgb, rects] : grounds) {
            painter.setBrush(QColor::fromRgba(rgb));
            painter.drawRects(rects);
        }
        painter.setBrush(Qt::NoBrush);
    }
    for (std::size_t i = 0; i < layout.cells.size(); ++i) {
        if (!drawn(i)) {
            continue;
        }
        const QRect& where = placement.cells[i];
        const LabelLook& cell = layout.cells[i];
        DrawGround(painter, where, cell, !gathered, border);
        const Color ink = placement.legibleInk ? LegibleInk(cell.background) : cell.textColor;
        // The marks sit in the square inside the border, centred in the cell.
        const QPoint corner(where.x() + (where.width() - side) / 2, where.y() + (where.height() - side) / 2);
        if (numbered && !cell.caption.empty()) {
            DrawCaption(painter, places.numberBox.translated(corner), cell.caption, numberSize, ink, texts);
        }
        if (const int colour = placement.cellColours[i]; colour != 0) {
            symbols.Paint(painter, SymbolOfColour(colour), QPointF(corner) + places.symbolCentre,
                          ToQColor(ink));
        }
    }
}
} // namespace

QRect ToWholePixels(const PixelRect& rect) {
    return QRect(WholePixels(rect.left), WholePixels(rect.top), WholePixels(rect.width),
                 WholePixels(rect.height));
}

LabelPainter::LabelPainter(QPainter& painter, int borderWidth, bool legibleInk)
    : painter_(painter), borderWidth_(borderWidth), legibleInk_(legibleInk),
      texts_(std::make_unique<TextCache>(painter.device())) {}

LabelPainter::~LabelPainter() = default;

void LabelPainter::Paint(const QRect& where, const LabelLook& look, bool fill) {
    const float size = texts_->Fit(look.fontSize, look.caption, CaptionRoom(where, look, borderWidth_));
    DrawLabel(painter_, where, look, size, legibleInk_ ? LegibleInk(look.background) : look.textColor, fill,
              *texts_, borderWidth_);
}

void LabelPainter::PaintMarked(const QRect& where, const LabelLook& look, ChartMarks marks,
                               ChartSymbol symbol) {
    if (where.isEmpty()) {
        return;
    }
    DrawGround(painter_, where, look, true, borderWidth_);
    const QSizeF room = CaptionRoom(where, look, borderWidth_);
    const int side = std::max(1, static_cast<int>(std::min(room.width(), room.height())));
    const MarkPlaces places = PlaceMarks(marks, side);
    const QPoint corner(where.x() + (where.width() - side) / 2, where.y() + (where.height() - side) / 2);
    const Color ink = legibleInk_ ? LegibleInk(look.background) : look.textColor;
    if (marks == ChartMarks::Both && !look.caption.empty()) {
        const QRect box = places.numberBox.translated(corner);
        const float size = texts_->Fit(look.fontSize * kNumberBesideSymbol, look.caption, box.size());
        DrawCaption(painter_, box, look.caption, size, ink, *texts_);
    }
    SymbolPainter symbols(places.symbolSide, HaloWidth(places.symbolSide));
    symbols.Paint(painter_, symbol, QPointF(corner) + places.symbolCentre, ToQColor(ink));
}

void PaintLabel(QPainter& painter, const QRect& where, const LabelLook& look, bool fill) {
    TextCache texts;
    DrawLabel(painter, where, look, CaptionSize(where, look), look.textColor, fill, texts, 1);
}

float CaptionSize(const QRect& where, const LabelLook& look) {
    TextCache texts;
    return texts.Fit(look.fontSize, look.caption, CaptionRoom(where, look, 1));
}

QFont CaptionFont(float size) {
    QFont font;
    font.setPointSizeF(std::clamp(size, kSmallestFont, kLargestFont));
    return font;
}

ChartPlacement ViewPlacement(const TemplateLayout& layout) {
    ChartPlacement placement;
    for (std::size_t i = 0; i < layout.cells.size(); ++i) {
        placement.cells[i] = ToWholePixels(layout.cells[i].rect);
    }
    placement.acrossBar = ToWholePixels(layout.horizontalBar);
    placement.uprightBar = ToWholePixels(layout.verticalBar);
    return placement;
}

void PaintChart(QPainter& painter, const TemplateLayout& layout, const ChartPlacement& placement) {
    painter.save();
    TextCache texts(painter.device());
    const int border = placement.borders ? std::max(1, placement.borderWidth) : 0;
    if (placement.marks != ChartMarks::Numbers) {
        PaintMarkedCells(painter, layout, placement, texts, border);
    } else {
        PaintNumberedCells(painter, layout, placement, texts, border);
    }
    for (const ChartPlacement::Rule& rule : placement.rules) {
        painter.fillRect(rule.at, ToQColor(rule.colour));
    }
    // An empty bar is skipped as a widget of that size would show nothing.
    for (const QRect& bar : {placement.acrossBar, placement.uprightBar}) {
        if (!bar.isEmpty()) {
            painter.fillRect(bar, ToQColor(layout.barColor));
        }
    }
    painter.restore();
}

} // namespace quilvane
