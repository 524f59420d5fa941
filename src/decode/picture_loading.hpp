#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include <QString>

#include "colour/grids.hpp"
#include "picture/framing.hpp"
#include "work/work_progress.hpp"

class QFile;

namespace quilvane {

// Either the picture's 32 x 32 reduction or a message naming the file and what is wrong.
// Neither is set when the load was cancelled.
struct PictureLoad {
    std::optional<SourceImage> image;
    QString error;
    bool cancelled = false;
    // Set with the picture: its size as shown (upright, turned and flipped) and the part reduced.
    int shownWidth = 0;
    int shownHeight = 0;
    CropRect crop{};
    // The framing's crop did not fit the picture (error says so).
    bool cropRefused = false;
};

// Decodes the picture in the file at path (its format found from its content, upright by its
// EXIF orientation, then turned, flipped and cropped by the framing) and reduces it; the
// framing's adjustments are left to the caller, who applies them to the reduction. Changes
// nothing itself, so a failure leaves the caller's state as it was. Safe to call on any thread,
// several at once; with a progress it reports how far it got and stops soon after the progress
// is cancelled.
PictureLoad LoadPicture(const QString& path, WorkProgress* progress = nullptr, const Framing& framing = {});

// Reads a picture from its open file; path is for the messages.
using PictureReader = std::function<PictureLoad(QFile& file, const QString& path, WorkProgress* progress,
                                                const Framing& framing)>;

// As LoadPicture, with readOther for every content but JPEG and PNG. Those two need only Qt Core;
// Qt's image reader needs Qt Gui, so a program that starts without Gui can pass a reader that
// brings it in.
PictureLoad LoadPictureWith(const QString& path, WorkProgress* progress, const PictureReader& readOther,
                            const Framing& framing = {});
// The file's checks, then the reader for any content.
PictureLoad LoadPictureThrough(const QString& path, const PictureReader& reader, const Framing& framing = {});
// Qt's image reader over an open file: what LoadPicture uses for everything but JPEG and PNG.
PictureLoad ReadWithImageReader(QFile& file, const QString& path, WorkProgress* progress,
                                const Framing& framing);

// The entry of an icon file to read: the largest, measured by a PNG entry's own header (which the
// directory may not match) or else by the directory. Empty when the file is not an icon file.
struct IconChoice {
    int index = 0;
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::int64_t offset = 0;
    bool png = false;
};
std::optional<IconChoice> LargestIconEntry(QFile& file);
// Whether a GIF file holds its first frame whole: false when the file ends inside the frame's
// compressed data or before it, which Qt's reader would fill with background and not say.
bool GifFirstFrameIsWhole(QFile& file);
// The streaming PNG decoder over the picture that starts at offset in the open file, as an icon's
// PNG entry does; so the library's messages are this program's to give, never Qt's plugin's.
PictureLoad ReadStreamingPngAt(QFile& file, std::int64_t offset, const QString& path, WorkProgress* progress,
                               const Framing& framing = {});

// The decoding roads behind LoadPicture, open for comparison: the streaming JPEG decoder (for
// content starting FF D8), the streaming PNG decoder (for the PNG signature) and Qt's image
// reader (everything else, and able to read those two whole).
PictureLoad LoadPictureStreamingJpeg(const QString& path, const Framing& framing = {});
PictureLoad LoadPictureStreamingPng(const QString& path, const Framing& framing = {});
PictureLoad LoadPictureWithImageReader(const QString& path, const Framing& framing = {});

} // namespace quilvane
