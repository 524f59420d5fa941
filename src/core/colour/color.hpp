#pragma once

#include <cstdint>

namespace quilvane {

// A 24-bit RGB colour packed as red + 256 * green + 65536 * blue (0x00BBGGRR), the packing that
// controls and drawing surfaces take and give back. Explicit so that a plain integer never slips in.
class Color {
public:
    constexpr Color() = default;
    constexpr explicit Color(std::int32_t packed) : value_(packed) {}
    Color(double) = delete;
    Color(float) = delete;
    Color(bool) = delete;

    [[nodiscard]] constexpr std::int32_t value() const { return value_; }
    friend constexpr bool operator==(Color, Color) = default;

private:
    std::int32_t value_ = 0;
};

struct Channels {
    int red = 0;
    int green = 0;
    int blue = 0;
    friend constexpr bool operator==(const Channels&, const Channels&) = default;
};

// Packs channels; only 0..255 gives a valid colour, but out-of-range values pack arithmetically.
constexpr Color RGB(int red, int green, int blue) {
    return Color(red + 256 * green + 65536 * blue);
}

// Splits by floor divisions on the packed value (blue first), as distance and shift do.
Channels SplitColor(Color c);

// A colour of opacity `alpha` (0 transparent .. 255 opaque) drawn over an opaque background, each
// channel rounded to the nearest. Preconditions: channels and alpha 0..255, background a colour.
Color OverBackground(Channels colour, int alpha, Color background);

// Euclidean distance of two colours in RGB space, in double precision.
double ColorDistance(Color a, Color b);

// Squared distance in integers: ordering by it is the same as ordering by ColorDistance.
int SquaredColorDistance(Color a, Color b);

// Each channel plus amount, modulo 256.
Color ShiftColor(Color c, int amount);

inline constexpr Color kWhite = RGB(255, 255, 255);
inline constexpr Color kBlack = RGB(0, 0, 0);
inline constexpr Color kRed = RGB(255, 0, 0);
inline constexpr Color kBlue = RGB(0, 0, 255);

} // namespace quilvane
