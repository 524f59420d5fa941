#pragma once

#include <array>
#include <cstdint>

#include <QColor>
#include <QImage>

#include "colour/color.hpp"
#include "colour/grids.hpp"

namespace quilvane {

// Every crossing between the program's packed colour and Qt's colour types happens here.

QRgb ToQRgb(Color c);
Color FromQRgb(QRgb rgb);
QColor ToQColor(Color c);

// A colour dialog's packed value (red + 256 green + 65536 blue) and back.
QColor FromPacked(std::int32_t packed);
std::int32_t ToPacked(const QColor& c);

// A 32 x 32 picture as the program's source image and back. Precondition: the picture is at least
// 32 x 32; only its top-left 32 x 32 pixels are read.
SourceImage ToSourceImage(const QImage& picture);
QImage ToQImage(const SourceImage& image);
// 32 x 32 pixels in row order, (x, y) at 32 * y + x.
QImage ToQImage(const std::array<Color, kGridCells>& pixels);

} // namespace quilvane
