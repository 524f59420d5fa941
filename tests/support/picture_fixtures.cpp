/*
 * Makes test pictures in memory: a repeatable synthetic photograph, JPEG, GIF and icon files coded
 * from images or an index function, and copies of finished files whose headers are patched to
 * claim another size. EncodeJpeg drives libjpeg through a small destination manager that gathers
 * the output in a QByteArray. EncodeIcon is built on Encode, which leaves the coding to Qt, while
 * the GIF is written byte by byte. The functions share no state, and the failures detected here
 * are thrown as std::runtime_error.
 */
#include "picture_fixtures.hpp"

#include <cmath>
#include <stdexcept>

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QtEndian>

#include "hostile_pictures.hpp"

namespace quilvane::fixtures {

// The same size gives the same picture on each call, because the noise starts from a fixed seed
// and runs on from row to row. Changing a constant or the loop order changes the picture for its
// users.
QImage PhotoLike(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    quint32 noise = 12345;
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            noise = noise * 1664525u + 1013904223u;
            // The top four bits give 0 to 15, so n runs from -8 to 7.
            const int n = static_cast<int>(noise >> 28) - 8;
            const double fx = static_cast<double>(x) / width;
            const double fy = static_cast<double>(y) / height;
            // Tiles of 37 x 53 pixels, one in five of them an edge tile: x = 190, y = 0 gives 190
            // / 37 = 5 and 5 % 5 = 0, so red rises by 40 and blue falls by 50 there.
            const bool edge = (x / 37 + y / 53) % 5 == 0;
            const int r = static_cast<int>(128 + 100 * std::sin(6.0 * fx + 2.0 * fy)) + n + (edge ? 40 : 0);
            const int g = static_cast<int>(120 + 90 * std::cos(5.0 * fy - 3.0 * fx)) + n;
            const int b = static_cast<int>(110 + 80 * std::sin(9.0 * fx * fy)) - n + (edge ? -50 : 0);
            // The sums can leave the byte range, red reaching 128 + 100 + 7 + 40 = 275, hence the
            // clamp.
            line[x] = qRgb(qBound(0, r, 255), qBound(0, g, 255), qBound(0, b, 255));
        }
    }
    return image;
}

// The result is 32 bytes: 6 of identifier, 8 of TIFF header, 2 of entry count, 12 for the entry
// and 4 for the next offset. The orientation is written unchecked, so values outside 1 to 8 can be
// made too.
QByteArray ExifOrientationPayload(int orientation, bool littleEndian) {
    QByteArray p("Exif\0\0", 6);
    auto put16 = [&](int v) {
        if (littleEndian) {
            p.append(static_cast<char>(v & 0xFF)).append(static_cast<char>(v >> 8));
        } else {
            p.append(static_cast<char>(v >> 8)).append(static_cast<char>(v & 0xFF));
        }
    };
    // Built from put16 with the halves in the matching order, so 8 becomes 08 00 00 00 or 00 00 00
    // 08.
    auto put32 = [&](int v) {
        if (littleEndian) {
            put16(v & 0xFFFF);
            put16(v >> 16);
        } else {
            put16(v >> 16);
            put16(v & 0xFFFF);
        }
    };
    p.append(littleEndian ? "II" : "MM");
    put16(42);
    // The offset counts from the byte-order mark, not from "Exif".
    put32(8);      // IFD0 right after the TIFF header
    put16(1);      // one entry
    put16(0x0112); // orientation
    put16(3);      // SHORT
    put32(1);
    put16(orientation);
    // A SHORT takes the first two of the entry's four value bytes; this fills the other two.
    put16(0);
    put32(0); // no next IFD
    return p;
}

