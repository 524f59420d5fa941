#include "chart/png_bands.hpp"

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstring>

#include <png.h>

#include <QIODevice>
#include <QImage>
#include <QPainter>

#include "base/file_output.hpp"
#include "decode/program_translation.hpp"

namespace quilvane {

namespace {
constexpr double kMmPerInch = 25.4;
// About this many bytes of pixels are painted at a time.
constexpr qsizetype kBandBytes = qsizetype{32} * 1024 * 1024;

// What libpng's callbacks reach: plain data only, since an error leaves them by a long jump.
struct PngTarget {
    QIODevice* device = nullptr;
    char error[256] = {};
};

void OnError(png_structp png, png_const_charp message) {
    auto* target = static_cast<PngTarget*>(png_get_error_ptr(png));
    if (message != target->error) {
        std::strncpy(target->error, message, sizeof target->error - 1);
    }
    std::longjmp(png_jmpbuf(png), 1);
}

void OnWarning(png_structp, png_const_charp) {}

void OnWrite(png_structp png, png_bytep data, png_size_t length) {
    auto* target = static_cast<PngTarget*>(png_get_io_ptr(png));
    const bool written = target->device->write(reinterpret_cast<const char*>(data),
                                               static_cast<qint64>(length)) == static_cast<qint64>(length);
    if (!written) {
        // Copied out first: the jump below must leave nothing behind that needs destroying.
        {
            const QByteArray reason = target->device->errorString().toLocal8Bit();
            std::strncpy(target->error, reason.constData(), sizeof target->error - 1);
        }
        png_error(png, target->error);
    }
}

void OnFlush(png_structp) {}

// Each libpng call that can fail runs under its own jump point, in a frame that holds nothing with a
// destructor, so a failure comes back here as false.
bool StartPng(png_structp png, png_infop info, QSize size, int dotsPerMetre) {
    if (setjmp(png_jmpbuf(png)) != 0) {
        return false;
    }
    png_set_IHDR(png, info, static_cast<png_uint_32>(size.width()), static_cast<png_uint_32>(size.height()),
                 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_pHYs(png, info, static_cast<png_uint_32>(dotsPerMetre), static_cast<png_uint_32>(dotsPerMetre),
                 PNG_RESOLUTION_METER);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    // Charts are mostly flat colour: a light level packs them nearly as well in half the time.
    png_set_compression_level(png, 3);
    png_write_info(png, info);
    // The band's 32-bit pixels go in as they lie in memory: blue, green, red and an unused byte.
    png_set_bgr(png);
    png_set_filler(png, 0, PNG_FILLER_AFTER);
    return true;
}

bool WriteRow(png_structp png, const uchar* row) {
    if (setjmp(png_jmpbuf(png)) != 0) {
        return false;
    }
    png_write_row(png, row);
    return true;
}

bool EndPng(png_structp png, png_infop info) {
    if (setjmp(png_jmpbuf(png)) != 0) {
        return false;
    }
    png_write_end(png, info);
    return true;
}

QString Failed(const QString& path, const QString& reason) {
    return TranslatedText("quilvane::PngBands", "Could not write %1: %2.").arg(path, reason);
}
} // namespace

QString WriteBandedPng(const QString& path, QSize size, int dpi, const std::function<void(QPainter&)>& paint,
                       const std::function<bool(double done)>& goOn, int bandRows) {
    FileSetWriter one;
    if (QString error = WriteBandedPng(one, path, size, dpi, paint, goOn, bandRows); !error.isEmpty()) {
        return error;
    }
    const QString reason = one.Land();
    return reason.isEmpty() ? QString() : Failed(path, reason);
}

QString WriteBandedPng(FileSetWriter& set, const QString& path, QSize size, int dpi,
                       const std::function<void(QPainter&)>& paint,
                       const std::function<bool(double done)>& goOn, int bandRows) {
    if (bandRows <= 0) {
        bandRows = static_cast<int>(kBandBytes / (4 * static_cast<qsizetype>(std::max(1, size.width()))));
    }
    bandRows = std::clamp(bandRows, 1, std::max(1, size.height()));
    QImage band(size.width(), bandRows, QImage::Format_RGB32);
    return WriteBandedPng(set, path, size, dpi, band, paint, goOn);
}

QString WriteBandedPng(FileSetWriter& set, const QString& path, QSize size, int dpi, QImage& band,
                       const std::function<void(QPainter&)>& paint,
                       const std::function<bool(double done)>& goOn) {
    static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "32-bit pixels are handed over as blue, green, red");
    if (band.isNull() || band.width() != size.width() || band.format() != QImage::Format_RGB32) {
        return Failed(path, TranslatedText("quilvane::PngBands", "there is not enough memory for the image"));
    }
    const int dotsPerMetre = static_cast<int>(std::lround(dpi / kMmPerInch * 1000.0));
    const int bandRows = band.height();
    // Captions are sized in points against the band's resolution.
    band.setDotsPerMeterX(dotsPerMetre);
    band.setDotsPerMeterY(dotsPerMetre);

    // The file lands whole or not at all; the encoder writes straight into it as the rows come.
    const QString reason = set.Add(path, [&](QIODevice& device) {
        PngTarget target;
        target.device = &device;
        png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &target, OnError, OnWarning);
        png_infop info = png == nullptr ? nullptr : png_create_info_struct(png);
        if (info == nullptr) {
            png_destroy_write_struct(&png, nullptr);
            return TranslatedText("quilvane::PngBands", "there is not enough memory for the image");
        }
        png_set_write_fn(png, &target, OnWrite, OnFlush);
        bool ok = StartPng(png, info, size, dotsPerMetre);
        for (int top = 0; ok && top < size.height(); top += bandRows) {
            band.fill(Qt::white);
            {
                QPainter painter(&band);
                painter.translate(0, -top);
                paint(painter);
            }
            const int rows = std::min(bandRows, size.height() - top);
            for (int y = 0; ok && y < rows; ++y) {
                ok = WriteRow(png, band.constScanLine(y));
            }
            if (ok && goOn && !goOn(static_cast<double>(top + rows) / size.height())) {
                png_destroy_write_struct(&png, &info);
                return QStringLiteral("stopped");
            }
        }
        ok = ok && EndPng(png, info);
        png_destroy_write_struct(&png, &info);
        return ok ? QString() : QString::fromLocal8Bit(target.error);
    });
    return reason.isEmpty() ? QString() : Failed(path, reason);
}

} // namespace quilvane
