#include "chart/chart_rules.hpp"

#include <cstdio>

namespace quilvane {

std::string FormatMm(double mm) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", mm);
    std::string out = text;
    if (out.find('.') != std::string::npos) {
        while (out.back() == '0') {
            out.pop_back();
        }
        if (out.back() == '.') {
            out.pop_back();
        }
    }
    return out == "-0" ? "0" : out;
}

std::string DoesNotFitText(double pitchMm, const std::string& pageName, std::optional<double> largestMm) {
    const bool vowel = !pageName.empty() && std::string("AEIOUaeiou").find(pageName[0]) != std::string::npos;
    std::string text = "The chart at " + FormatMm(pitchMm) + " mm does not fit on " + (vowel ? "an " : "a ") +
                       pageName + " page";
    if (largestMm) {
        return text + "; the largest pitch that fits is " + FormatMm(*largestMm) + " mm.";
    }
    return text + " at any pitch.";
}

std::string PaletteTitle(int palette) {
    return "Palette " + std::to_string(palette) + "/" + std::to_string(kPaletteCount);
}

std::string PitchNote(double pitchMm, const ColourCounts& counts) {
    return FormatMm(pitchMm) + " mm pitch, " + CellCountText(counts.total);
}

std::string ColoursUsedText(const ColourCounts& counts) {
    std::string text;
    for (const ColourCount& count : counts.used) {
        text += CountLabel(count) + "\n";
    }
    text += "Total: " + CellCountText(counts.total);
    if (const int off = kGridCells - counts.total; off > 0) {
        text += "\nSwitched off: " + CellCountText(off);
    }
    return text;
}

} // namespace quilvane
