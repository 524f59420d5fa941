#include "decode/picture_loading.hpp"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <unistd.h>

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QStringList>

#include "base/qt_colour.hpp"
#include "decode/jpeg_sampling.hpp"
#include "decode/picture_file.hpp"
#include "decode/png_sampling.hpp"
#include "picture/picture_limits.hpp"
#include "picture/reduction.hpp"

namespace quilvane {

namespace {

QString Quoted(const QString& path) {
    return QuotedPath(path);
}

PictureLoad Refuse(const QString& message) {
    return PictureLoad{std::nullopt, message};
}

PictureLoad Damaged(const QString& path, const QString& detail) {
    return Refuse(
        QStringLiteral("The picture %1 is damaged and cannot be loaded (%2).").arg(Quoted(path), detail));
}

PictureLoad TooLarge(const QString& path, qint64 width, qint64 height, qint64 maxPixels) {
    return Refuse(
        QStringLiteral("The picture %1 is too large to load: %2 x %3 pixels. Pictures may have at most "
                       "%4 million pixels and %5 pixels a side.")
            .arg(Quoted(path))
            .arg(width)
            .arg(height)
            .arg(maxPixels / 1'000'000)
            .arg(kMaxPictureSide));
}

PictureLoad Unsupported(const QString& path) {
    return Refuse(QStringLiteral("The file %1 is not a picture in a format this program can read "
                                 "(JPEG, BMP, GIF, PNG or icon).")
                      .arg(Quoted(path)));
}

// A picture without transparency, read as it is.
class OpaqueImage : public PixelSource {
public:
    explicit OpaqueImage(const QImage& image) : image_(image) {}
    int Width() const override { return image_.width(); }
    int Height() const override { return image_.height(); }
    Color PixelAt(int x, int y) const override { return FromQRgb(image_.pixel(x, y)); }

private:
    const QImage& image_;
};

// A picture with transparency as if drawn onto an opaque surface of the background colour:
// a transparent pixel counts as the background, never as the colour hidden behind alpha 0.
class ImageOnBackground : public PixelSource {
public:
    ImageOnBackground(const QImage& image, Color background) : image_(image), background_(background) {}
    int Width() const override { return image_.width(); }
    int Height() const override { return image_.height(); }
    Color PixelAt(int x, int y) const override {
        const QRgb p = image_.pixel(x, y);
        return OverBackground({qRed(p), qGreen(p), qBlue(p)}, qAlpha(p), background_);
    }

private:
    const QImage& image_;
    Color background_;
};

// Collects the warnings Qt's image plugins print while one picture is read on this thread; they
// report data the plugin had to guess or skip, so the picture counts as damaged. Pictures may be
// read on several threads at once: one handler for the process sends each thread's warnings to
// the capture active on that thread, and everything else on to the handler that was there before.
class WarningCapture {
public:
    WarningCapture() : outer_(active_) {
        (void)Previous();
        active_ = this;
    }
    ~WarningCapture() { active_ = outer_; }
    WarningCapture(const WarningCapture&) = delete;
    WarningCapture& operator=(const WarningCapture&) = delete;

    [[nodiscard]] const QStringList& Warnings() const { return warnings_; }

private:
    // libpng complains about colour-profile chunks that many ordinary files carry; the pixels are intact.
    static bool AboutColourProfile(const QString& message) {
        for (const char* chunk : {"iCCP:", "sRGB:", "cHRM:", "gAMA:"}) {
            if (message.contains(QLatin1String(chunk))) {
                return true;
            }
        }
        return false;
    }
    static QtMessageHandler Previous() {
        static const QtMessageHandler previous = qInstallMessageHandler(&WarningCapture::Handle);
        return previous;
    }
    static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
        if (active_ != nullptr && (type == QtWarningMsg || type == QtCriticalMsg)) {
            if (!AboutColourProfile(message)) {
                active_->warnings_.append(message);
            }
        } else if (const QtMessageHandler previous = Previous(); previous != nullptr) {
            previous(type, context, message);
        } else {
            std::fprintf(stderr, "%s\n", qPrintable(message));
        }
    }
    static inline thread_local WarningCapture* active_ = nullptr;
    WarningCapture* outer_;
    QStringList warnings_;
};

// The picture file as Qt's reader sees it: reads fail once the load is cancelled, which ends the
// decode at its next read, and each read tells how far through the file it got.
class CancellableFile : public QFile {
public:
    explicit CancellableFile(WorkProgress* progress) : progress_(progress) {}

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        if (Cancelled(progress_)) {
            return -1;
        }
        const qint64 read = QFile::readData(data, maxSize);
        Report(progress_, pos() + std::max<qint64>(read, 0), size());
        return read;
    }

private:
    WorkProgress* progress_;
};

