/*
 * Makes PNG, GIF and JPEG files for timing how images load, and holds a plain libpng decode to
 * compare with. Files whose exact bytes matter are put together in memory and go to disk through
 * Save. Pixel data for the larger PNGs goes through WriteRows, which asks a callback for one row
 * at a time, so a 10000 x 10000 picture needs only one row buffer here. The JPEG writer drives
 * libjpeg itself to set its own list of scans. The functions share no state, so they can be called
 * in any order.
 */
#include "bench_pictures.hpp"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include <jpeglib.h>
#include <png.h>
#include <zlib.h>

namespace quilvane::bench {

namespace {

// PNG stores numbers with the highest byte first. 10000 is 0x2710 and goes out as 00 00 27 10.
void PutU32(std::vector<unsigned char>& out, unsigned long v) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<unsigned char>(v >> shift));
    }
}

// The claimed length is written without being compared with data.size(), so the two may differ; a
// well-formed chunk passes data.size(). Exactly four characters of type are copied.
void Chunk(std::vector<unsigned char>& out, const char* type, const std::vector<unsigned char>& data,
           unsigned long claimed) {
    PutU32(out, claimed);
    // The checksum covers type and data but not the length, so the start is marked after the
    // length has gone out.
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    PutU32(out, crc32(0, &out[start], static_cast<uInt>(out.size() - start)));
}

// Gives 33 bytes: 8 of signature and an IHDR chunk of 25 (length 4, type 4, data 13, checksum 4).
// The three closing zeros of the data mean deflate, the standard filters and no interlacing.
std::vector<unsigned char> SignatureAndHeader(unsigned long width, unsigned long height, int depth,
                                              int type) {
    std::vector<unsigned char> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<unsigned char> ihdr;
    PutU32(ihdr, width);
    PutU32(ihdr, height);
    ihdr.insert(ihdr.end(), {static_cast<unsigned char>(depth), static_cast<unsigned char>(type), 0, 0, 0});
    Chunk(out, "IHDR", ihdr, ihdr.size());
    return out;
}

bool Save(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose comes first in the test so that the file is closed after a short write too. Its
    // result counts because buffered bytes may fail only when flushed here.
    return std::fclose(file) == 0 && written;
}

// One row of pixels and the end of the file, for the hostile files whose point lies before them.
void OnePixelAndEnd(std::vector<unsigned char>& out) {
    const unsigned char row[4] = {0, 10, 20, 30}; // filter byte, then one RGB pixel
    // compress reads the room from size and puts the length used back into it, so the buffer
    // starts at the worst case and is cut afterwards. These four input bytes fit only a 1 x 1
    // header in 8-bit RGB.
    std::vector<unsigned char> idat(compressBound(4));
    uLongf size = idat.size();
    compress(idat.data(), &size, row, 4);
    idat.resize(size);
    Chunk(out, "IDAT", idat, idat.size());
    Chunk(out, "IEND", {}, 0);
}

// fill(y, row) must set the whole row in the layout of depth and type, as one buffer serves all
// rows and keeps the last row's bytes.
template <typename FillRow>
bool WriteRows(const std::string& path, int width, int height, int depth, int type, int level, FillRow fill) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // With no error handlers given, libpng reports a failure by jumping back here with a non-zero
    // value.
    if (setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_compression_level(png, level);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), depth, type,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_byte> row(png_get_rowbytes(png, info));
    for (int y = 0; y < height; ++y) {
        fill(y, row.data());
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0;
}

} // namespace

bool WritePng(const QImage& picture, const std::string& path) {
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    return WriteRows(path, rgb.width(), rgb.height(), 8, PNG_COLOR_TYPE_RGB, Z_DEFAULT_COMPRESSION,
                     [&](int y, png_byte* row) {
                         // QImage pads rows to a multiple of four bytes, so only the pixels are
                         // copied: a row 3 pixels wide has 9 bytes of colour in 12.
                         std::memcpy(row, rgb.constScanLine(y), static_cast<std::size_t>(rgb.width()) * 3);
                     });
}

bool WriteTextClaimPng(const std::string& path) {
    std::vector<unsigned char> out = SignatureAndHeader(1, 1, 8, PNG_COLOR_TYPE_RGB);
    // Written without Chunk because no checksum follows: after the 33 header bytes come 4 of
    // length and 17 of type and text, and the file ends.
    PutU32(out, 0x7FFFFFFFul);
    out.insert(out.end(),
               {'t', 'E', 'X', 't', 'T', 'i', 't', 'l', 'e', 0, 'x', 'x', 'x', 'x', 'x', 'x', 'x'});
    return Save(path, out);
}

