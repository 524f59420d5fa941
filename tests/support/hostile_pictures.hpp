#pragma once

#include <cstdint>

#include <QByteArray>
#include <QtEndian>

// Small hostile picture files, byte by byte: headers that claim far more than the file holds. Used
// by the loading tests and by the loading benchmark's table of hostile files.
namespace quilvane::fixtures::hostile {

inline void Append16Le(QByteArray& b, std::uint16_t v) {
    char bytes[2];
    qToLittleEndian<std::uint16_t>(v, bytes);
    b.append(bytes, 2);
}

inline void Append32Le(QByteArray& b, std::uint32_t v) {
    char bytes[4];
    qToLittleEndian<std::uint32_t>(v, bytes);
    b.append(bytes, 4);
}

inline void Append16Be(QByteArray& b, std::uint16_t v) {
    b.append(static_cast<char>(v >> 8)).append(static_cast<char>(v & 0xFF));
}

// The CRC a PNG chunk ends with, over its type and data.
inline std::uint32_t Crc32(const char* data, qsizetype size) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (qsizetype i = 0; i < size; ++i) {
        crc ^= static_cast<std::uint8_t>(data[i]);
        for (int k = 0; k < 8; ++k) {
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

// A PNG signature and header chunk for an RGBA picture of width x height, then a few bytes of a
// compressed-data chunk that never ends.
inline QByteArray PngHeaderAlone(std::uint32_t width, std::uint32_t height) {
    QByteArray header("IHDR");
    for (const std::uint32_t v : {width, height}) {
        char bytes[4];
        qToBigEndian<std::uint32_t>(v, bytes);
        header.append(bytes, 4);
    }
    header.append("\x08\x06\x00\x00\x00", 5); // 8 bits, RGBA, deflate, no filter kind, not interlaced
    QByteArray b("\x89PNG\r\n\x1A\n", 8);
    b.append("\x00\x00\x00\x0D", 4).append(header);
    char crc[4];
    qToBigEndian<std::uint32_t>(Crc32(header.constData(), header.size()), crc);
    b.append(crc, 4);
    b.append("\x00\x01\x00\x00IDAT\x78\x9C", 10);
    return b;
}

// An icon file of one entry that holds the PNG as it is; the directory gives 256 x 256.
inline QByteArray IconHoldingPng(const QByteArray& png) {
    QByteArray b("\x00\x00\x01\x00\x01\x00", 6);
    b.append("\x00\x00\x00\x00", 4); // 256 x 256, no palette
    Append16Le(b, 1);
    Append16Le(b, 32);
    Append32Le(b, static_cast<std::uint32_t>(png.size()));
    Append32Le(b, 22);
    return b + png;
}

// A BMP file header and a 40-byte information header for a 32-bit picture, without pixels.
inline QByteArray BmpHeader(std::int32_t width, std::int32_t height) {
    QByteArray b("BM");
    Append32Le(b, 54);
    Append32Le(b, 0);
    Append32Le(b, 54); // where the pixels start
    Append32Le(b, 40);
    Append32Le(b, static_cast<std::uint32_t>(width));
    Append32Le(b, static_cast<std::uint32_t>(height));
    Append16Le(b, 1);  // planes
    Append16Le(b, 32); // bits a pixel
    Append32Le(b, 0);  // no compression
    Append32Le(b, 0);
    Append32Le(b, 2835);
    Append32Le(b, 2835);
    Append32Le(b, 0);
    Append32Le(b, 0);
    return b;
}

// 29 bytes: the information header stops inside its bits-a-pixel field, so no size can be read
// where it is looked for; the header still claims 10370 x 10370 pixels.
inline QByteArray CutBmpHeader() {
    return BmpHeader(10370, 10370).left(29);
}

// An 8-bit run-length coded BMP of width x height that stops after its first run, with no end
// marker: a kilobyte (its colour table) that claims the whole picture.
inline QByteArray RunLengthBmpCut(std::int32_t width, std::int32_t height) {
    QByteArray b = BmpHeader(width, height);
    qToLittleEndian<std::uint32_t>(54 + 1024, b.data() + 10);
    qToLittleEndian<std::uint16_t>(8, b.data() + 28);
    qToLittleEndian<std::uint32_t>(1, b.data() + 30); // RLE8
    qToLittleEndian<std::uint32_t>(256, b.data() + 46);
    for (int i = 0; i < 256; ++i) {
        Append32Le(b, static_cast<std::uint32_t>(i * 0x010101));
    }
    return b.append("\x10\x05", 2);
}

// A GIF of one frame filling a screen of width x height whose compressed data stops after its
// first block.
inline QByteArray GifCut(std::uint16_t width, std::uint16_t height) {
    QByteArray b("GIF89a");
    Append16Le(b, width);
    Append16Le(b, height);
    b.append("\x80\x00\x00", 3); // a global table of two colours
    b.append("\x00\x00\x00\xFF\xFF\xFF", 6);
    b.append('\x2C');
    Append16Le(b, 0);
    Append16Le(b, 0);
    Append16Le(b, width);
    Append16Le(b, height);
    b.append('\x00').append('\x02'); // no local table; codes of 2 bits
    b.append('\x08').append(QByteArray(8, '\x44'));
    return b;
}

// A whole header whose height is the most negative 32-bit number: 2147483648 rows, top-down.
inline QByteArray BmpOfLowestHeight() {
    return BmpHeader(16, INT32_MIN);
}

// Start, frame and scan headers of a progressive greyscale JPEG of side x side pixels, with no
// tables and no data: 42 bytes that claim a coefficient buffer of (side / 8)^2 blocks.
inline QByteArray ProgressiveJpegHeader(std::uint16_t side) {
    QByteArray b("\xFF\xD8", 2);
    b.append("\xFF\xC2", 2); // progressive frame
    Append16Be(b, 11);
    b.append('\x08');
    Append16Be(b, side);
    Append16Be(b, side);
    b.append('\x01').append('\x01').append('\x11').append('\x00'); // one component, 1 x 1, table 0
    b.append("\xFF\xDD", 2); // restart interval, which a header may carry
    Append16Be(b, 4);
    Append16Be(b, 0);
    b.append("\xFF\xDA", 2); // the first scan: the DC coefficients
    Append16Be(b, 8);
    b.append('\x01').append('\x01').append('\x00').append('\x00').append('\x00').append('\x00');
    b.append(QByteArray(42 - b.size(), '\0'));
    return b;
}

// The JPEG with bytes that belong to no segment straight after its start marker.
inline QByteArray StrayBytesAfterStart(const QByteArray& jpeg) {
    return jpeg.left(2) + QByteArray("\x00\x42\x13", 3) + jpeg.mid(2);
}

// The same bytes between two segments further on, past the first segment.
inline QByteArray StrayBytesAfterFirstSegment(const QByteArray& jpeg) {
    const int length = (static_cast<std::uint8_t>(jpeg[4]) << 8) | static_cast<std::uint8_t>(jpeg[5]);
    const int end = 4 + length;
    return jpeg.left(end) + QByteArray("\x00\x42\x13", 3) + jpeg.mid(end);
}

} // namespace quilvane::fixtures::hostile
