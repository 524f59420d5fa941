#include "chart/chart_painter.hpp"

#include <algorithm>
#include <deque>
#include <string>

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QStaticText>

#include "base/qt_colour.hpp"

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

void DrawLabel(QPainter& painter, const QRect& where, const LabelLook& look, bool fill, TextCache& texts,
               int borderWidth = 1) {
    if (where.isEmpty()) {
        return;
    }
    if (fill) {
        painter.fillRect(where, ToQColor(look.background));
    }
    if (look.border == BorderStyle::FixedSingle) {
        DrawBorder(painter, where, borderWidth);
    }
    if (!look.caption.empty()) {
        const TextCache::Entry& entry = texts.Get(look.fontSize, look.caption);
        const QSizeF size = entry.text.size();
        const QPointF at(where.x() + (where.width() - size.width()) / 2.0,
                         where.y() + (where.height() - size.height()) / 2.0);
        const QFont& font = texts.Font(entry.size);
        if (painter.font() != font) {
            painter.setFont(font);
        }
        painter.setPen(ToQColor(look.textColor));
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

LabelPainter::LabelPainter(QPainter& painter, int borderWidth)
    : painter_(painter), borderWidth_(borderWidth), texts_(std::make_unique<TextCache>(painter.device())) {}

LabelPainter::~LabelPainter() = default;

void LabelPainter::Paint(const QRect& where, const LabelLook& look, bool fill) {
    DrawLabel(painter_, where, look, fill, *texts_, borderWidth_);
}

void PaintLabel(QPainter& painter, const QRect& where, const LabelLook& look, bool fill) {
    TextCache texts;
    DrawLabel(painter, where, look, fill, texts);
}

void PaintChart(QPainter& painter, const TemplateLayout& layout, const ChartPaintOptions& options) {
    painter.save();
    if (options.background) {
        painter.fillRect(QRect(0, 0, painter.device()->width(), painter.device()->height()),
                         ToQColor(*options.background));
    }
    painter.translate(-options.origin);
    TextCache texts;
    if (options.cells) {
        for (const LabelLook& cell : layout.cells) {
            DrawLabel(painter, ToWholePixels(cell.rect), cell, true, texts);
        }
    }
    if (options.legend) {
        for (const LabelLook& label : layout.legend) {
            DrawLabel(painter, ToWholePixels(label.rect), label, true, texts);
        }
    }
    if (options.preview) {
        QImage pixels(kGridSide, kGridSide, QImage::Format_RGB32);
        for (int y = 0; y < kGridSide; ++y) {
            for (int x = 0; x < kGridSide; ++x) {
                pixels.setPixel(x, y,
                                ToQRgb(layout.previewPixels[static_cast<std::size_t>(kGridSide * y + x)]));
            }
        }
        const QRect frame = ToWholePixels(layout.preview);
        painter.setPen(Qt::gray);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(frame.adjusted(0, 0, -1, -1));
        painter.drawImage(QRect(frame.topLeft() + QPoint(1, 1), QSize(kGridSide, kGridSide)), pixels);
    }
    if (options.bars) {
        painter.fillRect(ToWholePixels(layout.horizontalBar), ToQColor(layout.barColor));
        painter.fillRect(ToWholePixels(layout.verticalBar), ToQColor(layout.barColor));
    }
    painter.restore();
}

} // namespace quilvane
