/*
 * Maps between the picture as stored and the cropped, upright picture the reduction sees. The
 * constructor runs the crop's sample coordinates through the orientation to pick stored columns
 * and rows; a decoder then fills those pixels with Set, and PixelAt applies the same mapping to
 * find them again. ToStored, SwapsAxes and the mirroring in the constructor must agree, or PixelAt
 * asks for pixels that were not kept.
 */
#include "picture/sampled_picture.hpp"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace quilvane {

// Cases 5 to 8 take the stored column from the displayed y and the stored row from x. With value 6
// and a stored picture 4 wide and 3 high, displayed (0, 0) comes from stored (0, 2), and the
// displayed top right (2, 0) from stored (0, 0).
Orientation::Point Orientation::ToStored(int x, int y, int storedWidth, int storedHeight) const {
    const int right = storedWidth - 1;
    const int bottom = storedHeight - 1;
    switch (value_) {
    case 2:
        return {right - x, y};
    case 3:
        return {right - x, bottom - y};
    case 4:
        return {x, bottom - y};
    case 5:
        return {y, x};
    case 6:
        return {y, bottom - x};
    case 7:
        return {right - y, bottom - x};
    case 8:
        return {right - y, x};
    default:
        return {x, y};
    }
}

int ExifOrientation(const std::uint8_t* payload, std::size_t size) {
    static constexpr std::uint8_t kExifHeader[6] = {'E', 'x', 'i', 'f', 0, 0};
    if (size < 6 + 8 || std::memcmp(payload, kExifHeader, 6) != 0) {
        return 1;
    }
    const std::uint8_t* tiff = payload + 6;
    const std::size_t length = size - 6;
    bool bigEndian = false;
    if (tiff[0] == 'M' && tiff[1] == 'M') {
        bigEndian = true;
    } else if (!(tiff[0] == 'I' && tiff[1] == 'I')) {
        return 1;
    }
    auto read16 = [&](std::size_t at) -> std::uint32_t {
        return bigEndian ? (tiff[at] << 8 | tiff[at + 1]) : (tiff[at + 1] << 8 | tiff[at]);
    };
    auto read32 = [&](std::size_t at) -> std::uint32_t {
        return bigEndian ? (read16(at) << 16 | read16(at + 2)) : (read16(at + 2) << 16 | read16(at));
    };
    if (read16(2) != 42) {
        return 1;
    }
    const std::size_t ifd = read32(4);
    // The offset comes from the file, so the room left is found by subtraction after the first
    // test; ifd + 2 could wrap where size_t has 32 bits.
    if (ifd > length || length - ifd < 2) {
        return 1;
    }
    const std::size_t entries = read16(ifd);
    for (std::size_t i = 0; i < entries; ++i) {
        const std::size_t entry = ifd + 2 + 12 * i;
        if (entry > length || length - entry < 12) {
            return 1;
        }
        // Tag 0x0112, type SHORT, one value held in the entry itself.
        if (read16(entry) == 0x0112) {
            if (read16(entry + 2) != 3 || read32(entry + 4) != 1) {
                return 1;
            }
            // A SHORT fills the first two bytes of the four-byte value field in either byte order;
            // read32 would give 0x00060000 for a big-endian 6.
            const std::uint32_t value = read16(entry + 8);
            return value >= 1 && value <= 8 ? static_cast<int>(value) : 1;
        }
    }
    return 1;
}

PictureView WholeView(int storedWidth, int storedHeight, Orientation orientation) {
    const int width = orientation.SwapsAxes() ? storedHeight : storedWidth;
    const int height = orientation.SwapsAxes() ? storedWidth : storedHeight;
    return PictureView{orientation, CropRect{0, 0, width, height}, width, height};
}

SampledPicture::SampledPicture(int storedWidth, int storedHeight, Orientation orientation)
    : SampledPicture(storedWidth, storedHeight, WholeView(storedWidth, storedHeight, orientation)) {}

SampledPicture::SampledPicture(int storedWidth, int storedHeight, const PictureView& view)
    : storedWidth_(storedWidth), storedHeight_(storedHeight), orientation_(view.orientation),
      crop_(view.crop) {
    // Width() and Height() already give the crop's size, as crop_ is set above. ReducePicture
    // samples by the same two numbers and so arrives at the same coordinates.
    const std::vector<int> cropColumns = SampledCoordinates(Width());
    const std::vector<int> cropRows = SampledCoordinates(Height());
    // Displayed columns become stored rows when the axes swap, and mirroring reverses an axis.
    auto toStored = [](const std::vector<int>& crop, int offset, bool mirrored, int extent) {
        std::vector<int> stored;
        stored.reserve(crop.size());
        for (int v : crop) {
            const int shown = v + offset;
            stored.push_back(mirrored ? extent - 1 - shown : shown);
        }
        // Mirroring leaves the list descending, but the JPEG decoder reads StoredRows front to
        // back and can only move down the picture.
        std::sort(stored.begin(), stored.end());
        return stored;
    };
    // Probe one point to learn which stored axis and direction each displayed axis takes.
    const Orientation::Point origin = orientation_.ToStored(0, 0, storedWidth_, storedHeight_);
    const bool swaps = orientation_.SwapsAxes();
    const std::vector<int>& forColumns = swaps ? cropRows : cropColumns;
    const std::vector<int>& forRows = swaps ? cropColumns : cropRows;
    // With value 6 on a 4 x 3 picture the origin is (0, 2): columns run forward, rows are
    // mirrored, and shown column 0 becomes stored row 2.
    columns_ = toStored(forColumns, swaps ? crop_.y : crop_.x, origin.x != 0, storedWidth_);
    rows_ = toStored(forRows, swaps ? crop_.x : crop_.y, origin.y != 0, storedHeight_);
    // The reduction reads every kept pixel many times over; a table finds each in one step.
    auto slots = [](const std::vector<int>& kept, int extent) {
        std::vector<std::int32_t> slot(static_cast<std::size_t>(std::max(extent, 0)), -1);
        for (std::size_t i = 0; i < kept.size(); ++i) {
            slot[static_cast<std::size_t>(kept[i])] = static_cast<std::int32_t>(i);
        }
        return slot;
    };
    columnSlot_ = slots(columns_, storedWidth_);
    rowSlot_ = slots(rows_, storedHeight_);
    pixels_.resize(columns_.size() * rows_.size());
}

int SampledPicture::Width() const {
    return crop_.width;
}

int SampledPicture::Height() const {
    return crop_.height;
}

Color SampledPicture::PixelAt(int x, int y) const {
    const Orientation::Point p = orientation_.ToStored(x + crop_.x, y + crop_.y, storedWidth_, storedHeight_);
    // Tested before the tables are indexed, since a bad x or y puts p outside them. With
    // assertions compiled out, such a read, or one of a pixel not kept, gives a default Color.
    const bool inside = p.x >= 0 && p.x < storedWidth_ && p.y >= 0 && p.y < storedHeight_;
    const std::int32_t column = inside ? columnSlot_[static_cast<std::size_t>(p.x)] : -1;
    const std::int32_t row = inside ? rowSlot_[static_cast<std::size_t>(p.y)] : -1;
    const bool kept = column >= 0 && row >= 0;
    assert(kept);
    if (!kept) {
        return Color();
    }
    return pixels_[static_cast<std::size_t>(row) * columns_.size() + static_cast<std::size_t>(column)];
}

} // namespace quilvane
