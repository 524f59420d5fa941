#include "chart/chart_painter.hpp"

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QStaticText>

#include "base/qt_colour.hpp"
#include "chart/chart_rules.hpp"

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
