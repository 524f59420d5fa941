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
// A GIF is drawn onto its whole logical screen at 4 bytes a pixel, however small its frames: a
// screen of this many pixels keeps the whole load under kMaxGifBytes.
inline constexpr std::int64_t kMaxGifBytes = std::int64_t{128} * 1024 * 1024;
inline constexpr std::int64_t kMaxGifPixels = 32'000'000;
static_assert(kMaxGifPixels * 4 < kMaxGifBytes);

[[nodiscard]] inline bool WithinPictureLimits(std::int64_t width, std::int64_t height,
                                              std::int64_t maxPixels) {
    return width >= 1 && height >= 1 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
           width * height <= maxPixels;
}

struct PictureSize {
    int width = 0;
    int height = 0;
};

// The logical screen of a GIF file from its first ten bytes ("GIF87a"/"GIF89a", then width
// and height, little-endian); empty for anything else.
[[nodiscard]] inline std::optional<PictureSize> GifLogicalScreen(const std::uint8_t* bytes,
                                                                 std::size_t size) {
    if (size < 10 || bytes[0] != 'G' || bytes[1] != 'I' || bytes[2] != 'F' || bytes[3] != '8' ||
        (bytes[4] != '7' && bytes[4] != '9') || bytes[5] != 'a') {
        return std::nullopt;
    }
    return PictureSize{bytes[6] | bytes[7] << 8, bytes[8] | bytes[9] << 8};
}

struct BmpHeader {
    PictureSize size;          // height as a positive number, also for top-down files
    std::int64_t pixelDataEnd; // where uncompressed pixel data must end; 0 when compressed
};

// The size, and for uncompressed pixels the length the file needs, from a BMP file's first 34
// bytes; empty for anything else.
[[nodiscard]] inline std::optional<BmpHeader> ReadBmpHeader(const std::uint8_t* b, std::size_t size) {
    auto u16 = [b](std::size_t at) { return static_cast<std::uint32_t>(b[at] | b[at + 1] << 8); };
    auto u32 = [&](std::size_t at) { return u16(at) | u16(at + 2) << 16; };
    if (size < 26 || b[0] != 'B' || b[1] != 'M') {
        return std::nullopt;
    }
    const std::uint32_t headerSize = u32(14);
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::uint32_t bitsPerPixel = 0;
    std::uint32_t compression = 0;
    if (headerSize == 12) {
        width = u16(18);
        height = u16(20);
        bitsPerPixel = u16(24);
    } else if (headerSize >= 40 && size >= 34) {
        width = static_cast<std::int32_t>(u32(18));
        height = static_cast<std::int32_t>(u32(22));
        bitsPerPixel = u16(28);
        compression = u32(30);
    } else {
        return std::nullopt;
    }
    if (height < 0) {
        height = -height; // rows stored top-down
    }
    if (width < 0 || width > INT32_MAX || height > INT32_MAX) {
        width = height = 0;
    }
    // Plain rows (0) or rows with bit masks (3, 6) have a fixed length; run-length coding has not.
    const bool plainRows = compression == 0 || compression == 3 || compression == 6;
    std::int64_t pixelDataEnd = 0;
    if (plainRows) {
        const std::int64_t stride = (width * bitsPerPixel + 31) / 32 * 4;
        const std::int64_t offset = u32(10);
        // A header may claim more bytes than 64 bits count; no file is that long either way.
        pixelDataEnd =
            height != 0 && stride > (INT64_MAX - offset) / height ? INT64_MAX : offset + stride * height;
    }
    return BmpHeader{PictureSize{static_cast<int>(width), static_cast<int>(height)}, pixelDataEnd};
}

} // namespace quilvane
