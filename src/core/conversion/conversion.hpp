#pragma once

#include <array>
#include <functional>
#include <span>
#include <string>

#include "colour/colour_difference.hpp"
#include "colour/grids.hpp"
#include "colour/palettes.hpp"
#include "colour/random_source.hpp"

namespace quilvane {

// Colour numbers by (row, column, palette), all counted from 1.
class Results {
public:
    [[nodiscard]] int operator()(int row, int column, int palette) const {
        return Palette(palette)(row, column);
    }
    [[nodiscard]] const ColourGrid& Palette(int palette) const { return grids_[palette - 1]; }
    ColourGrid& Palette(int palette) { return grids_[palette - 1]; }
    friend bool operator==(const Results&, const Results&) = default;

private:
    std::array<ColourGrid, kPaletteCount> grids_{};
};

using PaletteErrors = std::array<double, kPaletteCount>; // index palette - 1

// What one conversion gives: every palette's colour numbers and its error.
struct Conversion {
    Results results;
    PaletteErrors PaletteError{};
};

// Called as soon as palette p (1..16) is finished, so a window can draw and repaint its preview.
using PaletteDone = std::function<void(int palette, const ColourGrid& result)>;

// Closest colour: each pixel takes the nearest palette colour (lowest number on ties); the error is the
// root of the summed squared distances. Finds the nearest on squared integer distances and takes one
// root per pixel, which gives bit for bit what a root per distance gives.
Conversion ConvertClosest(const SourceImage& source, const PaletteTable& palettes,
                          const PaletteDone& done = {});

// Speckly: each pixel takes the nearest colour with probability s^5 / (b^5 + s^5), else the second
// nearest; one draw per pixel, palette by palette, row by row.
Conversion ConvertSpeckly(const SourceImage& source, const PaletteTable& palettes, RandomSource& random,
                          const PaletteDone& done = {});

// Error diffusion (Floyd-Steinberg): rows top to bottom in serpentine order (left to right, then
// right to left), each pixel plus the error carried to it, clamped to 0..255 per channel, takes the
// nearest palette colour (lowest number on ties); what it misses by in each channel goes 7/16 to the
// next pixel along the row, 3/16, 5/16 and 1/16 to the three below (behind, under, ahead). No
// random draws, so the same picture always gives the same result. The error is counted as for
// closest colour: the root of the summed squared distances of each source pixel to the colour it got.
Conversion ConvertDiffusion(const SourceImage& source, const PaletteTable& palettes,
                            const PaletteDone& done = {});

// A conversion with one palette of the user's own, of 1 to 15 colours: colour number k is
// colours[k - 1]. The same rules as for a built-in palette; with a single colour, speckly still draws
// once per pixel and keeps that colour. A perceptual distance matches each pixel by OKLab instead of
// RGB (see ConvertClosestByCost); the error is the RGB one either way.
struct SingleConversion {
    ColourGrid result;
    double error = 0;
};
SingleConversion ConvertClosestWith(const SourceImage& source, std::span<const Color> colours,
                                    MatchDistance distance = MatchDistance::Rgb);
SingleConversion ConvertSpecklyWith(const SourceImage& source, std::span<const Color> colours,
                                    RandomSource& random, MatchDistance distance = MatchDistance::Rgb);
SingleConversion ConvertDiffusionWith(const SourceImage& source, std::span<const Color> colours);

// The speckly draw between a pixel's two nearest colours, `best` and `second` away: the nearer is
// kept unless `u` (uniform in [0, 1)) falls in the share best^5 / (best^5 + second^5).
bool SpecklyKeepsNearer(double best, double second, double u);

struct Ranking {
    int first = 1;
    int second = 2;
    friend bool operator==(const Ranking&, const Ranking&) = default;
};

// The two palettes with the smallest errors; strict comparisons, so lower numbers keep ties.
Ranking RankPalettes(const PaletteErrors& errors);

// "I think the most accurate palette would be N or M."
std::string RankingCaption(const Ranking& ranking);

} // namespace quilvane
