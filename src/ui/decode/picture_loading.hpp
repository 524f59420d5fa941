#pragma once

#include <optional>

#include <QString>

#include "base/work_progress.hpp"
#include "colour/grids.hpp"

namespace quilvane {

// Either the picture's 32 x 32 reduction or a message naming the file and what is wrong.
// Neither is set when the load was cancelled.
struct PictureLoad {
    std::optional<SourceImage> image;
    QString error;
    bool cancelled = false;
};

// Decodes the picture in the file at path (its format found from its content, upright by its
// EXIF orientation) and reduces it. Changes nothing itself, so a failure leaves the caller's
// state as it was. Safe to call on any thread, several at once; with a progress it reports how
// far it got and stops soon after the progress is cancelled.
PictureLoad LoadPicture(const QString& path, WorkProgress* progress = nullptr);

// The decoding roads behind LoadPicture, open for comparison: the streaming JPEG decoder (for
// content starting FF D8 FF), the streaming PNG decoder (for the PNG signature) and Qt's image
// reader (everything else, and able to read those two whole).
PictureLoad LoadPictureStreamingJpeg(const QString& path);
PictureLoad LoadPictureStreamingPng(const QString& path);
PictureLoad LoadPictureWithImageReader(const QString& path);

} // namespace quilvane
