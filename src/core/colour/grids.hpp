#pragma once

#include <array>
#include <cassert>
#include <cstdint>

#include "colour/color.hpp"
#include "colour/palettes.hpp"

namespace quilvane {

inline constexpr int kGridSide = 32;
inline constexpr int kGridCells = kGridSide * kGridSide;

// Where cell (row, column) of a grid stands in row order. Precondition: 1 <= row, column <= 32.
constexpr std::size_t CellIndex(int row, int column) {
    return static_cast<std::size_t>(kGridSide) * static_cast<std::size_t>(row - 1) +
           static_cast<std::size_t>(column - 1);
}
// Where pixel (x, y) of a 32 x 32 picture stands in row order. Precondition: 0 <= x, y < 32.
constexpr std::size_t PixelIndex(int x, int y) {
    return CellIndex(y + 1, x + 1);
}

// 32 x 32 colour numbers (1..15) by (row 1..32, column 1..32); a design or one palette's result.
class ColourGrid {
public:
    // Precondition: 1 <= row, column <= 32.
    [[nodiscard]] int operator()(int row, int column) const { return cells_[Index(row, column)]; }
    // Precondition: 1 <= colour <= 15.
    void Set(int row, int column, int colour) {
        assert(colour >= 1 && colour <= kColoursPerPalette);
        cells_[Index(row, column)] = static_cast<std::uint8_t>(colour);
    }
    // Cells in row order: cell (r, c) at 32 * (r - 1) + (c - 1).
    [[nodiscard]] const std::array<std::uint8_t, kGridCells>& Cells() const { return cells_; }

    friend bool operator==(const ColourGrid&, const ColourGrid&) = default;

private:
    static int Index(int row, int column) {
        assert(row >= 1 && row <= kGridSide && column >= 1 && column <= kGridSide);
        return kGridSide * (row - 1) + (column - 1);
    }
    std::array<std::uint8_t, kGridCells> cells_{};
};

// The 32 x 32 reduced picture, pixels by (x 0..31, y 0..31).
class SourceImage {
public:
    [[nodiscard]] Color Pixel(int x, int y) const { return pixels_[Index(x, y)]; }
    void SetPixel(int x, int y, Color c) { pixels_[Index(x, y)] = c; }
    // Pixels in row order: (x, y) at 32 * y + x.
    [[nodiscard]] const std::array<Color, kGridCells>& Pixels() const { return pixels_; }

    friend bool operator==(const SourceImage&, const SourceImage&) = default;

private:
    static int Index(int x, int y) {
        assert(x >= 0 && x < kGridSide && y >= 0 && y < kGridSide);
        return kGridSide * y + x;
    }
    std::array<Color, kGridCells> pixels_{};
};

// A design drawn in its palette's colours: pixel (x, y) is cell (y + 1, x + 1), in row order.
// Precondition: palette 1..16, every cell 1..15.
inline std::array<Color, kGridCells> DesignPixels(const ColourGrid& design, const PaletteTable& palettes,
                                                  int palette) {
    std::array<Color, kGridCells> pixels{};
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        pixels[i] = palettes(design.Cells()[i], palette);
    }
    return pixels;
}

} // namespace quilvane
