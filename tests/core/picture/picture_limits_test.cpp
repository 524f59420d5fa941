#include "picture/picture_limits.hpp"

#include <array>

#include <gtest/gtest.h>

namespace quilvane {
namespace {

// A BMP file's first 34 bytes with a 40-byte info header.
std::array<std::uint8_t, 34> BmpHead(std::uint32_t pixelOffset, std::int32_t width, std::int32_t height,
                                     std::uint16_t bitsPerPixel, std::uint32_t compression) {
    std::array<std::uint8_t, 34> b{};
    auto put32 = [&b](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
        }
    };
    b[0] = 'B';
    b[1] = 'M';
    put32(10, pixelOffset);
    put32(14, 40);
    put32(18, static_cast<std::uint32_t>(width));
    put32(22, static_cast<std::uint32_t>(height));
    b[28] = static_cast<std::uint8_t>(bitsPerPixel);
    b[29] = static_cast<std::uint8_t>(bitsPerPixel >> 8);
    put32(30, compression);
    return b;
}

TEST(BmpHeader, GivesSizeAndTheEndOfPlainPixelData) {
    // 10 x 3 pixels of 24 bits: rows of 30 bytes padded to 32.
    const auto head = BmpHead(54, 10, -3, 24, 0);
    const auto bmp = ReadBmpHeader(head.data(), head.size());
    ASSERT_TRUE(bmp);
    EXPECT_EQ(bmp->width, 10);
    EXPECT_EQ(bmp->height, 3);
    EXPECT_EQ(bmp->headerEnd, 54);
    EXPECT_EQ(bmp->pixelDataEnd, 54 + 32 * 3);

    const auto rle = BmpHead(54, 10, 3, 8, 1);
    EXPECT_EQ(ReadBmpHeader(rle.data(), rle.size())->pixelDataEnd, 0);
}

TEST(BmpHeader, ClaimsBeyondSixtyFourBitsEndAtTheLargestLength) {
    // 2^31 - 1 pixels a side at 65535 bits a pixel would need about 2^75 bytes.
    const auto head = BmpHead(0xFFFFFFFF, INT32_MAX, -INT32_MAX, 0xFFFF, 0);
    const auto bmp = ReadBmpHeader(head.data(), head.size());
    ASSERT_TRUE(bmp);
    EXPECT_EQ(bmp->pixelDataEnd, INT64_MAX);
}

TEST(BmpHeader, TheLowestHeightGivesItsTrueRowCount) {
    const auto head = BmpHead(54, 16, INT32_MIN, 32, 0);
    const auto bmp = ReadBmpHeader(head.data(), head.size());
    ASSERT_TRUE(bmp);
    EXPECT_EQ(bmp->width, 16);
    EXPECT_EQ(bmp->height, std::int64_t{1} << 31);
}

// A file cut inside its information header still tells its size, and where the header should end.
TEST(BmpHeader, HeaderCutShortGivesSizeAndItsEnd) {
    const auto head = BmpHead(54, 10370, 10370, 32, 0);
    const auto bmp = ReadBmpHeader(head.data(), 29);
    ASSERT_TRUE(bmp);
    EXPECT_EQ(bmp->width, 10370);
    EXPECT_EQ(bmp->height, 10370);
    EXPECT_EQ(bmp->headerEnd, 54);
    EXPECT_EQ(bmp->pixelDataEnd, 0);
    EXPECT_FALSE(ReadBmpHeader(head.data(), 25));
}

} // namespace
} // namespace quilvane
