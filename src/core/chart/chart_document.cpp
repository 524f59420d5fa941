#include "chart/chart_document.hpp"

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
    ChartDocument document;
    document.layout = LayOutTemplate(input);
    document.palette = palette;
    document.counts = CountColours(design, checked);
    return document;
}

double PageFontPoints(float fontSize, float cellSidePx, double cellMm) {
    if (!(cellSidePx > 0) || !std::isfinite(cellSidePx)) {
        return fontSize;
    }
    const double viewSideMm = cellSidePx * kMmPerInch / kViewPixelsPerInch;
    return fontSize * cellMm / viewSideMm;
}

} // namespace quilvane
