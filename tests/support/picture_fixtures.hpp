#pragma once

#include <functional>
#include <vector>

#include <QByteArray>
#include <QImage>
#include <QString>

#include <cstdio>
#include <jpeglib.h>

namespace quilvane::fixtures {

// Smooth gradients with edges and fine noise, as a photograph has.
QImage PhotoLike(int width, int height);

struct JpegOptions {
    enum class Colour { Rgb, Grey, Cmyk, Ycck };
    Colour colour = Colour::Rgb;
    int lumaH = 2; // luma sampling factors: 2 x 2 is 4:2:0, 2 x 1 is 4:2:2, 1 x 1 is 4:4:4
    int lumaV = 2;
    bool progressive = false;
    int quality = 90;
    int restartRows = 0;
    int exifOrientation = 0; // 0: no EXIF segment
    bool exifLittleEndian = false;
    std::vector<jpeg_scan_info> scans; // custom scan script when not empty
};

// Encodes the picture with libjpeg (for CMYK, C = 255 - R and so on, K from the mean).
QByteArray EncodeJpeg(const QImage& picture, const JpegOptions& options);

// An EXIF APP1 payload holding only the orientation tag.
QByteArray ExifOrientationPayload(int orientation, bool littleEndian);

// A GIF89a of one frame with a four-colour table; index 0 is transparent when transparentZero.
QByteArray EncodeGif(int screenWidth, int screenHeight, int frameWidth, int frameHeight,
                     const std::function<int(int, int)>& index, const std::vector<QRgb>& colours,
                     bool transparentZero);

// One icon file holding each picture as an entry.
QByteArray EncodeIcon(const std::vector<QImage>& entries);

// Rewrites a file's header so that it claims another size.
QByteArray WithPngSize(QByteArray png, quint32 width, quint32 height);
QByteArray WithBmpSize(QByteArray bmp, qint32 width, qint32 height);
QByteArray WithJpegSize(QByteArray jpeg, quint16 width, quint16 height);
// Turns a bottom-up BMP into the equivalent top-down one (negative height, rows reversed).
QByteArray TopDownBmp(QByteArray bmp);

QByteArray Encode(const QImage& image, const char* format);
void WriteFile(const QString& path, const QByteArray& data);

} // namespace quilvane::fixtures
