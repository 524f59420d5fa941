/*
 * Holds the small rules the chart options share: reading a typed pitch, writing lengths and
 * palette titles, and choosing an ink for a background. ReadPitch returns either a value or a
 * finished, translated message that quotes the allowed range through FormatMm.
 */
#include "chart/chart_rules.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "text/translated.hpp"

namespace quilvane {

namespace {
std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The share of light a channel gives, on the sRGB curve.
double Linear(int channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
} // namespace

ChartSheetOptions SheetOptions(const ChartExportSettings& settings) {
    ChartSheetOptions options;
    options.pitchMm = settings.pitchMm;
    options.orientation = settings.orientation;
    options.board = settings.board;
    options.overlap = settings.overlap;
    return options;
}

PitchReading ReadPitch(const std::string& text) {
    std::string number = Trimmed(text);
    if (number.size() >= 2) {
        const std::string unit = number.substr(number.size() - 2);
        // Trimming again after the unit is cut lets "5 mm" and "5MM" both come down to "5".
        if ((unit[0] == 'm' || unit[0] == 'M') && (unit[1] == 'm' || unit[1] == 'M')) {
            number = Trimmed(number.substr(0, number.size() - 2));
        }
    }
    const std::string range = WithArgs(Translated("quilvane::ChartTexts", "from %1 to %2 mm"),
                                       {FormatMm(kSmallestPitchMm), FormatMm(kLargestPitchMm)});
    // Read the same whatever the locale says a decimal point is.
    double value = 0;
    const char* end = number.data() + number.size();
    const auto read = std::from_chars(number.data(), end, value);
    // Text left over after the number counts as a failure, so "5x" is refused although from_chars
    // reads the 5.
    if (number.empty() || read.ec != std::errc() || read.ptr != end || !std::isfinite(value)) {
        return {std::nullopt,
                WithArgs(Translated("quilvane::ChartTexts",
                                    "Type the pitch as a number of millimetres %1, such as 5 or 2.6."),
                         {range})};
    }
    if (!IsAllowedPitch(value)) {
        return {std::nullopt,
                WithArgs(Translated("quilvane::ChartTexts", "The pitch must be %1; %2 mm is not."),
                         {range, FormatMm(value)})};
    }
    return {value, {}};
}

std::string FormatMm(double mm) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", mm);
    std::string out = text;
    // With a point present, "2.60" becomes "2.6", and "5.00" shrinks to "5." and then to "5".
    // Without one the zeros are part of the whole number and must stay.
    if (out.find('.') != std::string::npos) {
        while (out.back() == '0') {
            out.pop_back();
        }
        if (out.back() == '.') {
            out.pop_back();
        }
    }
    // A tiny negative length such as -0.001 rounds to "-0.00" and would otherwise show a minus
    // sign.
    return out == "-0" ? "0" : out;
}

std::string PaletteTitle(int palette) {
    return WithArgs(Translated("quilvane::ChartTexts", "Palette %1/%2"),
                    {std::to_string(palette), std::to_string(kPaletteCount)});
}

Color LegibleInk(Color background) {
    const Channels c = SplitColor(background);
    const double luminance = 0.2126 * Linear(c.red) + 0.7152 * Linear(c.green) + 0.0722 * Linear(c.blue);
    // Contrast ratios against white, (1.05) / (L + 0.05), and against black, (L + 0.05) / 0.05.
    const double withWhite = 1.05 / (luminance + 0.05);
    const double withBlack = (luminance + 0.05) / 0.05;
    // The two ratios meet at a luminance of about 0.179; darker backgrounds get white ink, and a
    // tie goes to black.
    return withWhite > withBlack ? kWhite : kBlack;
}

} // namespace quilvane
