#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "picture/reduction.hpp"

namespace quilvane {

// How a stored picture is turned upright for display, by the EXIF orientation values 1..8:
// 1 as stored, 2 mirrored, 3 turned 180 degrees, 4 flipped, 5 transposed, 6 turned a quarter
// clockwise, 7 transversed, 8 turned a quarter anticlockwise.
class Orientation {
public:
    // Values outside 1..8 mean "as stored".
    explicit Orientation(int exifValue = 1) : value_(exifValue >= 1 && exifValue <= 8 ? exifValue : 1) {}
    // 5..8 exchange width and height.
    [[nodiscard]] bool SwapsAxes() const { return value_ >= 5; }
    // The EXIF value, 1..8.
    [[nodiscard]] int Value() const { return value_; }

    struct Point {
        int x;
        int y;
        friend bool operator==(Point, Point) = default;
    };
    // The stored pixel shown at displayed pixel (x, y), for a stored picture of the given size.
    [[nodiscard]] Point ToStored(int x, int y, int storedWidth, int storedHeight) const;

private:
    int value_;
};

// A rectangle of pixels, from its top-left pixel.
struct CropRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const CropRect&, const CropRect&) = default;
};

// The part of a stored picture that is reduced: how its pixels are shown, and which of the shown
// pixels (the crop, inside the shown picture).
struct PictureView {
    Orientation orientation;
    CropRect crop;
    int shownWidth = 0; // the shown picture before cropping
    int shownHeight = 0;
};

// The whole picture shown through an orientation.
PictureView WholeView(int storedWidth, int storedHeight, Orientation orientation);

// The orientation tag of IFD0 in an APP1 payload that starts with "Exif\0\0"; 1 when the payload
// is not EXIF, is cut short, or has no valid tag.
int ExifOrientation(const std::uint8_t* payload, std::size_t size);

// A picture of which only some stored columns and rows were kept, shown through a view: its
// pixels are the crop's, addressed from the crop's top-left corner. It answers PixelAt only for
// pixels that map onto a kept column and row, which is all the reduction reads when the kept
// coordinates come from SampledCoordinates of the crop's size.
class SampledPicture : public PixelSource {
public:
    // Chooses the stored columns and rows the reduction of the whole displayed picture reads.
    SampledPicture(int storedWidth, int storedHeight, Orientation orientation);
    // The same for the crop of a view. Precondition: the crop lies inside the shown picture.
    SampledPicture(int storedWidth, int storedHeight, const PictureView& view);

    [[nodiscard]] int Width() const override;
    [[nodiscard]] int Height() const override;
    [[nodiscard]] Color PixelAt(int x, int y) const override;

    // Sorted, distinct stored coordinates to keep.
    [[nodiscard]] const std::vector<int>& StoredColumns() const { return columns_; }
    [[nodiscard]] const std::vector<int>& StoredRows() const { return rows_; }
    // rowIndex and columnIndex index StoredRows() and StoredColumns().
    void Set(std::size_t rowIndex, std::size_t columnIndex, Color c) {
        pixels_[rowIndex * columns_.size() + columnIndex] = c;
    }

private:
    int storedWidth_;
    int storedHeight_;
    Orientation orientation_;
    CropRect crop_;
    std::vector<int> columns_;
    std::vector<int> rows_;
    // For each stored column and row, its index among the kept ones, or -1.
    std::vector<std::int32_t> columnSlot_;
    std::vector<std::int32_t> rowSlot_;
    std::vector<Color> pixels_;
};

} // namespace quilvane
