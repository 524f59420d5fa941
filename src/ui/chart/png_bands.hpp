#pragma once

#include <functional>

#include <QSize>
#include <QString>

class QImage;
class QPainter;

namespace quilvane {

class FileSetWriter;

// Writes a PNG of `size` pixels at `dpi` to `path`, whole or not at all, painting it a band of rows
// at a time so that a large page never sits in memory at once. `paint` draws the whole picture onto a
// painter whose (0, 0) is the picture's top-left corner, on white; it is called once per band, the
// painter clipped and moved to that band, so it must draw the same each time. Returns an empty text
// or a message naming the file and what went wrong. `goOn`, when given, is told after each band what
// part of the picture is written; when it answers false the file is dropped, any earlier one kept.
// A band is about 32 MB of pixels, or `bandRows` rows when that is above 0.
QString WriteBandedPng(const QString& path, QSize size, int dpi, const std::function<void(QPainter&)>& paint,
                       const std::function<bool(double done)>& goOn = {}, int bandRows = 0);
// The same, the file written into `set`, to land with the rest of it.
QString WriteBandedPng(FileSetWriter& set, const QString& path, QSize size, int dpi,
                       const std::function<void(QPainter&)>& paint,
                       const std::function<bool(double done)>& goOn = {}, int bandRows = 0);
// The same, painted in `band`, an RGB32 image as wide as the picture whose height is the rows of a
// band; it is left holding the last band, for the caller to use again for the next picture.
QString WriteBandedPng(FileSetWriter& set, const QString& path, QSize size, int dpi, QImage& band,
                       const std::function<void(QPainter&)>& paint,
                       const std::function<bool(double done)>& goOn = {});

} // namespace quilvane
