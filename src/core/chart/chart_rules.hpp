#pragma once

#include <optional>
#include <string>

#include "chart/chart_page.hpp"

namespace quilvane {

// The choices of the export options, kept for the run.
struct ChartExportSettings {
    double pitchMm = 5.0;
    PageSize page = A4Page();
    int dpi = 300; // for PNG
};
inline constexpr int kSmallestDpi = 36;
inline constexpr int kLargestDpi = 1200;
// The cell pitches a chart may be drawn at, in the export options and on the command line alike:
// the span of real pegboards.
inline constexpr double kSmallestPitchMm = 1.0;
inline constexpr double kLargestPitchMm = 50.0;
// Both ends included; NaN is never allowed.
constexpr bool IsAllowedPitch(double mm) {
    return mm >= kSmallestPitchMm && mm <= kLargestPitchMm;
}

// A length for the user: at most two decimals, no trailing zeros ("5", "2.6").
std::string FormatMm(double mm);

// "The chart at 8 mm does not fit on an A4 page; the largest pitch that fits is 5.9 mm." or, when no
// pitch fits, "... does not fit on an A4 page at any pitch."
std::string DoesNotFitText(double pitchMm, const std::string& pageName, std::optional<double> largestMm);

// "Palette 7/16".
std::string PaletteTitle(int palette);
// "5 mm pitch, 1024 cells".
std::string PitchNote(double pitchMm, const ColourCounts& counts);

// One line per used colour ("Colour 3: 64 cells"), then "Total: 1024 cells", and the switched-off
// cells when there are any.
std::string ColoursUsedText(const ColourCounts& counts);

} // namespace quilvane
