/*
 * Checks the way from a stored picture to its upright reduction. An orientation value is read from
 * EXIF bytes, becomes a mapping from upright to stored coordinates, and decides which stored rows
 * and columns a sampled picture keeps. The first tests use cases worked out by hand; the last
 * compares the sampled reduction with one over the full upright picture for orientations 1 to 8.
 */
#include "picture/sampled_picture.hpp"

#include <vector>

#include <gtest/gtest.h>

namespace quilvane {
namespace {

// The size is passed in because the literals hold zero bytes, at which a length taken from the
// text would stop.
std::vector<std::uint8_t> Bytes(const char* text, std::size_t size) {
    return {text, text + size};
}

TEST(Orientation, MapsTheCornersOfTheUprightPicture) {
    // Stored 4 x 2; the upright top-left and top-right corners by each orientation.
    struct Case {
        int value;
        Orientation::Point topLeft;
        Orientation::Point topRight;
    };
    // Orientation 6 stands the 4 x 2 picture on end as 2 x 4, so its top-right corner, upright (1,
    // 0), is stored at (0, 0). The 0 at the end is outside EXIF's range of 1 to 8 and maps as 1
    // does.
    const std::vector<Case> cases = {{1, {0, 0}, {3, 0}}, {2, {3, 0}, {0, 0}}, {3, {3, 1}, {0, 1}},
                                     {4, {0, 1}, {3, 1}}, {5, {0, 0}, {0, 1}}, {6, {0, 1}, {0, 0}},
                                     {7, {3, 1}, {3, 0}}, {8, {3, 0}, {3, 1}}, {0, {0, 0}, {3, 0}}};
    for (const Case& c : cases) {
        const Orientation o(c.value);
        const int uprightWidth = o.SwapsAxes() ? 2 : 4;
        EXPECT_EQ(o.ToStored(0, 0, 4, 2), c.topLeft) << c.value;
        EXPECT_EQ(o.ToStored(uprightWidth - 1, 0, 4, 2), c.topRight) << c.value;
    }
}

TEST(ExifOrientation, ReadsTheTagInEitherByteOrder) {
    // The orientation, tag 0x0112, is the second of two entries, so the search has to step over
    // the first. The two-byte 6 fills the first half of its four-byte value field.
    const auto big = Bytes("Exif\0\0MM\0\x2A\0\0\0\x08\0\x02"
                           "\x01\x0F\0\x02\0\0\0\x04XYZ\0"
                           "\x01\x12\0\x03\0\0\0\x01\0\x06\0\0"
                           "\0\0\0\0",
                           6 + 8 + 2 + 24 + 4);
    EXPECT_EQ(ExifOrientation(big.data(), big.size()), 6);
    const auto little = Bytes("Exif\0\0II\x2A\0\x08\0\0\0\x01\0"
                              "\x12\x01\x03\0\x01\0\0\0\x08\0\0\0",
                              6 + 8 + 2 + 12);
    EXPECT_EQ(ExifOrientation(little.data(), little.size()), 8);
}

TEST(ExifOrientation, FallsBackToUprightOnAnythingOdd) {
    const auto valid = Bytes("Exif\0\0II\x2A\0\x08\0\0\0\x01\0"
                             "\x12\x01\x03\0\x01\0\0\0\x03\0\0\0",
                             26);
    // The bytes after the cut are still in memory, so a reader that ignored the given size would
    // find them.
    for (std::size_t cut = 0; cut < valid.size(); ++cut) {
        EXPECT_EQ(ExifOrientation(valid.data(), cut), 1) << cut;
    }
    auto outOfRange = valid;
    outOfRange[22] = 9;
    EXPECT_EQ(ExifOrientation(outOfRange.data(), outOfRange.size()), 1);
    auto wrongType = valid;
    wrongType[18] = 4;
    EXPECT_EQ(ExifOrientation(wrongType.data(), wrongType.size()), 1);
    auto farOffset = valid;
    // Moves the offset of the first directory from 8 to 240, past the end of the bytes.
    farOffset[10] = 0xF0;
    EXPECT_EQ(ExifOrientation(farOffset.data(), farOffset.size()), 1);
    const auto notExif = Bytes("http://ns.adobe.com/xap/1.0/\0", 29);
    EXPECT_EQ(ExifOrientation(notExif.data(), notExif.size()), 1);
}

TEST(SampledPicture, KeepsTheStoredLinesTheUprightReductionReads) {
    // Stored 640 x 100 turned a quarter: upright 100 x 640, so stored rows come from upright
    // columns (mirrored) and stored columns from upright rows.
    const SampledPicture picture(640, 100, Orientation(6));
    EXPECT_EQ(picture.Width(), 100);
    EXPECT_EQ(picture.Height(), 640);
    EXPECT_EQ(picture.StoredColumns(), SampledCoordinates(640));
    std::vector<int> mirrored;
    // Upright column v is stored row 99 - v; inserting at the front keeps the rows rising when the
    // columns rise.
    for (int v : SampledCoordinates(100)) {
        mirrored.insert(mirrored.begin(), 99 - v);
    }
    EXPECT_EQ(picture.StoredRows(), mirrored);
}

TEST(SampledPicture, ReducesLikeTheWholeUprightPicture) {
    // Fill the kept pixels from a formula over stored coordinates and compare with reducing
    // the upright picture the formula describes.
    for (int value = 1; value <= 8; ++value) {
        const Orientation o(value);
        SampledPicture sampled(300, 71, o);
        auto stored = [](int x, int y) { return RGB(x % 256, y % 256, (x * y) % 256); };
        for (std::size_t r = 0; r < sampled.StoredRows().size(); ++r) {
            for (std::size_t c = 0; c < sampled.StoredColumns().size(); ++c) {
                // Set takes positions in the kept lists, row first, while the formula takes stored
                // coordinates, x first.
                sampled.Set(r, c, stored(sampled.StoredColumns()[c], sampled.StoredRows()[r]));
            }
        }
        class Upright : public PixelSource {
        public:
            Upright(Orientation o, std::function<Color(int, int)> f) : o_(o), f_(std::move(f)) {}
            int Width() const override { return o_.SwapsAxes() ? 71 : 300; }
            int Height() const override { return o_.SwapsAxes() ? 300 : 71; }
            Color PixelAt(int x, int y) const override {
                const auto p = o_.ToStored(x, y, 300, 71);
                return f_(p.x, p.y);
            }

        private:
            Orientation o_;
            std::function<Color(int, int)> f_;
        };
        // Both sides use the same Orientation, so a wrong mapping would not show here; the corner
        // table above is what pins it down.
        EXPECT_EQ(ReducePicture(sampled), ReducePicture(Upright(o, stored))) << value;
    }
}

} // namespace
} // namespace quilvane