namespace {
// The callbacks cast cinfo->dest back to this struct, which works only while pub stays the first
// member.
struct MemoryDestination {
    jpeg_destination_mgr pub;
    QByteArray* out;
    JOCTET buffer[4096];
};

void InitDestination(j_compress_ptr cinfo) {
    auto* d = reinterpret_cast<MemoryDestination*>(cinfo->dest);
    d->pub.next_output_byte = d->buffer;
    d->pub.free_in_buffer = sizeof d->buffer;
}
// libjpeg calls this when the buffer is full, so the whole buffer is taken without looking at
// free_in_buffer, and the pointers go back to its start.
boolean EmptyBuffer(j_compress_ptr cinfo) {
    auto* d = reinterpret_cast<MemoryDestination*>(cinfo->dest);
    d->out->append(reinterpret_cast<const char*>(d->buffer), sizeof d->buffer);
    d->pub.next_output_byte = d->buffer;
    d->pub.free_in_buffer = sizeof d->buffer;
    return TRUE;
}
// Only the used part of the last buffer is appended: with 4000 bytes free, 4096 - 4000 = 96 are.
void TermDestination(j_compress_ptr cinfo) {
    auto* d = reinterpret_cast<MemoryDestination*>(cinfo->dest);
    d->out->append(reinterpret_cast<const char*>(d->buffer),
                   static_cast<qsizetype>(sizeof d->buffer - d->pub.free_in_buffer));
}
// libjpeg does not expect error_exit to return, so the formatted message leaves as an exception.
[[noreturn]] void ThrowOnError(j_common_ptr cinfo) {
    char message[JMSG_LENGTH_MAX];
    (*cinfo->err->format_message)(cinfo, message);
    throw std::runtime_error(message);
}
} // namespace

