#pragma once

#include <optional>

#include <QString>

#include "colour/grids.hpp"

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

// The two decoding roads behind LoadPicture, open for comparison: the streaming JPEG decoder
// (used for content starting FF D8 FF) and Qt's image reader (everything else).
PictureLoad LoadPictureStreamingJpeg(const QString& path);
PictureLoad LoadPictureWithImageReader(const QString& path);

} // namespace quilvane
