#include "chart/chart_document.hpp"

#include <algorithm>
#include <cmath>

namespace quilvane {

namespace {
constexpr double kViewPixelsPerInch = 96.0; // 15 twips per pixel
constexpr double kMmPerInch = 25.4;
} // namespace

ChartDocument MakeChartDocument(const ColourGrid& design, int palette, const PaletteTable& palettes,
                                bool printerFriendly, bool numbers,
                                const std::array<bool, kColoursPerPalette>& checked) {
    MainWindowSettings raw;
    raw.printerFriendly = printerFriendly ? 1 : 0;
    raw.numbers = numbers ? 1 : 0;
    const TemplateLayout previous = DesignTimeLayout();
    const TemplateInput input{design, palette, palettes, ReadTemplateSettings(raw), checked, previous};
    return {LayOutTemplate(input), palette, CountColours(design, checked)};
}

double CellGapFraction(const TemplateLayout& layout) {
    const double side = layout.cells[0].rect.width;
    const double pitch = static_cast<double>(layout.cells[1].rect.left) - layout.cells[0].rect.left;
    if (!(pitch > 0) || !std::isfinite(pitch) || !std::isfinite(side)) {
        return 0;
    }
    return std::clamp((pitch - side) / pitch, 0.0, 0.9);
}

ChartPageOptions ChartPageOptionsFor(const ChartDocument& document, double pitchMm) {
    ChartPageOptions options;
    options.pitchMm = pitchMm;
    options.gapFraction = CellGapFraction(document.layout);
    return options;
}

double PageFontPoints(float fontSize, float cellSidePx, double cellMm) {
    if (!(cellSidePx > 0) || !std::isfinite(cellSidePx)) {
        return fontSize;
    }
    const double viewSideMm = cellSidePx * kMmPerInch / kViewPixelsPerInch;
    return fontSize * cellMm / viewSideMm;
}

} // namespace quilvane