QByteArray EncodeJpeg(const QImage& picture, const JpegOptions& options) {
    using Colour = JpegOptions::Colour;
    // RGB32 lets the loop below read each scan line as QRgb, whatever format came in.
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    QByteArray out;
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr err{};
    // The error manager is in place before jpeg_create_compress, which can already report errors
    // through it.
    cinfo.err = jpeg_std_error(&err);
    err.error_exit = ThrowOnError; // only valid input reaches this encoder, so unwinding is fine
    jpeg_create_compress(&cinfo);
    MemoryDestination dest{};
    dest.out = &out;
    dest.pub.init_destination = InitDestination;
    dest.pub.empty_output_buffer = EmptyBuffer;
    dest.pub.term_destination = TermDestination;
    cinfo.dest = &dest.pub;
    cinfo.image_width = static_cast<JDIMENSION>(rgb.width());
    cinfo.image_height = static_cast<JDIMENSION>(rgb.height());
    const bool cmyk = options.colour == Colour::Cmyk || options.colour == Colour::Ycck;
    cinfo.input_components = options.colour == Colour::Grey ? 1 : cmyk ? 4 : 3;
    // jpeg_set_defaults derives the file's colour space from this, so it must be set first.
    cinfo.in_color_space = options.colour == Colour::Grey ? JCS_GRAYSCALE : cmyk ? JCS_CMYK : JCS_RGB;
    jpeg_set_defaults(&cinfo);
    // By default CMYK input stays CMYK in the file, so YCCK has to be asked for. The call also
    // resets the sampling factors, so it must come before they are set below.
    if (options.colour == Colour::Ycck) {
        jpeg_set_colorspace(&cinfo, JCS_YCCK);
    }
    jpeg_set_quality(&cinfo, options.quality, TRUE);
    if (options.colour != Colour::Grey) {
        cinfo.comp_info[0].h_samp_factor = options.lumaH;
        cinfo.comp_info[0].v_samp_factor = options.lumaV;
    }
    cinfo.restart_in_rows = options.restartRows;
    if (options.progressive) {
        jpeg_simple_progression(&cinfo);
    }
    // Comes after the progressive script so that a custom one replaces it. libjpeg keeps the
    // pointer, so options.scans must live until compression ends.
    if (!options.scans.empty()) {
        cinfo.scan_info = options.scans.data();
        cinfo.num_scans = static_cast<int>(options.scans.size());
    }
    jpeg_start_compress(&cinfo, TRUE);
    // Extra markers must go between jpeg_start_compress and the first scan line.
    if (options.exifOrientation != 0) {
        const QByteArray exif = ExifOrientationPayload(options.exifOrientation, options.exifLittleEndian);
        jpeg_write_marker(&cinfo, JPEG_APP0 + 1, reinterpret_cast<const JOCTET*>(exif.constData()),
                          static_cast<unsigned>(exif.size()));
    }
    // Four bytes a pixel is the widest case, CMYK; grey and RGB fill only the front of the row.
    std::vector<JSAMPLE> row(static_cast<std::size_t>(rgb.width()) * 4);
    while (cinfo.next_scanline < cinfo.image_height) {
        const auto* line =
            reinterpret_cast<const QRgb*>(rgb.constScanLine(static_cast<int>(cinfo.next_scanline)));
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb p = line[x];
            JSAMPLE* o = row.data() + static_cast<std::size_t>(x) * cinfo.input_components;
            if (options.colour == Colour::Grey) {
                o[0] = static_cast<JSAMPLE>(qGray(p));
            } else if (cmyk) {
                o[0] = static_cast<JSAMPLE>(255 - qRed(p));
                o[1] = static_cast<JSAMPLE>(255 - qGreen(p));
                o[2] = static_cast<JSAMPLE>(255 - qBlue(p));
                // K stays within 128 to 255: red 200 and blue 100 give 128 + 300 / 4 = 203.
                o[3] = static_cast<JSAMPLE>(128 + (qRed(p) + qBlue(p)) / 4);
            } else {
                o[0] = static_cast<JSAMPLE>(qRed(p));
                o[1] = static_cast<JSAMPLE>(qGreen(p));
                o[2] = static_cast<JSAMPLE>(qBlue(p));
            }
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    // Calls TermDestination, so out lacks its last bytes until this returns.
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return out;
}

// index must return 0 to 3, since 4 and 5 are the clear and end codes here. The frame sits at the
// screen's top left corner and may differ from it in size.
QByteArray EncodeGif(int screenWidth, int screenHeight, int frameWidth, int frameHeight,
                     const std::function<int(int, int)>& index, const std::vector<QRgb>& colours,
                     bool transparentZero) {
    QByteArray g("GIF89a");
    auto put16 = [&](int v) {
        g.append(static_cast<char>(v & 0xFF)).append(static_cast<char>(v >> 8 & 0xFF));
    };
    put16(screenWidth);
    put16(screenHeight);
    g.append(static_cast<char>(0xF1)); // global table of 4 colours
    g.append('\1');                    // background: colour 1
    g.append('\0');
    for (int i = 0; i < 4; ++i) {
        // A short list is filled up with black, and colours past the fourth are ignored.
        const QRgb c = i < static_cast<int>(colours.size()) ? colours[static_cast<std::size_t>(i)] : 0;
        g.append(static_cast<char>(qRed(c)))
            .append(static_cast<char>(qGreen(c)))
            .append(static_cast<char>(qBlue(c)));
    }
    g.append("\x21\xF9\x04", 3);
    g.append(transparentZero ? '\1' : '\0');
    put16(0);
    g.append('\0');
    g.append('\0');
    g.append('\x2C');
    put16(0);
    put16(0);
    put16(frameWidth);
    put16(frameHeight);
    g.append('\0');
    g.append('\2'); // LZW minimum code size
    // Three-bit codes throughout: a clear code before every two pixels keeps the table small.
    QByteArray data;
    quint32 bits = 0;
    int count = 0;
    // Codes are packed from the lowest bit up. Codes 4, 1, 2 give 4 + 8 + 128 = 140, so byte 0x8C
    // goes out and one bit waits for the next code.
    auto code = [&](int c) {
        bits |= static_cast<quint32>(c) << count;
        count += 3;
        while (count >= 8) {
            data.append(static_cast<char>(bits & 0xFF));
            bits >>= 8;
            count -= 8;
        }
    };
    int n = 0;
    for (int y = 0; y < frameHeight; ++y) {
        for (int x = 0; x < frameWidth; ++x) {
            // Two pixels after a clear add only table entry 6, so the decoder never reaches the
            // size at which codes grow to four bits.
            if (n++ % 2 == 0) {
                code(4);
            }
            code(index(x, y));
        }
    }
    code(5);
    if (count > 0) {
        data.append(static_cast<char>(bits & 0xFF));
    }
    // A block's length is one byte, so 300 bytes of data become blocks of 255 and 45. The zero
    // length after the loop ends the data.
    for (qsizetype at = 0; at < data.size(); at += 255) {
        const QByteArray block = data.mid(at, 255);
        g.append(static_cast<char>(block.size())).append(block);
    }
    g.append('\0');
    g.append('\x3B');
    return g;
}

QByteArray Encode(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (!writer.write(image)) {
        throw std::runtime_error(writer.errorString().toStdString());
    }
    return bytes;
}

// Copies each directory entry and its data out of a single-entry icon and rewrites only the data
// offset.
QByteArray EncodeIcon(const std::vector<QImage>& entries) {
    // Each single-entry icon from Qt's writer is a 6-byte header, a 16-byte entry and its data.
    QByteArray directory;
    QByteArray images;
    const int dataStart = 6 + 16 * static_cast<int>(entries.size());
    for (const QImage& image : entries) {
        const QByteArray one = Encode(image, "ico");
        QByteArray entry = one.mid(6, 16);
        const quint32 offset = qFromLittleEndian<quint32>(one.constData() + 18);
        const quint32 size = qFromLittleEndian<quint32>(one.constData() + 14);
        // With two entries the data starts at 6 + 32 = 38, and the second picture at 38 plus the
        // first one's size. The offset must be taken before images grows.
        qToLittleEndian<quint32>(static_cast<quint32>(dataStart + images.size()), entry.data() + 12);
        images.append(one.mid(offset, size));
        directory.append(entry);
    }
    QByteArray header("\0\0\1\0", 4);
    header.append(static_cast<char>(entries.size())).append('\0');
    return header + directory + images;
}

// The CRC is renewed over type and contents (4 + 13 = 17 bytes), so a reader meets the false size
// rather than a checksum error.
QByteArray WithPngSize(QByteArray png, quint32 width, quint32 height) {
    // Signature (8), IHDR length (4), "IHDR", width, height, ... and the chunk's CRC at 29.
    qToBigEndian<quint32>(width, png.data() + 16);
    qToBigEndian<quint32>(height, png.data() + 20);
    qToBigEndian<quint32>(hostile::Crc32(png.constData() + 12, 17), png.data() + 29);
    return png;
}

QByteArray WithBmpSize(QByteArray bmp, qint32 width, qint32 height) {
    qToLittleEndian<qint32>(width, bmp.data() + 18);
    qToLittleEndian<qint32>(height, bmp.data() + 22);
    return bmp;
}

// Expects uncompressed rows and a positive height.
QByteArray TopDownBmp(QByteArray bmp) {
    const quint32 offset = qFromLittleEndian<quint32>(bmp.constData() + 10);
    const qint32 width = qFromLittleEndian<qint32>(bmp.constData() + 18);
    const qint32 height = qFromLittleEndian<qint32>(bmp.constData() + 22);
    const quint16 bpp = qFromLittleEndian<quint16>(bmp.constData() + 28);
    // Rows are padded to four bytes: 5 pixels of 24 bits are 120 bits, which makes 16 bytes.
    const qsizetype stride = ((qsizetype{width} * bpp + 31) / 32) * 4;
    QByteArray rows;
    for (qint32 r = height - 1; r >= 0; --r) {
        rows.append(bmp.mid(offset + r * stride, stride));
    }
    bmp.replace(offset, rows.size(), rows);
    qToLittleEndian<qint32>(-height, bmp.data() + 22);
    return bmp;
}

QByteArray WithJpegSize(QByteArray jpeg, quint16 width, quint16 height) {
    // Walk the header segments: marker, big-endian length, contents.
    for (qsizetype i = 2; i + 9 < jpeg.size();) {
        const auto m = static_cast<quint8>(jpeg[i + 1]);
        // Baseline, extended and progressive frames; in each the height comes before the width.
        if (m == 0xC0 || m == 0xC1 || m == 0xC2) {
            qToBigEndian<quint16>(height, jpeg.data() + i + 5);
            qToBigEndian<quint16>(width, jpeg.data() + i + 7);
            return jpeg;
        }
        // The length counts its own two bytes but not the marker: a 16-byte segment at 2 leads to
        // 20.
        i += 2 + qFromBigEndian<quint16>(jpeg.constData() + i + 2);
    }
    throw std::runtime_error("no frame header");
}

// Replaces what the file held; a failed open or a short write throws with the path as message.
void WriteFile(const QString& path, const QByteArray& data) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size()) {
        throw std::runtime_error(path.toStdString());
    }
}

} // namespace quilvane::fixtures