bool WriteTextBombPng(const std::string& path) {
    std::vector<unsigned char> out = SignatureAndHeader(1, 1, 8, PNG_COLOR_TYPE_RGB);
    const std::vector<unsigned char> spaces(7'900'000, ' ');
    std::vector<unsigned char> packed(compressBound(static_cast<uLong>(spaces.size())));
    uLongf size = packed.size();
    compress2(packed.data(), &size, spaces.data(), static_cast<uLong>(spaces.size()), 9);
    packed.resize(size);
    // Keyword "Comment", its terminator, compression method 0, then the compressed text.
    std::vector<unsigned char> chunk(9 + packed.size(), 0);
    const char keyword[] = "Comment";
    std::copy(keyword, keyword + 7, chunk.begin());
    std::copy(packed.begin(), packed.end(), chunk.begin() + 9);
    // Each chunk has a true length and checksum; together the 40 inflate to 316 MB of spaces.
    for (int i = 0; i < 40; ++i) {
        Chunk(out, "zTXt", chunk, chunk.size());
    }
    OnePixelAndEnd(out);
    return Save(path, out);
}

bool WriteWideDeepPng(const std::string& path) {
    // A row is 80000 bytes of one repeated pixel, so 800 MB of pixel data packs into a far smaller
    // file.
    return WriteRows(path, 10000, 10000, 16, PNG_COLOR_TYPE_RGB_ALPHA, 9, [](int, png_byte* row) {
        for (int x = 0; x < 10000; ++x) {
            const png_byte pixel[8] = {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xFF, 0xFF};
            std::memcpy(row + 8 * x, pixel, 8);
        }
    });
}

bool WriteLargeScreenGif(const std::string& path) {
    // Screen 10000 x 10000 with a two-colour table; one 1 x 1 frame whose codes are clear, 0, end.
    const std::vector<unsigned char> gif = {'G', 'I', 'F', '8', '9', 'a', 0x10, 0x27, 0x10, 0x27, 0x80, 0,
                                            0,   0,   0,   0,   255, 255, 255,  0x2C, 0,    0,    0,    0,
                                            1,   0,   1,   0,   0,   2,   2,    0x44, 0x01, 0,    0x3B};
    return Save(path, gif);
}

bool WriteManyScanJpeg(const std::string& path, int side) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr err{};
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, file);
    cinfo.image_width = static_cast<JDIMENSION>(side);
    cinfo.image_height = static_cast<JDIMENSION>(side);
    cinfo.input_components = 1;
    cinfo.in_color_space = JCS_GRAYSCALE;
    jpeg_set_defaults(&cinfo);
    // DC, then each AC coefficient alone; the first 35 in two steps of precision: 99 scans.
    std::vector<jpeg_scan_info> scans;
    auto scan = [&](int ss, int se, int ah, int al) {
        jpeg_scan_info s{};
        s.comps_in_scan = 1;
        s.Ss = ss;
        s.Se = se;
        s.Ah = ah;
        s.Al = al;
        scans.push_back(s);
    };
    scan(0, 0, 0, 0);
    // Coefficients 1 to 35 go out without their lowest bit (Al 1); the second loop adds it (Ah 1,
    // Al 0) and must come later, since it refines what was already sent.
    for (int k = 1; k <= 63; ++k) {
        scan(k, k, 0, k <= 35 ? 1 : 0);
    }
    for (int k = 1; k <= 35; ++k) {
        scan(k, k, 1, 0);
    }
    // Set after jpeg_set_defaults, which clears the scan script, and after the last push_back,
    // which may move the storage. The vector must live until compression ends.
    cinfo.scan_info = scans.data();
    cinfo.num_scans = static_cast<int>(scans.size());
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<JSAMPLE> row(static_cast<std::size_t>(side));
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            row[static_cast<std::size_t>(x)] = static_cast<JSAMPLE>((x ^ y) & 0xFF);
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return std::fclose(file) == 0;
}

void BarePngDecode(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return;
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // A libpng error returns here with a non-zero value, skips the decode and reaches the clean-up
    // below, so the caller is not told of it.
    if (setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_read_info(png, info);
        std::vector<png_byte> row(png_get_rowbytes(png, info));
        const png_uint_32 height = png_get_image_height(png, info);
        for (png_uint_32 y = 0; y < height; ++y) {
            png_read_row(png, row.data(), nullptr);
        }
    }
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
}

} // namespace quilvane::bench
