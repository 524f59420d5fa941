#pragma once

#include <cstdint>

#include <QString>

#include "decode/picture_loading.hpp"

// The refusals both decoding roads give, each naming the file; shared by the loading files only.
namespace quilvane::refusal {

inline constexpr std::int64_t kBytesPerMegabyte = std::int64_t{1024} * 1024;

PictureLoad Refuse(const QString& message);
PictureLoad Damaged(const QString& path, const QString& detail);
PictureLoad TooLarge(const QString& path, qint64 width, qint64 height, qint64 maxPixels);
PictureLoad Unsupported(const QString& path);
// The framing's crop reaches outside the picture as shown (shownWidth x shownHeight).
PictureLoad CropOutside(const QString& path, const Framing& framing, int shownWidth, int shownHeight);
// The reduction of what a view shows of a picture, with the view's sizes.
PictureLoad Reduced(const PixelSource& picture, const PictureView& view);
// Neither a picture nor a message: the load was cancelled.
PictureLoad CancelledLoad();

} // namespace quilvane::refusal
