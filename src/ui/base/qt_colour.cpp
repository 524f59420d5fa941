/*
 * Converts colours and whole pictures between the program's types and Qt's. The conversions go
 * channel by channel, since the two pack red and blue at opposite ends, and the picture functions
 * build on the single-colour ones.
 */
#include "base/qt_colour.hpp"

namespace quilvane {

QRgb ToQRgb(Color c) {
    const Channels ch = SplitColor(c);
    // Only the low eight bits of a channel count: 300 would give 44.
    return qRgb(ch.red & 0xFF, ch.green & 0xFF, ch.blue & 0xFF);
}

// Alpha is dropped, as the program's colour is built from three channels.
Color FromQRgb(QRgb rgb) {
    return RGB(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

QColor ToQColor(Color c) {
    return QColor::fromRgb(ToQRgb(c));
}

QColor FromPacked(std::int32_t packed) {
    return ToQColor(Color(packed));
}

// Red 1, green 2, blue 3 gives 1 + 512 + 196608 = 197121.
std::int32_t ToPacked(const QColor& c) {
    return RGB(c.red(), c.green(), c.blue()).value();
}

SourceImage ToSourceImage(const QImage& picture) {
    SourceImage image;
    for (int y = 0; y < kGridSide; ++y) {
        for (int x = 0; x < kGridSide; ++x) {
            image.SetPixel(x, y, FromQRgb(picture.pixel(x, y)));
        }
    }
    return image;
}

QImage ToQImage(const std::array<Color, kGridCells>& pixels) {
    QImage picture(kGridSide, kGridSide, QImage::Format_RGB32);
    for (int y = 0; y < kGridSide; ++y) {
        // RGB32 stores one QRgb per pixel, which is what allows this cast; another format would
        // break it.
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < kGridSide; ++x) {
            line[x] = ToQRgb(pixels[PixelIndex(x, y)]);
        }
    }
    return picture;
}

QImage ToQImage(const SourceImage& image) {
    return ToQImage(image.Pixels());
}

} // namespace quilvane
