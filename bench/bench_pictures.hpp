#pragma once

#include <string>

#include <QImage>

// Inputs for the loading benchmark, made in code, and the bare PNG decode it compares against.
namespace quilvane::bench {

// Writes the picture as an 8-bit RGB PNG, row by row, at zlib's default level.
bool WritePng(const QImage& picture, const std::string& path);

// The hostile files of the loading table.
bool WriteTextClaimPng(const std::string& path);           // 54 bytes: a tEXt chunk claims 2 GB
bool WriteTextBombPng(const std::string& path);            // 40 zTXt chunks inflating to 7.9 MB each
bool WriteWideDeepPng(const std::string& path);            // 10000 x 10000, RGBA of 16 bits, one colour
bool WriteLargeScreenGif(const std::string& path);         // a 1 x 1 frame on a 10000 x 10000 screen
bool WriteManyScanJpeg(const std::string& path, int side); // greyscale, progressive, 99 scans

// Every row decoded into one row buffer, libpng's defaults throughout (no transforms).
void BarePngDecode(const std::string& path);

} // namespace quilvane::bench