// Reading whole pictures: room for the largest picture allowed at 8 bytes a pixel (16-bit PNG).
constexpr std::int64_t kBytesPerMegabyte = std::int64_t{1024} * 1024;
constexpr int kAllocationLimitMegabytes = static_cast<int>(kMaxDecodedPixels * 8 / kBytesPerMegabyte) + 1;

constexpr Color kBackground = kWhite;

PictureLoad CancelledLoad() {
    return PictureLoad{std::nullopt, {}, true};
}

PictureLoad ReadWithImageReader(QFile& device, const QString& path, WorkProgress* progress) {
    const QByteArray head = device.peek(34);
    const auto* headBytes = reinterpret_cast<const std::uint8_t*>(head.constData());
    const auto headSize = static_cast<std::size_t>(head.size());
    WarningCapture capture;
    QImageReader reader(&device);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
    reader.setAllocationLimit(kAllocationLimitMegabytes);
    if (!reader.canRead()) {
        return Unsupported(path);
    }
    // Taken now: a reader that failed to tell a size forgets its format.
    const QByteArray format = reader.format();
    // An icon file holds the same picture at several sizes: take the largest.
    if (format == "ico" && reader.imageCount() > 1) {
        int best = 0;
        qint64 bestArea = -1;
        for (int i = 0; i < reader.imageCount(); ++i) {
            if (reader.jumpToImage(i)) {
                const QSize s = reader.size();
                if (qint64{s.width()} * s.height() > bestArea) {
                    bestArea = qint64{s.width()} * s.height();
                    best = i;
                }
            }
        }
        reader.jumpToImage(best);
    }
    QSize claimed = reader.size();
    std::int64_t maxPixels = kMaxDecodedPixels;
    if (format == "gif") {
        // The logical screen is what a GIF is drawn into, whatever the size of its frames.
        if (const auto screen = GifLogicalScreen(headBytes, headSize)) {
            claimed = claimed.expandedTo(QSize(screen->width, screen->height));
        }
        maxPixels = kMaxGifPixels;
        reader.setAllocationLimit(static_cast<int>(kMaxGifBytes / kBytesPerMegabyte));
    }
    std::optional<BmpHeader> bmp;
    if (format == "bmp" && (bmp = ReadBmpHeader(headBytes, headSize))) {
        // Qt's reader tells no size for headers it dislikes; the message should still give it.
        claimed = QSize(bmp->size.width, bmp->size.height);
    }
    if (claimed.isValid() && !WithinPictureLimits(claimed.width(), claimed.height(), maxPixels)) {
        return TooLarge(path, claimed.width(), claimed.height(), maxPixels);
    }
    // Qt's reader fills the rows missing from a cut-short file with black and says nothing.
    if (bmp && bmp->pixelDataEnd > device.size()) {
        return Damaged(path, QStringLiteral("the file ends before its pixels do"));
    }
    QImage image;
    const bool read = reader.read(&image);
    if (Cancelled(progress)) {
        return CancelledLoad();
    }
    if (!read || image.isNull()) {
        if (reader.error() == QImageReader::UnsupportedFormatError) {
            return Unsupported(path);
        }
        const QString detail =
            capture.Warnings().isEmpty() ? reader.errorString() : capture.Warnings().first();
        return Damaged(path, detail);
    }
    if (!capture.Warnings().isEmpty()) {
        return Damaged(path, capture.Warnings().first());
    }
    if (!WithinPictureLimits(image.width(), image.height(), maxPixels)) {
        return TooLarge(path, image.width(), image.height(), maxPixels);
    }
    if (image.hasAlphaChannel()) {
        return PictureLoad{ReducePicture(ImageOnBackground(image, kBackground)), {}};
    }
    return PictureLoad{ReducePicture(OpaqueImage(image)), {}};
}

PictureLoad FromSampling(const JpegSampling& sampling, const QString& path) {
    switch (sampling.failure) {
    case JpegFailure::None:
        return PictureLoad{ReducePicture(*sampling.picture), {}};
    case JpegFailure::Cancelled:
        return CancelledLoad();
    case JpegFailure::Damaged:
        return Damaged(path, QString::fromLocal8Bit(sampling.detail.c_str()));
    case JpegFailure::TooLarge:
        return TooLarge(path, sampling.storedWidth, sampling.storedHeight, kMaxStreamedPixels);
    case JpegFailure::TooManyScans:
        return Refuse(
            QStringLiteral("The picture %1 is refused: it is built of more than %2 scans, far more than a "
                           "picture needs, and would hold the program for a long time.")
                .arg(Quoted(path))
                .arg(kMaxJpegScans));
    case JpegFailure::TooMuchMemory:
        return Refuse(
            QStringLiteral("The picture %1 (%2 x %3 pixels, progressive) would need %4 MB of memory to "
                           "decode, more than the %5 MB allowed.")
                .arg(Quoted(path))
                .arg(sampling.storedWidth)
                .arg(sampling.storedHeight)
                .arg((sampling.coefficientBytes + kBytesPerMegabyte - 1) / kBytesPerMegabyte)
                .arg(kMaxCoefficientBytes / kBytesPerMegabyte));
    }
    return Damaged(path, QString());
}

