#include "chart/chart_painter.hpp"

#include <algorithm>
#include <deque>
#include <string>

#include <QFont>
#include <QPainter>
#include <QStaticText>

#include "base/qt_colour.hpp"
#include "chart/chart_rules.hpp"

namespace quilvane {

namespace {
// Sizes a font can be drawn at without the rasteriser choking; the label keeps the value it was given.
constexpr float kSmallestFont = 1.0f;
constexpr float kLargestFont = 500.0f;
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
    const QPaintDevice* device_;
    std::deque<Entry> entries_; // stable addresses as it grows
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

// `fontSize` and `ink` stand for the look's own, so a surface can draw a caption at its own scale and
// in its own colour; a `borderWidth` of 0 leaves the border out.
void DrawLabel(QPainter& painter, const QRect& where, const LabelLook& look, float fontSize, Color ink,
               bool fill, TextCache& texts, int borderWidth) {
    if (where.isEmpty()) {
        return;
    }
    if (fill) {
        painter.fillRect(where, ToQColor(look.background));
    }
    if (look.border == BorderStyle::FixedSingle && borderWidth > 0) {
        DrawBorder(painter, where, borderWidth);
    }
    if (!look.caption.empty()) {
        const TextCache::Entry& entry = texts.Get(fontSize, look.caption);
        const QSizeF size = entry.text.size();
        const QPointF at(where.x() + (where.width() - size.width()) / 2.0,
                         where.y() + (where.height() - size.height()) / 2.0);
        const QFont& font = texts.Font(entry.size);
        if (painter.font() != font) {
            painter.setFont(font);
        }
        painter.setPen(ToQColor(ink));
        // A caption larger than its label is cut at the label's edges.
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
    DrawLabel(painter_, where, look, look.fontSize,
              legibleInk_ ? LegibleInk(look.background) : look.textColor, fill, *texts_, borderWidth_);
}

void PaintLabel(QPainter& painter, const QRect& where, const LabelLook& look, bool fill) {
    TextCache texts;
    DrawLabel(painter, where, look, look.fontSize, look.textColor, fill, texts, 1);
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
    for (std::size_t i = 0; i < layout.cells.size(); ++i) {
        const LabelLook& cell = layout.cells[i];
        const float size = placement.fontSize ? placement.fontSize(cell) : cell.fontSize;
        const Color ink = placement.legibleInk ? LegibleInk(cell.background) : cell.textColor;
        DrawLabel(painter, placement.cells[i], cell, size, ink, true, texts, border);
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
