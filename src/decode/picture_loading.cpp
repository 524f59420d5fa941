/*
 * Loads a picture file: opens it, picks a reader by its first bytes and gives back a PictureLoad
 * holding the reduced picture, a message saying why there is none, or the mark of a cancel. The
 * public loaders differ in the chooser they hand to OpenAndRead, which does the opening and has
 * the last word on cancelling. JPEG and PNG are read through a C stream made from the open file,
 * and the samplers' failures are turned into messages here. The GIF and icon helpers only inspect
 * a file's structure, and put its position back where they found it.
 */
#include "decode/picture_loading.hpp"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <unistd.h>

#include <QFile>
#include <QtEndian>

#include "decode/jpeg_sampling.hpp"
#include "decode/picture_file.hpp"
#include "decode/picture_refusals.hpp"
#include "decode/png_sampling.hpp"
#include "decode/program_translation.hpp"
#include "picture/picture_limits.hpp"
#include "picture/reduction.hpp"

namespace quilvane {

namespace refusal {

PictureLoad Refuse(const QString& message) {
    return PictureLoad{std::nullopt, message};
}

PictureLoad Damaged(const QString& path, const QString& detail) {
    return Refuse(
        TranslatedText("quilvane::PictureLoading", "The picture %1 is damaged and cannot be loaded (%2).")
            .arg(QuotedPath(path), detail));
}

// The limit is told in whole millions, rounded down: a maxPixels of 2'500'000 would read as 2.
PictureLoad TooLarge(const QString& path, qint64 width, qint64 height, qint64 maxPixels) {
    return Refuse(
        TranslatedText("quilvane::PictureLoading",
                       "The picture %1 is too large to load: %2 x %3 pixels. Pictures may have at most "
                       "%4 million pixels and %5 pixels a side.")
            .arg(QuotedPath(path))
            .arg(width)
            .arg(height)
            .arg(maxPixels / 1'000'000)
            .arg(kMaxPictureSide));
}

PictureLoad Unsupported(const QString& path) {
    return Refuse(TranslatedText("quilvane::PictureLoading",
                                 "The file %1 is not a picture in a format this program can read "
                                 "(JPEG, BMP, GIF, PNG or icon).")
                      .arg(QuotedPath(path)));
}

PictureLoad CropOutside(const QString& path, const Framing& framing, int shownWidth, int shownHeight) {
    const CropRect& r = framing.rectangle;
    PictureLoad load = Refuse(
        TranslatedText(
            "quilvane::PictureLoading",
            "The crop %1,%2,%3,%4 (left, top, width, height) does not fit inside the picture %5, "
            "which is %6 x %7 pixels as shown once turned; a crop must be at least one pixel wide and high "
            "and lie within the picture.")
            .arg(r.x)
            .arg(r.y)
            .arg(r.width)
            .arg(r.height)
            .arg(QuotedPath(path))
            .arg(shownWidth)
            .arg(shownHeight));
    // Sets this refusal apart from the others here, which carry only their message.
    load.cropRefused = true;
    return load;
}

PictureLoad Reduced(const PixelSource& picture, const PictureView& view) {
    PictureLoad load{ReducePicture(picture), {}};
    load.shownWidth = view.shownWidth;
    load.shownHeight = view.shownHeight;
    load.crop = view.crop;
    return load;
}

// Neither picture nor message, only the third field set. The fields are filled by position, so
// their order in PictureLoad matters here.
PictureLoad CancelledLoad() {
    return PictureLoad{std::nullopt, {}, true};
}

} // namespace refusal

namespace {

using namespace refusal;

// The picture file as Qt's reader sees it: reads fail once the load is cancelled, which ends the
// decode at its next read, and each read tells how far through the file it got.
class CancellableFile : public QFile {
public:
    explicit CancellableFile(WorkProgress* progress) : progress_(progress) {}

protected:
    // Beyond the first peek, only readers that read through the QFile come this way. The JPEG and
    // PNG streams read the descriptor directly, so their samplers are given the progress
    // themselves.
    qint64 readData(char* data, qint64 maxSize) override {
        if (Cancelled(progress_)) {
            return -1;
        }
        const qint64 read = QFile::readData(data, maxSize);
        // The position moves only after this returns, so the bytes just read are added to it:
        // 16384 read at position 16384 report 32768. A failed read gives -1 and counts as nothing.
        Report(progress_, pos() + std::max<qint64>(read, 0), size());
        return read;
    }

private:
    // Not owned, and null for the loaders that take no progress.
    WorkProgress* progress_;
};

constexpr Color kBackground = kWhite;

} // namespace

namespace {

PictureLoad FromSampling(const JpegSampling& sampling, const QString& path, const Framing& framing) {
    switch (sampling.failure) {
    case JpegFailure::None:
        // The picture is dereferenced without a test, which relies on the sampler setting it
        // whenever the failure is None.
        return Reduced(*sampling.picture, sampling.view);
    case JpegFailure::CropOutside:
        return CropOutside(path, framing, sampling.view.shownWidth, sampling.view.shownHeight);
    case JpegFailure::Cancelled:
        return CancelledLoad();
    case JpegFailure::Damaged:
        return Damaged(path, QString::fromLocal8Bit(sampling.detail.c_str()));
    case JpegFailure::TooLarge:
        return TooLarge(path, sampling.storedWidth, sampling.storedHeight, kMaxStreamedPixels);
    case JpegFailure::TooManyScans:
        return Refuse(
            TranslatedText("quilvane::PictureLoading",
                           "The picture %1 is refused: it is built of more than %2 scans, far more than a "
                           "picture needs, and would hold the program for a long time.")
                .arg(QuotedPath(path))
                .arg(kMaxJpegScans));
    case JpegFailure::TooMuchMemory:
        // The need is rounded up to whole megabytes and the limit down, so a need just over the
        // limit does not read as equal to it: one byte more than 3 MB shows as 4 MB against 3 MB.
        return Refuse(
            TranslatedText("quilvane::PictureLoading",
                           "The picture %1 (%2 x %3 pixels, progressive) would need %4 MB of memory to "
                           "decode, more than the %5 MB allowed.")
                .arg(QuotedPath(path))
                .arg(sampling.storedWidth)
                .arg(sampling.storedHeight)
                .arg((sampling.coefficientBytes + kBytesPerMegabyte - 1) / kBytesPerMegabyte)
                .arg(kMaxCoefficientBytes / kBytesPerMegabyte));
    // Told as damage, since the header and the file's length contradict each other.
    case JpegFailure::MoreThanTheFileHolds:
        return Damaged(path, TranslatedText("quilvane::PictureLoading",
                                            "its header claims %1 x %2 pixels of progressive data, more than "
                                            "a file of %3 bytes can hold")
                                 .arg(sampling.storedWidth)
                                 .arg(sampling.storedHeight)
                                 .arg(sampling.sourceBytes));
    }
    // Reached only by a value outside the enumeration. The switch has no default, so a compiler
    // can warn when a new failure is not handled.
    return Damaged(path, QString());
}

// The open file as a C stream of its own, so the name is not resolved twice.
std::FILE* StreamOf(QFile& file) {
    // A duplicate, because fclose closes the descriptor under the stream, and the QFile still owns
    // the one it has.
    const int fd = ::dup(file.handle());
    std::FILE* stream = fd >= 0 ? ::fdopen(fd, "rb") : nullptr;
    if (stream == nullptr && fd >= 0) {
        ::close(fd);
    }
    // Both descriptors share one file offset, and the peek in OpenAndRead has already moved it, so
    // the stream must be rewound. For the same reason, reading the stream moves the offset behind
    // the QFile's back: seek before using the QFile again.
    if (stream != nullptr) {
        std::fseek(stream, 0, SEEK_SET);
    }
    return stream;
}

PictureLoad CannotRead(const QString& path) {
    return Refuse(
        TranslatedText("quilvane::PictureLoading", "The file %1 cannot be read.").arg(QuotedPath(path)));
}

PictureLoad ReadStreamingJpeg(QFile& file, const QString& path, WorkProgress* progress,
                              const Framing& framing) {
    std::FILE* stream = StreamOf(file);
    if (stream == nullptr) {
        return CannotRead(path);
    }
    const JpegSampling sampling = SampleJpeg(stream, progress, framing);
    std::fclose(stream);
    return FromSampling(sampling, path, framing);
}

PictureLoad ReadStreamingPng(QFile& file, const QString& path, WorkProgress* progress,
                             const Framing& framing) {
    return ReadStreamingPngAt(file, 0, path, progress, framing);
}

bool StartsAsPng(const QByteArray& head) {
    return head.startsWith(QByteArrayLiteral("\x89PNG\r\n\x1A\n"));
}

} // namespace

// The offset is where the PNG begins, so one stored inside another file, such as an icon, can be
// read in place.
PictureLoad ReadStreamingPngAt(QFile& file, std::int64_t offset, const QString& path, WorkProgress* progress,
                               const Framing& framing) {
    std::FILE* stream = StreamOf(file);
    // This replaces the rewind done by StreamOf. fseek accepts a place past the end of the file,
    // so such an offset is only noticed once SamplePng reads.
    if (stream == nullptr || std::fseek(stream, static_cast<long>(offset), SEEK_SET) != 0) {
        if (stream != nullptr) {
            std::fclose(stream);
        }
        return CannotRead(path);
    }
    const PngSampling sampling = SamplePng(stream, kBackground, progress, framing);
    std::fclose(stream);
    switch (sampling.failure) {
    case PngFailure::None:
        return Reduced(*sampling.picture, sampling.view);
    case PngFailure::CropOutside:
        return CropOutside(path, framing, sampling.view.shownWidth, sampling.view.shownHeight);
    case PngFailure::Cancelled:
        return CancelledLoad();
    case PngFailure::TooLarge:
        return TooLarge(path, sampling.storedWidth, sampling.storedHeight, kMaxStreamedPixels);
    case PngFailure::Damaged:
        break;
    }
    return Damaged(path, QString::fromLocal8Bit(sampling.detail.c_str()));
}

namespace {

// Passes over a chain of data sub-blocks (a length byte, then that many bytes, to a length of 0);
// false when the file ends first.
bool SkipSubBlocks(QFile& file) {
    char length = 0;
    while (file.getChar(&length)) {
        if (length == 0) {
            return true;
        }
        // The length must be taken as unsigned: where char is signed, 0xC8 would step back 56
        // bytes instead of forward 200.
        const qint64 next = file.pos() + static_cast<std::uint8_t>(length);
        // The size is compared as well because QFile can seek past the end without failing.
        if (next > file.size() || !file.seek(next)) {
            return false;
        }
    }
    return false;
}

} // namespace

// Follows the lengths stored in the file up to the end of the first frame's data, without decoding
// a pixel. True means that the bytes are there, not that they decode.
bool GifFirstFrameIsWhole(QFile& file) {
    const qint64 start = file.pos();
    const QByteArray screen = (file.seek(0), file.read(13));
    bool whole = screen.size() == 13;
    if (whole) {
        const auto flags = static_cast<std::uint8_t>(screen[10]);
        // After the 13 bytes of signature and screen descriptor comes the global colour table, if
        // the top flag bit is set. The low three bits n give 2 << n colours of three bytes each:
        // flags 0x81 mean 4 colours, 12 bytes, so the blocks start at 25.
        qint64 at = 13 + ((flags & 0x80) != 0 ? 3 * (qint64{2} << (flags & 7)) : 0);
        whole = file.seek(at) && at <= file.size();
        while (whole) {
            char block = 0;
            if (!file.getChar(&block)) {
                whole = false;
            } else if (block == 0x21) { // an extension: its label, then its sub-blocks
                char label = 0;
                whole = file.getChar(&label) && SkipSubBlocks(file);
            } else if (block == 0x2C) { // the frame: its descriptor, its colour table, its data
                const QByteArray descriptor = file.read(9);
                whole = descriptor.size() == 9;
                if (whole) {
                    const auto frameFlags = static_cast<std::uint8_t>(descriptor[8]);
                    // The frame's own colour table is sized like the global one. The extra 1
                    // passes the byte of LZW code size that stands before the sub-blocks.
                    at =
                        file.pos() + ((frameFlags & 0x80) != 0 ? 3 * (qint64{2} << (frameFlags & 7)) : 0) + 1;
                    whole = at <= file.size() && file.seek(at) && SkipSubBlocks(file);
                }
                break;
            } else {
                break; // the trailer, or something Qt's reader judges itself
            }
        }
    }
    file.seek(start);
    return whole;
}

// Gives the entry with the most pixels, or nothing when the directory yields no entries.
std::optional<IconChoice> LargestIconEntry(QFile& file) {
    const qint64 start = file.pos();
    file.seek(0);
    QByteArray directory = file.read(6);
    if (directory.size() == 6) {
        // The count is little-endian: bytes 3 and 1 give 3 + 256 = 259 entries, so 4144 more bytes
        // are asked for. A file that ends sooner gives fewer, and the length really read is what
        // ReadIconDirectory receives.
        const int count = static_cast<std::uint8_t>(directory[4]) | static_cast<std::uint8_t>(directory[5])
                                                                        << 8;
        directory += file.read(qint64{16} * count);
    }
    const std::vector<IconEntry> entries =
        ReadIconDirectory(reinterpret_cast<const std::uint8_t*>(directory.constData()),
                          static_cast<std::size_t>(directory.size()));
    std::optional<IconChoice> best;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        IconChoice c{static_cast<int>(i), entries[i].width, entries[i].height, entries[i].offset, false};
        // A PNG entry's own header gives its size: the directory holds at most 256 a side.
        file.seek(c.offset);
        const QByteArray head = file.read(24);
        // The 24 bytes are the signature (8), the chunk's length (4) and type (4), then width and
        // height (4 each), big-endian. The length test keeps the reads at 16 and 20 inside the
        // buffer.
        if (StartsAsPng(head) && head.size() == 24 && head.mid(12, 4) == "IHDR") {
            c.png = true;
            c.width = qFromBigEndian<quint32>(head.constData() + 16) & 0x7FFFFFFFu;
            c.height = qFromBigEndian<quint32>(head.constData() + 20) & 0x7FFFFFFFu;
        }
        // Strictly greater, so the first of several equally large entries is kept.
        if (!best || c.width * c.height > best->width * best->height) {
            best = c;
        }
    }
    file.seek(start);
    return best;
}

