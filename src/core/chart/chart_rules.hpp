#pragma once

#include <optional>
#include <string>

#include "chart/chart_marks.hpp"
#include "chart/chart_page.hpp"
#include "chart/chart_sheets.hpp"
#include "colour/color.hpp"

namespace quilvane {

inline constexpr int kSmallestDpi = 36;
inline constexpr int kLargestDpi = 1200;
inline constexpr int kDefaultDpi = 300;

// The choices of the chart options, kept for the run.
struct ChartExportSettings {
    double pitchMm = kDefaultPitchMm;
    PageSize page = A4Page(); // for files; a printed chart takes the printer's paper
    int dpi = kDefaultDpi;    // for PNG
    SheetOrientation orientation = SheetOrientation::Auto;
    bool mirrored = false; // columns flipped, for working from the back
    BoardSize board;       // none unless chosen
    int overlap = 0;       // rows and columns a sheet repeats from its neighbour, 0..kLargestOverlap
    ChartMarks marks = ChartMarks::Numbers;
};
// How the sheets are laid out for these choices.
ChartSheetOptions SheetOptions(const ChartExportSettings& settings);

// The cell pitches a chart may be drawn at, in the chart options and on the command line alike:
// the span of real pegboards.
inline constexpr double kSmallestPitchMm = 1.0;
inline constexpr double kLargestPitchMm = 50.0;
// Both ends included; NaN is never allowed.
constexpr bool IsAllowedPitch(double mm) {
    return mm >= kSmallestPitchMm && mm <= kLargestPitchMm;
}

// A typed pitch: millimetres, with or without "mm", or why it is not one.
struct PitchReading {
    std::optional<double> mm;
    std::string problem; // set when mm is empty
};
PitchReading ReadPitch(const std::string& text);

// A length for the user: at most two decimals, no trailing zeros ("5", "2.6").
std::string FormatMm(double mm);

// "Palette 7/16".
std::string PaletteTitle(int palette);

// Black or white, whichever stands out more against `background`, so a number printed on a cell or
// a swatch stays legible.
Color LegibleInk(Color background);

} // namespace quilvane