// The open file as a C stream of its own, so the name is not resolved twice.
std::FILE* StreamOf(QFile& file) {
    const int fd = ::dup(file.handle());
    std::FILE* stream = fd >= 0 ? ::fdopen(fd, "rb") : nullptr;
    if (stream == nullptr && fd >= 0) {
        ::close(fd);
    }
    if (stream != nullptr) {
        std::fseek(stream, 0, SEEK_SET);
    }
    return stream;
}

PictureLoad CannotRead(const QString& path) {
    return Refuse(QStringLiteral("The file %1 cannot be read.").arg(Quoted(path)));
}

PictureLoad ReadStreamingJpeg(QFile& file, const QString& path, WorkProgress* progress) {
    std::FILE* stream = StreamOf(file);
    if (stream == nullptr) {
        return CannotRead(path);
    }
    const JpegSampling sampling = SampleJpeg(stream, progress);
    std::fclose(stream);
    return FromSampling(sampling, path);
}

PictureLoad ReadStreamingPng(QFile& file, const QString& path, WorkProgress* progress) {
    std::FILE* stream = StreamOf(file);
    if (stream == nullptr) {
        return CannotRead(path);
    }
    const PngSampling sampling = SamplePng(stream, kBackground, progress);
    std::fclose(stream);
    switch (sampling.failure) {
    case PngFailure::None:
        return PictureLoad{ReducePicture(*sampling.picture), {}};
    case PngFailure::Cancelled:
        return CancelledLoad();
    case PngFailure::TooLarge:
        return TooLarge(path, sampling.storedWidth, sampling.storedHeight, kMaxStreamedPixels);
    case PngFailure::Damaged:
        break;
    }
    return Damaged(path, QString::fromLocal8Bit(sampling.detail.c_str()));
}

using Reader = std::function<PictureLoad(QFile&, const QString&, WorkProgress*)>;

// Checks the file itself, then hands it to the reader for its content.
PictureLoad OpenAndRead(const QString& path, WorkProgress* progress,
                        const std::function<Reader(const QByteArray&)>& choose) {
    const PictureFile opened = OpenPictureFile(path);
    if (opened.descriptor < 0) {
        return Refuse(opened.error);
    }
    CancellableFile file(progress);
    if (!file.open(opened.descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(opened.descriptor);
        return CannotRead(path);
    }
    const QByteArray head = file.peek(8);
    PictureLoad load = choose(head)(file, path, progress);
    // A reader stopped by a cancel may take the failed reads for damage: it was neither.
    if (Cancelled(progress)) {
        return CancelledLoad();
    }
    return load;
}

bool StartsAsJpeg(const QByteArray& head) {
    return head.startsWith(QByteArrayLiteral("\xFF\xD8\xFF"));
}

bool StartsAsPng(const QByteArray& head) {
    return head.startsWith(QByteArrayLiteral("\x89PNG\r\n\x1A\n"));
}

PictureLoad NotThisRoad(QFile&, const QString& path, WorkProgress*) {
    return Unsupported(path);
}

} // namespace

PictureLoad LoadPicture(const QString& path, WorkProgress* progress) {
    return OpenAndRead(path, progress, [](const QByteArray& head) -> Reader {
        if (StartsAsJpeg(head)) {
            return ReadStreamingJpeg;
        }
        if (StartsAsPng(head)) {
            return ReadStreamingPng;
        }
        return ReadWithImageReader;
    });
}

PictureLoad LoadPictureStreamingJpeg(const QString& path) {
    return OpenAndRead(path, nullptr, [](const QByteArray& head) -> Reader {
        return StartsAsJpeg(head) ? Reader(ReadStreamingJpeg) : Reader(NotThisRoad);
    });
}

PictureLoad LoadPictureStreamingPng(const QString& path) {
    return OpenAndRead(path, nullptr, [](const QByteArray& head) -> Reader {
        return StartsAsPng(head) ? Reader(ReadStreamingPng) : Reader(NotThisRoad);
    });
}

PictureLoad LoadPictureWithImageReader(const QString& path) {
    return OpenAndRead(path, nullptr, [](const QByteArray&) -> Reader { return ReadWithImageReader; });
}

} // namespace quilvane
