/*
 * Colour arithmetic done channel by channel: distances, blending over a background and shifting.
 * The functions split their colours with SplitColor, compute on plain integers or doubles, and
 * those that give a colour back pack it again with RGB. No range is checked here, so callers must
 * pass valid channels.
 */
#include "colour/color.hpp"

#include <cmath>

namespace quilvane {

namespace {
constexpr int FloorDiv(int a, int b) {
    const int q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}
constexpr int Mod(int a, int m) {
    const int r = a % m;
    return r < 0 ? r + m : r;
}
} // namespace

Channels SplitColor(Color c) {
    int rest = c.value();
    // Floor division keeps green and red in 0..255 even for a negative packed value: -1 splits
    // into blue -1, green 255, red 255.
    const int blue = FloorDiv(rest, 65536);
    rest -= 65536 * blue;
    const int green = FloorDiv(rest, 256);
    rest -= 256 * green;
    return {rest, green, blue};
}

int SquaredColorDistance(Color a, Color b) {
    const Channels x = SplitColor(a);
    const Channels y = SplitColor(b);
    const int dr = x.red - y.red;
    const int dg = x.green - y.green;
    const int db = x.blue - y.blue;
    return dr * dr + dg * dg + db * db;
}

double ColorDistance(Color a, Color b) {
    const Channels x = SplitColor(a);
    const Channels y = SplitColor(b);
    const double dr = x.red - y.red;
    const double dg = x.green - y.green;
    const double db = x.blue - y.blue;
    return std::sqrt(dr * dr + dg * dg + db * db);
}

Color OverBackground(Channels colour, int alpha, Color background) {
    const Channels under = SplitColor(background);
    // (x + 127) / 255 rounds x / 255 to the nearest: a half never occurs.
    auto blend = [alpha](int over, int below) { return (over * alpha + below * (255 - alpha) + 127) / 255; };
    return RGB(blend(colour.red, under.red), blend(colour.green, under.green),
               blend(colour.blue, under.blue));
}

Color ShiftColor(Color c, int amount) {
    const Channels ch = SplitColor(c);
    // Mod wraps both ways, so the packed channels stay in 0..255: 250 + 10 gives 4, and 5 - 10
    // gives 251.
    return RGB(Mod(ch.red + amount, 256), Mod(ch.green + amount, 256), Mod(ch.blue + amount, 256));
}

} // namespace quilvane