namespace {

// Checks the file itself, then hands it to the reader for its content.
PictureLoad OpenAndRead(const QString& path, WorkProgress* progress, const Framing& framing,
                        const std::function<PictureReader(const QByteArray&)>& choose) {
    const PictureFile opened = OpenPictureFile(path);
    if (opened.descriptor < 0) {
        return Refuse(opened.error);
    }
    CancellableFile file(progress);
    // From a successful open on, the QFile closes the descriptor; if the open fails, it is still
    // ours to close.
    if (!file.open(opened.descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(opened.descriptor);
        return CannotRead(path);
    }
    // Eight bytes are the length of the PNG signature, the longest one compared. Peeking leaves
    // the QFile's position at the start for the reader.
    const QByteArray head = file.peek(8);
    PictureLoad load = choose(head)(file, path, progress, framing);
    // A reader stopped by a cancel may take the failed reads for damage: it was neither.
    if (Cancelled(progress)) {
        return CancelledLoad();
    }
    return load;
}

// The start marker; the library passes over stray bytes after it as it does before any marker.
bool StartsAsJpeg(const QByteArray& head) {
    return head.startsWith(QByteArrayLiteral("\xFF\xD8"));
}

// Has the shape of a reader, so the choosers for a single format have something to return for any
// other content.
PictureLoad NotThisRoad(QFile&, const QString& path, WorkProgress*, const Framing&) {
    return Unsupported(path);
}

} // namespace

// The content decides, not the file's name: whatever starts as neither JPEG nor PNG goes to
// readOther. Capturing it by reference holds because OpenAndRead calls the chooser before it
// returns.
PictureLoad LoadPictureWith(const QString& path, WorkProgress* progress, const PictureReader& readOther,
                            const Framing& framing) {
    return OpenAndRead(path, progress, framing, [&readOther](const QByteArray& head) -> PictureReader {
        if (StartsAsJpeg(head)) {
            return ReadStreamingJpeg;
        }
        if (StartsAsPng(head)) {
            return ReadStreamingPng;
        }
        return readOther;
    });
}

// Sends every file to the given reader, JPEG and PNG included, with no progress and so no way to
// cancel.
PictureLoad LoadPictureThrough(const QString& path, const PictureReader& reader, const Framing& framing) {
    return OpenAndRead(path, nullptr, framing,
                       [&reader](const QByteArray&) -> PictureReader { return reader; });
}

// Takes JPEG alone; other content is refused as unsupported instead of being passed to another
// reader.
PictureLoad LoadPictureStreamingJpeg(const QString& path, const Framing& framing) {
    return OpenAndRead(path, nullptr, framing, [](const QByteArray& head) -> PictureReader {
        return StartsAsJpeg(head) ? PictureReader(ReadStreamingJpeg) : PictureReader(NotThisRoad);
    });
}

PictureLoad LoadPictureStreamingPng(const QString& path, const Framing& framing) {
    return OpenAndRead(path, nullptr, framing, [](const QByteArray& head) -> PictureReader {
        return StartsAsPng(head) ? PictureReader(ReadStreamingPng) : PictureReader(NotThisRoad);
    });
}

} // namespace quilvane
