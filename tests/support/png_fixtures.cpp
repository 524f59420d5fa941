/*
 * Writes PNG files with libpng into a QByteArray, in the colour types and depths the options name,
 * and builds loose chunks to splice into them. EncodePng asks its sample function for each value,
 * cuts it to the bit depth and packs it into rows that libpng then writes in one go. PngChunk and
 * WithChunksAfterHeader work on plain bytes without libpng, so they can also make files it would
 * not write.
 */
#include "png_fixtures.hpp"

#include <vector>

#include <png.h>
#include <zlib.h>

#include <QtEndian>

namespace quilvane::fixtures {

namespace {

// The io pointer is the QByteArray that EncodePng passes to png_set_write_fn.
void Append(png_structp png, png_bytep data, std::size_t length) {
    static_cast<QByteArray*>(png_get_io_ptr(png))
        ->append(reinterpret_cast<const char*>(data), static_cast<qsizetype>(length));
}

// Nothing is held back, so there is nothing to flush. It is still passed, because libpng replaces
// a null flush with one meant for a FILE.
void Flush(png_structp) {}

int Channels(int colourType) {
    switch (colourType) {
    case PNG_COLOR_TYPE_RGB:
        return 3;
    case PNG_COLOR_TYPE_GRAY_ALPHA:
        return 2;
    case PNG_COLOR_TYPE_RGB_ALPHA:
        return 4;
    default:
        return 1;
    }
}

// Samples under 8 bits fill a byte from the high end: index 5 at depth 2 starts at bit 10, so it
// goes into byte 1 shifted left by 4. They are ORed in, so the row must start as zeros and value
// must already fit the depth.
void Put(std::vector<png_byte>& row, std::size_t index, int depth, unsigned value) {
    if (depth == 16) {
        row[2 * index] = static_cast<png_byte>(value >> 8);
        row[2 * index + 1] = static_cast<png_byte>(value);
    } else if (depth == 8) {
        row[index] = static_cast<png_byte>(value);
    } else {
        const std::size_t bit = index * static_cast<std::size_t>(depth);
        row[bit / 8] |= static_cast<png_byte>(value << (8 - depth - static_cast<int>(bit % 8)));
    }
}

} // namespace

// Integer division gives x 0 to 2 and y 0 to 4 the same hash input, hence one value per block and
// channel. The result uses all 32 bits, and callers cut it down.
unsigned BlockSample(int x, int y, int channel) {
    unsigned v = static_cast<unsigned>((x / 3) * 7919 + (y / 5) * 104729 + channel * 15485863);
    v ^= v >> 13;
    v *= 0x5bd1e995u;
    v ^= v >> 15;
    return v;
}

QByteArray EncodePng(int width, int height, const PngOptions& o,
                     const std::function<unsigned(int, int, int)>& sample) {
    QByteArray out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // A libpng error jumps back here, and the caller gets an empty array.
    if (setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, Append, Flush);
    png_set_compression_level(png, 1);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), o.bitDepth,
                 o.colourType, o.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    const unsigned mask = o.bitDepth == 16 ? 0xFFFFu : (1u << o.bitDepth) - 1;
    std::vector<png_color> palette;
    std::vector<png_byte> alphas;
    if (o.colourType == PNG_COLOR_TYPE_PALETTE) {
        for (unsigned i = 0; i <= mask; ++i) {
            palette.push_back({static_cast<png_byte>(BlockSample(static_cast<int>(i), 0, 0)),
                               static_cast<png_byte>(BlockSample(static_cast<int>(i), 0, 1)),
                               static_cast<png_byte>(BlockSample(static_cast<int>(i), 0, 2))});
        }
        png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
        for (int i = 0; i < o.paletteAlphas; ++i) {
            // Four entries get 255, 170, 85 and 0; the max keeps a single entry from dividing by
            // zero and gives it 255.
            alphas.push_back(static_cast<png_byte>(255 - 255 * i / std::max(1, o.paletteAlphas - 1)));
        }
        if (!alphas.empty()) {
            png_set_tRNS(png, info, alphas.data(), static_cast<int>(alphas.size()), nullptr);
        }
    }
    png_color_16 transparent{};
    // Masked just as the pixels are, so the key equals the stored colour of pixel (0, 0).
    if (o.transparentColour) {
        transparent.gray = static_cast<png_uint_16>(sample(0, 0, 0) & mask);
        transparent.red = static_cast<png_uint_16>(sample(0, 0, 0) & mask);
        transparent.green = static_cast<png_uint_16>(sample(0, 0, 1) & mask);
        transparent.blue = static_cast<png_uint_16>(sample(0, 0, 2) & mask);
        png_set_tRNS(png, info, nullptr, 0, &transparent);
    }
    // Writes the palette and transparency chunks, so both must be set before it.
    png_write_info(png, info);
    const int channels = Channels(o.colourType);
    // Rounded up to whole bytes: 5 samples of 2 bits are 10 bits, so 2 bytes.
    const std::size_t rowBytes = (static_cast<std::size_t>(width) * channels * o.bitDepth + 7) / 8;
    // The whole picture is kept because interlacing goes over the rows several times. The outer
    // vector has its full size from the start, so the row pointers stay valid.
    std::vector<std::vector<png_byte>> rows(static_cast<std::size_t>(height),
                                            std::vector<png_byte>(rowBytes));
    std::vector<png_bytep> pointers;
    for (int y = 0; y < height; ++y) {
        auto& row = rows[static_cast<std::size_t>(y)];
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < channels; ++c) {
                Put(row, static_cast<std::size_t>(x) * channels + c, o.bitDepth, sample(x, y, c) & mask);
            }
        }
        pointers.push_back(row.data());
    }
    png_write_image(png, pointers.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

// A negative claimedLength means the true size. type must have at least four characters.
QByteArray PngChunk(const char* type, const QByteArray& data, qint64 claimedLength) {
    QByteArray chunk(4, '\0');
    qToBigEndian<quint32>(static_cast<quint32>(claimedLength < 0 ? data.size() : claimedLength),
                          chunk.data());
    chunk.append(type, 4);
    chunk.append(data);
    // The CRC covers type and data but not the length, so it stays right when the length is false.
    const uLong crc =
        crc32(0, reinterpret_cast<const Bytef*>(chunk.constData() + 4), static_cast<uInt>(chunk.size() - 4));
    QByteArray tail(4, '\0');
    qToBigEndian<quint32>(static_cast<quint32>(crc), tail.data());
    return chunk + tail;
}

// The chunks land ahead of any palette and picture data; several can be passed joined together.
QByteArray WithChunksAfterHeader(const QByteArray& png, const QByteArray& chunks) {
    constexpr qsizetype kAfterHeader = 8 + 25; // signature, then IHDR with its 13 bytes
    return png.left(kAfterHeader) + chunks + png.mid(kAfterHeader);
}

} // namespace quilvane::fixtures
