// Pictures other than JPEG and PNG, through Qt's image reader: the part of loading that needs Qt Gui.
#include "decode/picture_loading.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QStringList>

#include "base/qt_colour.hpp"
#include "decode/picture_refusals.hpp"
#include "decode/program_translation.hpp"
#include "picture/picture_limits.hpp"
#include "picture/reduction.hpp"

namespace quilvane {

using namespace refusal;

namespace {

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

// Reading whole pictures: room for the largest picture allowed at 8 bytes a pixel (16-bit PNG).
// Qt keeps one limit for the whole process, so it is set once, for every format alike; what a
// picture of each format may cost is checked against its size before it is decoded.
constexpr int kAllocationLimitMegabytes = static_cast<int>(kMaxDecodedPixels * 8 / kBytesPerMegabyte) + 1;

void SetAllocationLimitOnce() {
    static const bool set = [] {
        QImageReader::setAllocationLimit(kAllocationLimitMegabytes);
        return true;
    }();
    (void)set;
}

constexpr Color kBackground = kWhite;

} // namespace

PictureLoad ReadWithImageReader(QFile& device, const QString& path, WorkProgress* progress,
                                const Framing& framing) {
    const QByteArray head = device.peek(34);
    const auto* headBytes = reinterpret_cast<const std::uint8_t*>(head.constData());
    const auto headSize = static_cast<std::size_t>(head.size());
    SetAllocationLimitOnce();
    WarningCapture capture;
    QImageReader reader(&device);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
    if (!reader.canRead()) {
        return Unsupported(path);
    }
    // Taken now: a reader that failed to tell a size forgets its format.
    const QByteArray format = reader.format();
    // An icon file holds the same picture at several sizes: take the largest. A PNG entry goes to
    // the streaming decoder, not to Qt's, whose libpng would write its complaints to standard error.
    if (format == "ico") {
        if (const std::optional<IconChoice> entry = LargestIconEntry(device)) {
            if (entry->png) {
                return ReadStreamingPngAt(device, entry->offset, path, progress, framing);
            }
            reader.jumpToImage(entry->index);
        }
    }
    const QSize told = reader.size();
    std::int64_t width = told.isValid() ? told.width() : -1;
    std::int64_t height = told.isValid() ? told.height() : -1;
    bool known = told.isValid();
    std::int64_t maxPixels = kMaxDecodedPixels;
    if (format == "gif") {
        // The logical screen is what a GIF is drawn into, whatever the size of its frames.
        if (const auto screen = GifLogicalScreen(headBytes, headSize)) {
            width = std::max<std::int64_t>(width, screen->width);
            height = std::max<std::int64_t>(height, screen->height);
            known = true;
        }
        maxPixels = kMaxGifPixels;
    }
    std::optional<BmpHeader> bmp;
    if (format == "bmp" && (bmp = ReadBmpHeader(headBytes, headSize))) {
        if (bmp->headerEnd > device.size()) {
            return Damaged(path,
                           TranslatedText("quilvane::ImageReaderLoading", "the file ends inside its header"));
        }
        // Qt's reader tells no size for headers it dislikes; the message should still give it.
        width = bmp->width;
        height = bmp->height;
        known = true;
    }
    // Nothing is decoded before its size is known and allowed: the size bounds what the reader
    // allocates.
    if (!known) {
        return Damaged(
            path, TranslatedText("quilvane::ImageReaderLoading", "its size cannot be read from its header"));
    }
    if (width < 1 || height < 1) {
        return Damaged(
            path, TranslatedText("quilvane::ImageReaderLoading", "its header gives a size of %1 x %2 pixels")
                      .arg(width)
                      .arg(height));
    }
    if (!WithinPictureLimits(width, height, maxPixels)) {
        return TooLarge(path, width, height, maxPixels);
    }
    // Qt's reader fills the rows missing from a cut-short file with black (a GIF's with its
    // background) and says nothing.
    if ((bmp && bmp->pixelDataEnd > device.size()) || (format == "gif" && !GifFirstFrameIsWhole(device))) {
        return Damaged(path,
                       TranslatedText("quilvane::ImageReaderLoading", "the file ends before its pixels do"));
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
    // The reader has turned the picture upright already; the framing turns, flips and crops it.
    const std::optional<PictureView> view = FramedView(image.width(), image.height(), Orientation(), framing);
    if (!view) {
        const PictureView whole =
            WholeView(image.width(), image.height(), FramedOrientation(Orientation(), framing));
        return CropOutside(path, framing, whole.shownWidth, whole.shownHeight);
    }
    if (image.hasAlphaChannel()) {
        const ImageOnBackground onBackground(image, kBackground);
        return Reduced(FramedPicture(onBackground, *view), *view);
    }
    const OpaqueImage opaque(image);
    return Reduced(FramedPicture(opaque, *view), *view);
}

PictureLoad LoadPicture(const QString& path, WorkProgress* progress, const Framing& framing) {
    return LoadPictureWith(path, progress, ReadWithImageReader, framing);
}

PictureLoad LoadPictureWithImageReader(const QString& path, const Framing& framing) {
    return LoadPictureThrough(path, ReadWithImageReader, framing);
}

} // namespace quilvane
