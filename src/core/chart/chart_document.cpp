#include "chart/chart_document.hpp"

#include <algorithm>
#include <utility>

#include "chart/chart_rules.hpp"
#include "chart/chart_sheets.hpp"

namespace quilvane {

namespace {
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
    for (std::size_t i = 0; i < document.cellColours.size(); ++i) {
        const std::uint8_t colour = design.Cells()[i];
        document.cellColours[i] =
            colour >= 1 && colour <= kColoursPerPalette && checked[colour - 1] ? colour : 0;
    }
    return document;
}

ChartDocument MakeOwnChartDocument(const ColourGrid& design, const OwnPalette& own, bool printerFriendly,
                                   bool numbers, const std::array<bool, kColoursPerPalette>& checked) {
    // Palette 1 of a table of its own holds the colours, so the chart is laid out as for a built-in
    // palette; the numbers past the set's colours are never used.
    ChartDocument document =
        MakeChartDocument(design, 1, OwnPaletteTable(own), printerFriendly, numbers, checked);
    document.paletteName = own.setName;
    document.colourNames = OwnPaletteNames(own);
    document.layout.colourCount = std::clamp(static_cast<int>(own.colours.size()), 1, kColoursPerPalette);
    return document;
}

void MirrorChartDocument(ChartDocument& document) {
    for (int r = 1; r <= kGridSide; ++r) {
        for (int c = 1; c <= kGridSide / 2; ++c) {
            LabelLook& left = document.layout.cells[CellIndex(r, c)];
            LabelLook& right = document.layout.cells[CellIndex(r, kGridSide + 1 - c)];
            // Each keeps its place on the board; what it shows changes sides.
            std::swap(left, right);
            std::swap(left.rect, right.rect);
            std::swap(document.cellColours[CellIndex(r, c)],
                      document.cellColours[CellIndex(r, kGridSide + 1 - c)]);
        }
    }
    document.mirrored = !document.mirrored;
}

ChartDocument DrawnChart(const ChartDocument& document, bool mirrored, ChartMarks marks) {
    ChartDocument drawn = document;
    if (mirrored) {
        MirrorChartDocument(drawn);
    }
    drawn.marks = marks;
    return drawn;
}

std::string ChartDocumentTitle(const ChartDocument& document, double pitchMm) {
    const std::string title = ChartTitleText(document.name, ChartPaletteTitle(document), pitchMm);
    return document.mirrored ? title + " \u00b7 mirrored" : title;
}

bool HasColourNames(const ChartDocument& document) {
    return std::any_of(document.colourNames.begin(), document.colourNames.end(),
                       [](const std::string& name) { return !name.empty(); });
}

std::string ChartPaletteTitle(const ChartDocument& document) {
    return document.paletteName.empty() ? PaletteTitle(document.palette) : document.paletteName;
}

double SheetCaptionPoints(double pitchMm) {
    // A digit is about 0.64 of the font's size wide, so two take 1.28 of it: 0.6 of the pitch leaves
    // them a quarter of the cell clear.
    constexpr double kPointsPerMm = 72.0 / kMmPerInch;
    return 0.6 * pitchMm * kPointsPerMm;
}

} // namespace quilvane
