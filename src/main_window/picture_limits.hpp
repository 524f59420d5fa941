#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace quilvane {

// What a picture may cost before the program refuses it.
// Pictures decoded whole into memory (4 to 8 bytes a pixel).
inline constexpr std::int64_t kMaxDecodedPixels = 100'000'000;
// JPEG pictures are streamed and keep only their sampled pixels, so only time grows with size.
inline constexpr std::int64_t kMaxStreamedPixels = 200'000'000;
inline constexpr int kMaxPictureSide = 65535;
// Real progressive files have about ten scans; thousands of refinement scans only burn time.
inline constexpr int kMaxJpegScans = 100;
// A multi-scan JPEG must hold every DCT coefficient of the picture while it decodes.
inline constexpr std::int64_t kMaxCoefficientBytes = std::int64_t{512} * 1024 * 1024;

[[nodiscard]] inline bool WithinPictureLimits(std::int64_t width, std::int64_t height, std::int64_t maxPixels) {
    return width >= 1 && height >= 1 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
           width * height <= maxPixels;
}

struct PictureSize {
    int width = 0;
    int height = 0;
};

// The logical screen of a GIF file from its first ten bytes ("GIF87a"/"GIF89a", then width
// and height, little-endian); empty for anything else.
[[nodiscard]] inline std::optional<PictureSize> GifLogicalScreen(const std::uint8_t* bytes, std::size_t size) {
    if (size < 10 || bytes[0] != 'G' || bytes[1] != 'I' || bytes[2] != 'F' || bytes[3] != '8' ||
        (bytes[4] != '7' && bytes[4] != '9') || bytes[5] != 'a') {
        return std::nullopt;
    }
    return PictureSize{bytes[6] | bytes[7] << 8, bytes[8] | bytes[9] << 8};
}

} // namespace quilvane
