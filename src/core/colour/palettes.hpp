#pragma once

#include <array>
#include <cassert>

#include "colour/color.hpp"

namespace quilvane {

inline constexpr int kColoursPerPalette = 15;
inline constexpr int kPaletteCount = 16;

// The palette table: Color by (colour number 1..15, palette number 1..16), both counted from 1.
// A palette may hold the same colour twice; nothing removes duplicates.
class PaletteTable {
public:
    // Precondition: 1 <= colour <= 15, 1 <= palette <= 16.
    [[nodiscard]] Color operator()(int colour, int palette) const { return cells_[Index(colour, palette)]; }
    void Set(int colour, int palette, Color value) { cells_[Index(colour, palette)] = value; }

    // The 15 colours of one palette, colour 1 first.
    [[nodiscard]] std::array<Color, kColoursPerPalette> Palette(int palette) const;

    friend bool operator==(const PaletteTable&, const PaletteTable&) = default;

private:
    static int Index(int colour, int palette) {
        assert(colour >= 1 && colour <= kColoursPerPalette);
        assert(palette >= 1 && palette <= kPaletteCount);
        return (palette - 1) * kColoursPerPalette + (colour - 1);
    }
    std::array<Color, static_cast<std::size_t>(kColoursPerPalette) * kPaletteCount> cells_{};
};

// Assigns all 240 built-in values, palette 1 colours 1 to 15, then palette 2, and so on.
void FillBuiltInPalettes(PaletteTable& table);

} // namespace quilvane
