#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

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
    std::int64_t width = 0;     // as the header gives it, so possibly 0 or negative
    std::int64_t height = 0;    // as a positive number, also for top-down files (2^31 for the lowest height)
    std::int64_t headerEnd = 0; // where the information header ends: a shorter file is cut inside it
    std::int64_t pixelDataEnd = 0; // where uncompressed pixel data must end; 0 when compressed or unknown
};

// The size, where the header ends and, for uncompressed pixels, the length the file needs, from the
// first bytes of a BMP file (26 give the size, 34 the rest); empty for anything else.
[[nodiscard]] inline std::optional<BmpHeader> ReadBmpHeader(const std::uint8_t* b, std::size_t size) {
    auto u16 = [b](std::size_t at) { return static_cast<std::uint32_t>(b[at] | b[at + 1] << 8); };
    auto u32 = [&](std::size_t at) { return u16(at) | u16(at + 2) << 16; };
    if (size < 26 || b[0] != 'B' || b[1] != 'M') {
        return std::nullopt;
    }
    const std::uint32_t headerSize = u32(14);
    BmpHeader h;
    h.headerEnd = 14 + std::int64_t{headerSize};
    std::uint32_t bitsPerPixel = 0;
    std::uint32_t compression = 0;
    bool known = size >= 34;
    if (headerSize == 12) {
        h.width = u16(18);
        h.height = u16(20);
        bitsPerPixel = u16(24);
        known = true;
    } else if (headerSize >= 40) {
        h.width = static_cast<std::int32_t>(u32(18));
        h.height = static_cast<std::int32_t>(u32(22));
        if (known) {
            bitsPerPixel = u16(28);
            compression = u32(30);
        }
    } else {
        return std::nullopt;
    }
    if (h.height < 0) {
        h.height = -h.height; // rows stored top-down
    }
    // Plain rows (0) or rows with bit masks (3, 6) have a fixed length; run-length coding has not.
    const bool plainRows = compression == 0 || compression == 3 || compression == 6;
    if (known && plainRows && h.width > 0) {
        const std::int64_t stride = (h.width * bitsPerPixel + 31) / 32 * 4;
        const std::int64_t offset = u32(10);
        // A header may claim more bytes than 64 bits count; no file is that long either way.
        h.pixelDataEnd = h.height != 0 && stride > (INT64_MAX - offset) / h.height
                             ? INT64_MAX
                             : offset + stride * h.height;
    }
    return h;
}

struct IconEntry {
    int width = 0; // as the directory gives it: 1..256
    int height = 0;
    std::int64_t offset = 0; // where the entry's picture starts in the file
};

// The directory of an icon file (type 1) from its first bytes, as many entries as those bytes hold
// of the count it gives; empty for anything else.
[[nodiscard]] inline std::vector<IconEntry> ReadIconDirectory(const std::uint8_t* b, std::size_t size) {
    std::vector<IconEntry> entries;
    if (size < 6 || b[0] != 0 || b[1] != 0 || b[2] != 1 || b[3] != 0) {
        return entries;
    }
    const std::size_t count = b[4] | b[5] << 8;
    for (std::size_t i = 0; i < count && 6 + 16 * (i + 1) <= size; ++i) {
        const std::uint8_t* e = b + 6 + 16 * i;
        const std::uint32_t offset = static_cast<std::uint32_t>(e[12] | e[13] << 8 | e[14] << 16) |
                                     static_cast<std::uint32_t>(e[15]) << 24;
        entries.push_back({e[0] == 0 ? 256 : e[0], e[1] == 0 ? 256 : e[1], offset});
    }
    return entries;
}

} // namespace quilvane
