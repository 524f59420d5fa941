#pragma once

#include <functional>
#include <optional>

#include <QString>

#include "colour/grids.hpp"

class QFile;

namespace quilvane {

// Either the picture's 32 x 32 reduction or a message naming the file and what is wrong.
struct PictureLoad {
    std::optional<SourceImage> image;
    QString error;
};

// Decodes the picture in the file at path (its format found from its content, upright by its
// EXIF orientation) and reduces it. Changes nothing itself, so a failure leaves the caller's
// state as it was.
PictureLoad LoadPicture(const QString& path);

// Reads a picture from its open file; path is for the messages.
using PictureReader = std::function<PictureLoad(QFile& file, const QString& path)>;

// As LoadPicture, with readOther for every content but JPEG. JPEG needs only Qt Core; Qt's image
// reader needs Qt Gui, so a program that starts without Gui can pass a reader that brings it in.
PictureLoad LoadPictureWith(const QString& path, const PictureReader& readOther);
// The file's checks, then the reader for any content.
PictureLoad LoadPictureThrough(const QString& path, const PictureReader& reader);
// Qt's image reader: what LoadPicture uses for everything but JPEG. Safe on any thread.
PictureLoad ReadWithImageReader(QFile& file, const QString& path);

// The two decoding roads behind LoadPicture, open for comparison: the streaming JPEG decoder
// (used for content starting FF D8 FF) and Qt's image reader (everything else).
PictureLoad LoadPictureStreamingJpeg(const QString& path);
PictureLoad LoadPictureWithImageReader(const QString& path);

} // namespace quilvane
