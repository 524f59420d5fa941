/*
 * Draws a laid-out chart with a QPainter, in this order: background, cells, legend, preview, bars,
 * with each part switched by ChartPaintOptions. Cells, legend entries and PaintLabel share
 * DrawLabel, which takes its fonts from a FontCache that lives for one paint call. The layout's
 * rectangles become whole pixels just before they are drawn.
 */
#include "template/chart_painter.hpp"

#include <algorithm>
#include <vector>

#include <QFont>
#include <QImage>
#include <QPainter>

#include "main_window/picture_box.hpp"

namespace quilvane {

namespace {
// Sizes a font can be drawn at without the rasteriser choking; the label keeps the value it was given.
constexpr float kSmallestFont = 1.0f;
constexpr float kLargestFont = 500.0f;

QColor ToQColor(Color c) { return QColor::fromRgb(ToQRgb(c)); }

// Fonts by size, made once per paint: the chart uses one or two sizes for its 1024 cells.
class FontCache {
public:
    // The size is clamped before the lookup, so 0.2 and 0.9 share the entry for 1. The reference
    // points into fonts_; use it before the next Get, which may grow the vector and move its
    // fonts.
    const QFont& Get(float size) {
        const float drawn = std::clamp(size, kSmallestFont, kLargestFont);
        for (const auto& [key, font] : fonts_) {
            if (key == drawn) {
                return font;
            }
        }
        QFont font;
        font.setPointSizeF(drawn);
        fonts_.emplace_back(drawn, font);
        return fonts_.back().second;
    }

private:
    std::vector<std::pair<float, QFont>> fonts_;
};

void DrawLabel(QPainter& painter, const QRect& where, const LabelLook& look, bool fill, FontCache& fonts) {
    if (where.isEmpty()) {
        return;
    }
    if (fill) {
        painter.fillRect(where, ToQColor(look.background));
    }
    if (look.border == BorderStyle::FixedSingle) {
        painter.setPen(Qt::black);
        painter.setBrush(Qt::NoBrush);
        // A one-pixel outline reaches one pixel past the rectangle's width and height, so 1 is
        // taken off both to keep it inside `where`.
        painter.drawRect(where.adjusted(0, 0, -1, -1));
    }
    if (!look.caption.empty()) {
        painter.setFont(fonts.Get(look.fontSize));
        painter.setPen(ToQColor(look.textColor));
        painter.drawText(where, Qt::AlignCenter, QString::fromStdString(look.caption));
    }
}
} // namespace

QRect ToWholePixels(const PixelRect& rect) {
    return QRect(WholePixels(rect.left), WholePixels(rect.top), WholePixels(rect.width), WholePixels(rect.height));
}

void PaintLabel(QPainter& painter, const QRect& where, const LabelLook& look, bool fill) {
    FontCache fonts;
    DrawLabel(painter, where, look, fill, fonts);
}

void PaintChart(QPainter& painter, const TemplateLayout& layout, const ChartPaintOptions& options) {
    painter.save();
    if (options.background) {
        // Filled before the shift below, so the origin does not move it.
        painter.fillRect(QRect(0, 0, painter.device()->width(), painter.device()->height()), ToQColor(*options.background));
    }
    // Brings `origin` to the painter's corner: with origin (30, 0), a cell at left 50 is drawn at
    // 20.
    painter.translate(-options.origin);
    FontCache fonts;
    if (options.cells) {
        for (const LabelLook& cell : layout.cells) {
            DrawLabel(painter, ToWholePixels(cell.rect), cell, true, fonts);
        }
    }
    if (options.legend) {
        for (const LabelLook& label : layout.legend) {
            DrawLabel(painter, ToWholePixels(label.rect), label, true, fonts);
        }
    }
    if (options.preview) {
        QImage pixels(kGridSide, kGridSide, QImage::Format_RGB32);
        for (int y = 0; y < kGridSide; ++y) {
            for (int x = 0; x < kGridSide; ++x) {
                // previewPixels runs row by row: with a side of 32, x = 3 and y = 2 read entry 67.
                pixels.setPixel(x, y, ToQRgb(layout.previewPixels[static_cast<std::size_t>(kGridSide * y + x)]));
            }
        }
        const QRect frame = ToWholePixels(layout.preview);
        painter.setPen(Qt::gray);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(frame.adjusted(0, 0, -1, -1));
        // One pixel in from the corner, so the picture leaves the frame's top and left lines
        // visible.
        painter.drawImage(QRect(frame.topLeft() + QPoint(1, 1), QSize(kGridSide, kGridSide)), pixels);
    }
    if (options.bars) {
        painter.fillRect(ToWholePixels(layout.horizontalBar), ToQColor(layout.barColor));
        painter.fillRect(ToWholePixels(layout.verticalBar), ToQColor(layout.barColor));
    }
    painter.restore();
}

} // namespace quilvane
