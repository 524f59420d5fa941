/*
 * Builds test pictures from formulas and two colour sets from lists of tones, with the same result
 * on every run. VariedPictures hands a small colour function to Drawn, which walks the grid, moves
 * the noise state on once for each pixel and stores the colour returned. The functions mix their
 * channels through Clamped on a 0..255 scale or through FromHsv, and roughen them with Grain.
 * BeadLikeSet and ThreadLikeSet collect colours in a vector and wrap it with NamedSet. Seeds are
 * fixed in the code, so changing one, or the order in which pixels are visited, changes the
 * pictures and makes earlier results hard to compare.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "bench_colour_sets.hpp"
#include "colour/color.hpp"
#include "colour/grids.hpp"

// Varied 32 x 32 pictures and colour sets shaped like a crafter's, made in code, for comparing how
// colours are matched.
namespace quilvane::bench {

// Hue 0..360, saturation and value 0..1.
inline Color FromHsv(double hue, double saturation, double value) {
    // The double fmod folds a hue of any size or sign into one turn, since callers pass values
    // outside it: -30 becomes 330 and then 5.5, and 380 becomes 20. h is then the sixth of the
    // wheel, 0 up to but not including 6.
    const double h = std::fmod(std::fmod(hue, 360.0) + 360.0, 360.0) / 60.0;
    const double c = value * saturation;
    // c is the spread between the strongest and weakest channel, and x the middle channel, which
    // rises and falls between 0 and c. Hue 30 at full saturation and value has h = 0.5, c = 1 and
    // x = 0.5, which gives RGB 255, 128, 0.
    const double x = c * (1.0 - std::abs(std::fmod(h, 2.0) - 1.0));
    double r = 0, g = 0, b = 0;
    switch (static_cast<int>(h)) {
    case 0:
        r = c, g = x;
        break;
    case 1:
        r = x, g = c;
        break;
    case 2:
        g = c, b = x;
        break;
    case 3:
        g = x, b = c;
        break;
    case 4:
        r = x, b = c;
        break;
    default:
        r = c, b = x;
        break;
    }
    // Adding m to all three channels lifts the strongest to value. For hue 0, saturation 0.25 and
    // value 1, c is 0.25 and m is 0.75, so the result is 255, 191, 191.
    const double m = value - c;
    auto channel = [m](double v) {
        return std::clamp(static_cast<int>(std::lround((v + m) * 255.0)), 0, 255);
    };
    return RGB(channel(r), channel(g), channel(b));
}

// Takes channels on a 0..255 scale, not 0..1, and rounds before it clamps. The formulas below may
// overshoot: the red of the deep sea, 10 + 10 * wave plus grain, can fall below 0 and is then held
// at 0.
inline Color Clamped(double r, double g, double b) {
    auto channel = [](double v) { return std::clamp(static_cast<int>(std::lround(v)), 0, 255); };
    return RGB(channel(r), channel(g), channel(b));
}

struct NamedPicture {
    std::string name;
    SourceImage image;
};

// The state moves on before each call, row by row, so a pixel's noise depends only on the seed and
// its place. colourAt gets the state by reference: a function that changed it would shift the
// noise of all later pixels. The ones below only read it.
inline SourceImage Drawn(const std::function<Color(int x, int y, unsigned& noise)>& colourAt, unsigned seed) {
    SourceImage image;
    for (int y = 0; y < kGridSide; ++y) {
        for (int x = 0; x < kGridSide; ++x) {
            seed = NextSeed(seed);
            image.SetPixel(x, y, colourAt(x, y, seed));
        }
    }
    return image;
}

// A signed grain of -amount..amount from the noise state.
inline double Grain(unsigned noise, double amount) {
    // The top 12 bits give 0..4095, mapped so that 0 is -amount and 4095 is +amount. The same
    // noise always gives the same fraction, so several calls within one pixel move its channels up
    // or down together and change brightness more than hue.
    return ((noise >> 20) / 4095.0 * 2.0 - 1.0) * amount;
}

// Twenty-two pictures: smooth photos, landscapes, faces, flat artwork, greys, darks and pastels.
inline std::vector<NamedPicture> VariedPictures() {
    std::vector<NamedPicture> out;
    out.push_back({"waves 1", Photo(1)});
    out.push_back({"waves 2", Photo(2)});
    out.push_back({"waves 3", Photo(3)});
    out.push_back({"sky over sea", Drawn(
                                       [](int x, int y, unsigned& n) {
                                           // Sky fills rows 0 to 13, running from 90, 150, 235 at
                                           // the top to 142, 189, 222 before grain, which touches
                                           // blue alone.
                                           if (y < 14) {
                                               return Clamped(90 + 4 * y, 150 + 3 * y, 235 - y + Grain(n, 4));
                                           }
                                           // 2 * x % 9 means (2 * x) % 9, a ripple of 0 to 8
                                           // across the columns: x = 4 adds 8 and x = 5 adds 1.
                                           return Clamped(20 + Grain(n, 8), 70 + 2 * x % 9 + Grain(n, 10),
                                                          120 - 2 * (y - 14) + Grain(n, 10));
                                       },
                                       5)});
    out.push_back({"sunset", Drawn(
                                 [](int x, int y, unsigned& n) {
                                     const double t = y / 31.0;
                                     // A round glow about the point 20, 18: 1 at its centre and
                                     // about 0.61 three pixels away. At the centre it lifts green
                                     // from about 86 to 186.
                                     const double sun =
                                         std::exp(-((x - 20) * (x - 20) + (y - 18) * (y - 18)) / 18.0);
                                     return Clamped(250 - 120 * t + 5 * sun + Grain(n, 5),
                                                    150 - 110 * t + 100 * sun + Grain(n, 5),
                                                    60 + 90 * t + 40 * sun + Grain(n, 5));
                                 },
                                 6)});
    out.push_back({"face", Drawn(
                               [](int x, int y, unsigned& n) {
                                   const double dx = (x - 15.5) / 11.0;
                                   const double dy = (y - 15.0) / 14.0;
                                   // r is the squared distance in units of the oval's half-axes,
                                   // 11 across and 14 down, so r > 1 is background. The tests
                                   // below run in order, and the first that fits wins.
                                   const double r = dx * dx + dy * dy;
                                   if (r > 1.0) {
                                       return Clamped(60 + Grain(n, 6), 80 + Grain(n, 6), 110 + Grain(n, 6));
                                   }
                                   // Darkens towards the rim and towards the right: 1 at the
                                   // centre, 0.75 at the left edge and 0.55 at the right edge.
                                   const double shade = 1.0 - 0.35 * r - 0.1 * dx;
                                   if (y < 8) {
                                       return Clamped(90 * shade, 60 * shade, 35 * shade); // hair
                                   }
                                   // Two eyes of 2 x 2 pixels. Columns 11 and 20, and 12 and 19,
                                   // mirror each other about the centre line at 15.5, as do the
                                   // mouth's columns 13 to 18.
                                   if ((y == 13 || y == 14) && (x == 11 || x == 12 || x == 19 || x == 20)) {
                                       return Clamped(50, 35, 30);
                                   }
                                   if (y == 22 && x > 12 && x < 19) {
                                       return Clamped(170, 70, 80);
                                   }
                                   return Clamped(235 * shade + Grain(n, 3), 185 * shade + Grain(n, 3),
                                                  155 * shade + Grain(n, 3));
                               },
                               7)});
    out.push_back(
        {"dark skin portrait", Drawn(
                                   [](int x, int y, unsigned& n) {
                                       const double dx = (x - 16.0) / 12.0;
                                       const double dy = (y - 16.0) / 15.0;
                                       const double r = dx * dx + dy * dy;
                                       if (r > 1.0) {
                                           return Clamped(200 + Grain(n, 4), 190 + Grain(n, 4), 170);
                                       }
                                       // Here the light comes from below: the shade is 1 at the
                                       // centre, 0.45 at the top of the oval and 0.75 at the
                                       // bottom.
                                       const double shade = 1.0 - 0.4 * r + 0.15 * dy;
                                       return Clamped(120 * shade + Grain(n, 4), 78 * shade + Grain(n, 4),
                                                      55 * shade + Grain(n, 4));
                                   },
                                   8)});
    out.push_back({"foliage", Drawn(
                                  [](int x, int y, unsigned& n) {
                                      // The inner sine shifts each row's phase by up to 2 radians,
                                      // which bends straight stripes into wavy ones.
                                      const double leaf = std::sin(x * 0.9 + std::sin(y * 0.7) * 2.0);
                                      return Clamped(40 + 30 * leaf + Grain(n, 15),
                                                     110 + 50 * leaf + Grain(n, 20),
                                                     30 + 15 * leaf + Grain(n, 10));
                                  },
                                  9)});
    out.push_back({"wood", Drawn(
                               [](int x, int y, unsigned& n) {
                                   // The rings centre on the point 40, 0, right of the picture,
                                   // and y counts only 0.3, so they show as long, steep curves.
                                   // One ring is about 4.8 pixels wide, 2 pi / 1.3.
                                   const double ring = std::sin(std::hypot(x - 40.0, y * 0.3) * 1.3);
                                   return Clamped(150 + 40 * ring + Grain(n, 6), 95 + 28 * ring + Grain(n, 6),
                                                  50 + 15 * ring + Grain(n, 6));
                               },
                               10)});
    out.push_back({"desert", Drawn(
                                 [](int x, int y, unsigned& n) {
                                     // The sky has no grain, so each of its ten rows is one flat
                                     // colour, from 170, 200, 240 to 215, 227, 240.
                                     if (y < 10) {
                                         return Clamped(170 + y * 5, 200 + y * 3, 240);
                                     }
                                     const double dune = std::sin(x * 0.3 + y * 0.5);
                                     return Clamped(220 + 20 * dune + Grain(n, 5),
                                                    180 + 20 * dune + Grain(n, 5),
                                                    120 + 15 * dune + Grain(n, 5));
                                 },
                                 11)});
    out.push_back({"deep sea", Drawn(
                                   [](int x, int y, unsigned& n) {
                                       const double wave = std::sin(x * 0.4 - y * 0.2);
                                       return Clamped(10 + 10 * wave + Grain(n, 6),
                                                      60 + 30 * wave + 2 * y + Grain(n, 8),
                                                      110 + 30 * wave - y + Grain(n, 8));
                                   },
                                   12)});
    out.push_back({"flowers", Drawn(
                                  [](int x, int y, unsigned& n) {
                                      // Integer division finds the 8 x 8 cell. The 0.5 added below
                                      // puts the flower's centre between the cell's fourth and
                                      // fifth pixels, so it comes out symmetric.
                                      const int cx = (x / 8) * 8 + 4;
                                      const int cy = (y / 8) * 8 + 4;
                                      const double d = std::hypot(x - cx + 0.5, y - cy + 0.5);
                                      if (d < 2.0) {
                                          return Clamped(250, 210, 40);
                                      }
                                      if (d < 3.6) {
                                          // Petals take hue 330, 355 or 380 by diagonal of cells;
                                          // FromHsv folds 380 to 20.
                                          const double hue = ((x / 8 + y / 8) % 3) * 25.0 + 330.0;
                                          return FromHsv(hue + Grain(n, 6), 0.75, 0.9);
                                      }
                                      return Clamped(50 + Grain(n, 10), 120 + Grain(n, 15), 45 + Grain(n, 8));
                                  },
                                  13)});
    out.push_back({"hue wheel", Drawn(
                                    [](int x, int y, unsigned&) {
                                        // atan2 gives -180 to 180 and FromHsv folds the negative
                                        // half. The centre 15.5 lies between pixels, so no pixel
                                        // has both arguments zero.
                                        const double angle =
                                            std::atan2(y - 15.5, x - 15.5) * 180.0 / 3.14159265;
                                        // Saturation grows with the distance from the centre; the
                                        // corners lie about 21.9 away and are held at 1.
                                        const double r = std::min(1.0, std::hypot(x - 15.5, y - 15.5) / 16.0);
                                        return FromHsv(angle, r, 1.0);
                                    },
                                    14)});
    out.push_back(
        {"grey ramp",
         Drawn([](int x, int y, unsigned&) { return Clamped(x * 8 + y / 4, x * 8 + y / 4, x * 8 + y / 4); },
               15)});
    out.push_back({"night city", Drawn(
                                     [](int x, int y, unsigned& n) {
                                         // Windows may stand in every fourth column and fifth row,
                                         // 48 places in all, and the noise lights roughly a third
                                         // of them.
                                         const bool window =
                                             (x % 4 == 1) && (y % 5 == 2) && ((n >> 12) % 3 == 0);
                                         if (window) {
                                             return Clamped(255, 210 + Grain(n, 20), 120);
                                         }
                                         return Clamped(12 + y + Grain(n, 4), 14 + y / 2 + Grain(n, 4),
                                                        35 + y + Grain(n, 5));
                                     },
                                     16)});
    out.push_back({"fog", Drawn(
                              [](int x, int y, unsigned& n) {
                                  const double hill = std::sin(x * 0.2) * 4.0 + 20.0;
                                  // The hill's edge moves between rows 16 and 24, about one full
                                  // wave across the picture; rows below it are darker.
                                  const double v = y > hill ? 180 : 215;
                                  return Clamped(v + Grain(n, 4), v + 5 + Grain(n, 4), v + 12 + Grain(n, 4));
                              },
                              17)});
    out.push_back(
        {"pastel stripes",
         Drawn([](int x, int y, unsigned&) { return FromHsv((x + y) / 4 * 45.0, 0.3, 0.97); }, 18)});
    out.push_back({"flag", Drawn(
                               [](int x, int y, unsigned&) {
                                   // The left band is tested first and so runs the full height;
                                   // the other three share the columns to its right. Without grain
                                   // the picture has exactly four colours.
                                   if (x < 11) {
                                       return RGB(0, 85, 164);
                                   }
                                   if (y < 11) {
                                       return RGB(255, 255, 255);
                                   }
                                   return y < 22 ? RGB(239, 65, 53) : RGB(255, 205, 0);
                               },
                               19)});
    out.push_back({"cartoon", Drawn(
                                  [](int x, int y, unsigned&) {
                                      const double d = std::hypot(x - 16.0, y - 14.0);
                                      if (d < 9.0) {
                                          // Distances above 8 and below 9 form the dark outline,
                                          // and the rest of the disc is yellow. The disc ends
                                          // above row 27, where the ground starts.
                                          return d > 8.0 ? RGB(20, 20, 20) : RGB(255, 200, 0);
                                      }
                                      return y > 26 ? RGB(90, 170, 60) : RGB(120, 200, 240);
                                  },
                                  20)});
    out.push_back({"autumn", Drawn(
                                 [](int x, int y, unsigned& n) {
                                     // The sine is scaled to 0..1, which keeps the hue between 10
                                     // and 45 before grain.
                                     const double hue =
                                         10.0 + 35.0 * (0.5 + 0.5 * std::sin(x * 0.5 + y * 0.3));
                                     return FromHsv(hue + Grain(n, 8), 0.8 + Grain(n, 0.1),
                                                    0.55 + 0.35 * std::cos(y * 0.2) + Grain(n, 0.05));
                                 },
                                 21)});
    out.push_back(
        {"noise", Drawn([](int, int, unsigned& n) { return Color(static_cast<std::int32_t>(n >> 8)); }, 22)});
    return out;
}

// A bead maker's range: twelve hues each in five tones, neon and pastel shades, skin tones and
// browns, and greys from white to black. 106 colours.
inline ColourSet BeadLikeSet() {
    std::vector<Color> colours;
    for (int h = 0; h < 12; ++h) {
        const double hue = h * 30.0;
        colours.push_back(FromHsv(hue, 1.0, 1.0));
        colours.push_back(FromHsv(hue, 0.85, 0.7));
        colours.push_back(FromHsv(hue, 0.8, 0.45));
        colours.push_back(FromHsv(hue, 0.45, 0.95));
        colours.push_back(FromHsv(hue, 0.25, 1.0));
        // The sixth colour of each round lies half a step on, between this hue and the next: 15,
        // 45 and so on up to 345.
        colours.push_back(FromHsv(hue + 15.0, 0.6, 0.8));
    }
    const int skin[][3] = {{255, 224, 196}, {241, 194, 160}, {224, 172, 130}, {198, 134, 94},
                           {161, 102, 70},  {120, 76, 52},   {86, 54, 38},    {60, 38, 28},
                           {190, 150, 110}, {150, 110, 80}};
    for (const auto& c : skin) {
        colours.push_back(RGB(c[0], c[1], c[2]));
    }
    const int earth[][3] = {{110, 80, 40}, {140, 120, 60}, {90, 100, 50}, {70, 90, 70},    {150, 60, 40},
                            {100, 40, 30}, {60, 70, 90},   {40, 50, 70},  {200, 190, 150}, {170, 160, 130}};
    for (const auto& c : earth) {
        colours.push_back(RGB(c[0], c[1], c[2]));
    }
    for (int g = 0; g <= 13; ++g) {
        // Steps of 20 reach 240 at g = 12; the next would be 260, so min turns the last grey into
        // pure white.
        const int v = std::min(255, g * 20);
        colours.push_back(RGB(v, v, v));
    }
    // NamedSet gives each entry the same colour name, so entries can be told apart only by value
    // and position.
    return NamedSet(colours, "bead-like");
}

// A thread maker's range: 24 hues each in eight tones, earth shades and 16 greys. 224 colours.
inline ColourSet ThreadLikeSet() {
    std::vector<Color> colours;
    // Each pair is saturation, then value, in the order FromHsv takes them.
    const double tones[][2] = {{1.0, 0.95}, {0.9, 0.75}, {0.85, 0.55}, {0.8, 0.35},
                               {0.6, 0.9},  {0.4, 0.95}, {0.2, 0.98},  {0.5, 0.6}};
    for (int h = 0; h < 24; ++h) {
        for (const auto& t : tones) {
            colours.push_back(FromHsv(h * 15.0, t[0], t[1]));
        }
    }
    for (int e = 0; e < 16; ++e) {
        // All three parts climb together, from a dull dark brown (hue 15, saturation 0.35, value
        // 0.25) to a bright yellow (60, 0.8, 0.925).
        colours.push_back(FromHsv(15.0 + e * 3.0, 0.35 + 0.03 * e, 0.25 + 0.045 * e));
    }
    for (int g = 0; g < 16; ++g) {
        // 15 * 17 is exactly 255, so the greys run evenly from black to white with no clamp.
        const int v = g * 17;
        colours.push_back(RGB(v, v, v));
    }
    return NamedSet(colours, "thread-like");
}

} // namespace quilvane::bench
