/*
 * Checks a picture file, peeks at its first bytes and hands the open file to a reader chosen from
 * them; the three entry points at the end differ just in how they choose. Content that starts as
 * JPEG can go to the streaming decoder, whose outcome FromSampling turns into a reduced image or a
 * message. A refusal comes back as a PictureLoad without an image, its text already fit for the
 * user. The checks run before a reader is chosen, so a missing, unreadable or empty file gets the
 * same message on each road.
 */
#include "decode/picture_loading.hpp"

#include <cstdio>
#include <functional>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "decode/jpeg_sampling.hpp"
#include "decode/picture_refusals.hpp"
#include "picture/picture_limits.hpp"
#include "picture/reduction.hpp"

namespace quilvane {

namespace {
QString Quoted(const QString& path) {
    return QStringLiteral("\"%1\"").arg(QDir::toNativeSeparators(path));
}
} // namespace

namespace refusal {

PictureLoad Refuse(const QString& message) {
    return PictureLoad{std::nullopt, message};
}

PictureLoad Damaged(const QString& path, const QString& detail) {
    return Refuse(
        QStringLiteral("The picture %1 is damaged and cannot be loaded (%2).").arg(Quoted(path), detail));
}

// The limit on pixels comes from the caller and is shown in whole millions, rounded down:
// 2'500'000 would read as 2.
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

} // namespace refusal

namespace {

using namespace refusal;

// The picture is dereferenced under None alone, so a sampling that reports None must hold one.
PictureLoad FromSampling(const JpegSampling& sampling, const QString& path) {
    switch (sampling.failure) {
    case JpegFailure::None:
        return PictureLoad{ReducePicture(*sampling.picture), {}};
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
    // The need is rounded up to whole megabytes. One byte over a limit of whole megabytes
    // therefore shows as one more than the limit, and the message never gives the same number
    // twice.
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
    // Each case above returns, so this is reached just for a value outside the enumerators; with
    // no default label the compiler can still warn when a new failure has no case.
    return Damaged(path, QString());
}

PictureLoad ReadStreamingJpeg(QFile& file, const QString& path) {
    if (file.handle() >= 0) {
        // Read through the already open file, so the name is not resolved twice.
        const int fd = ::dup(file.handle());
        // The stream takes over the descriptor it is given, so it gets a duplicate: fclose below
        // closes that one, and the original stays with the QFile, which closes it itself.
        std::FILE* stream = fd >= 0 ? ::fdopen(fd, "rb") : nullptr;
        if (stream == nullptr) {
            // When fdopen fails, the duplicate still belongs to this function and has to be closed
            // here; when dup failed there is nothing to close.
            if (fd >= 0) {
                ::close(fd);
            }
            return Refuse(QStringLiteral("The file %1 cannot be read.").arg(Quoted(path)));
        }
        // A duplicate shares its file offset with the original, which the peek in OpenAndRead may
        // have moved by filling QFile's buffer. Without the rewind the decoder could start past
        // the beginning.
        std::fseek(stream, 0, SEEK_SET);
        const JpegSampling sampling = SampleJpeg(stream);
        std::fclose(stream);
        return FromSampling(sampling, path);
    }
    // Files without a descriptor (Qt resources) are small enough to read whole.
    const QByteArray data = file.readAll();
    return FromSampling(SampleJpeg(reinterpret_cast<const std::uint8_t*>(data.constData()),
                                   static_cast<std::size_t>(data.size())),
                        path);
}

using Reader = PictureReader;

// Checks the file itself, then hands it to the reader for its content.
PictureLoad OpenAndRead(const QString& path, const std::function<Reader(const QByteArray&)>& choose) {
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists()) {
        return Refuse(QStringLiteral("The file %1 does not exist.").arg(Quoted(path)));
    }
    // Asked before opening, so that a folder gets its own message rather than the system's error
    // text.
    if (info.isDir()) {
        return Refuse(QStringLiteral("%1 is a folder, not a picture file.").arg(Quoted(path)));
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return Refuse(
            QStringLiteral("The file %1 cannot be read: %2.").arg(Quoted(path), file.errorString()));
    }
    if (file.size() == 0) {
        return Refuse(QStringLiteral("The file %1 is empty.").arg(Quoted(path)));
    }
    // Peeking leaves the read position at the start, so the reader still sees the whole content. A
    // file shorter than three bytes gives a shorter head, which StartsAsJpeg answers with false.
    const QByteArray head = file.peek(3);
    return choose(head)(file, path);
}

bool StartsAsJpeg(const QByteArray& head) {
    return head.startsWith(QByteArrayLiteral("\xFF\xD8\xFF"));
}

} // namespace

PictureLoad LoadPictureWith(const QString& path, const PictureReader& readOther) {
    // Holding readOther by reference is enough, since OpenAndRead calls the lambda before it
    // returns.
    return OpenAndRead(path, [&readOther](const QByteArray& head) -> Reader {
        if (StartsAsJpeg(head)) {
            return ReadStreamingJpeg;
        }
        return readOther;
    });
}

PictureLoad LoadPictureThrough(const QString& path, const PictureReader& reader) {
    // The head is ignored, so JPEG content goes to the given reader too.
    return OpenAndRead(path, [&reader](const QByteArray&) -> Reader { return reader; });
}

PictureLoad LoadPictureStreamingJpeg(const QString& path) {
    return OpenAndRead(path, [](const QByteArray& head) -> Reader {
        if (!StartsAsJpeg(head)) {
            // The refusal is itself a reader, so it comes after the file's checks: an empty file
            // is reported as empty, not as an unsupported format.
            return [](QFile&, const QString& p) { return Unsupported(p); };
        }
        return ReadStreamingJpeg;
    });
}

} // namespace quilvane
