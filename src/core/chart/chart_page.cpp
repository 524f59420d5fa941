#include "chart/chart_page.hpp"

#include <algorithm>
#include <cmath>

namespace quilvane {

namespace {
constexpr double kTitleHeightMm = 8.0;
constexpr double kTitleGapMm = 4.0;
constexpr double kKeyGapMm = 6.0;
constexpr double kKeyRowMm = 7.0;
constexpr double kKeyEntryWidthMm = 45.0;
constexpr double kSwatchMm = 5.0;
// A bar is as wide as the gap it covers plus a sliver on each side, and never thinner than a hairline.
constexpr double kMinBarMm = 0.35;

int KeyColumns(double printableWidth) {
    return std::max(1, static_cast<int>(std::floor(printableWidth / kKeyEntryWidthMm)));
}

int KeyRows(const ColourCounts& counts, double printableWidth) {
    const int n = static_cast<int>(counts.used.size());
    const int columns = KeyColumns(printableWidth);
    return (n + columns - 1) / columns;
}

// Height of everything but the grid: title, gaps and key.
double FixedHeight(const ColourCounts& counts, double printableWidth) {
    return kTitleHeightMm + kTitleGapMm + kKeyGapMm + KeyRows(counts, printableWidth) * kKeyRowMm;
}
} // namespace

ColourCounts CountColours(const ColourGrid& design, const std::array<bool, kColoursPerPalette>& enabled) {
    std::array<int, kColoursPerPalette> cells{};
    for (std::uint8_t colour : design.Cells()) {
        if (colour >= 1 && colour <= kColoursPerPalette && enabled[colour - 1]) {
            ++cells[colour - 1];
        }
    }
    ColourCounts out;
    for (int k = 1; k <= kColoursPerPalette; ++k) {
        if (cells[k - 1] > 0) {
            out.used.push_back({k, cells[k - 1]});
            out.total += cells[k - 1];
        }
    }
    return out;
}

std::string CellCountText(int cells) {
    return std::to_string(cells) + (cells == 1 ? " cell" : " cells");
}

std::string CountLabel(const ColourCount& count) {
    return "Colour " + std::to_string(count.colour) + ": " + CellCountText(count.cells);
}

PageSize A4Page() {
    return {210.0, 297.0, "A4"};
}
PageSize LetterPage() {
    return {215.9, 279.4, "Letter"};
}

RectMm ChartPage::Cell(int row, int column) const {
    return {grid.x + (column - 1) * pitchMm, grid.y + (row - 1) * pitchMm, cellMm, cellMm};
}

ChartPage ComposeChartPage(const PageSize& page, const ChartPageOptions& options,
                           const ColourCounts& counts) {
    ChartPage out;
    const double printableWidth = page.widthMm - 2 * options.marginMm;
    const double printableHeight = page.heightMm - 2 * options.marginMm;
    const double gap = std::clamp(options.gapFraction, 0.0, 0.9) * options.pitchMm;
    out.pitchMm = options.pitchMm;
    out.cellMm = options.pitchMm - gap;
    // The grid spans 32 cells and the 31 gaps between them.
    const double gridSide = kGridSide * options.pitchMm - gap;
    out.fits = options.pitchMm > 0 && gridSide <= printableWidth &&
               gridSide + FixedHeight(counts, printableWidth) <= printableHeight;

    const double left = options.marginMm + std::max(0.0, (printableWidth - gridSide) / 2);
    out.title = {options.marginMm, options.marginMm, printableWidth, kTitleHeightMm};
    out.grid = {left, out.title.bottom() + kTitleGapMm, gridSide, gridSide};

    const double barWidth = std::max(gap + 2 * std::min(gap, 0.25), kMinBarMm);
    const double middle = 16 * options.pitchMm - gap / 2; // centre of the gap after cell 16
    out.uprightBar = {out.grid.x + middle - barWidth / 2, out.grid.y, barWidth, gridSide};
    out.acrossBar = {out.grid.x, out.grid.y + middle - barWidth / 2, gridSide, barWidth};

    const int columns = KeyColumns(printableWidth);
    const double keyTop = out.grid.bottom() + kKeyGapMm;
    out.keyArea = {options.marginMm, keyTop, printableWidth, KeyRows(counts, printableWidth) * kKeyRowMm};
    for (std::size_t i = 0; i < counts.used.size(); ++i) {
        const int row = static_cast<int>(i) / columns;
        const int column = static_cast<int>(i) % columns;
        const double x = options.marginMm + column * kKeyEntryWidthMm;
        const double y = keyTop + row * kKeyRowMm;
        out.key.push_back({counts.used[i],
                           {x, y + (kKeyRowMm - kSwatchMm) / 2, kSwatchMm, kSwatchMm},
                           {x + kSwatchMm + 2, y, kKeyEntryWidthMm - kSwatchMm - 3, kKeyRowMm}});
    }
    return out;
}

std::optional<double> LargestFittingPitch(const PageSize& page, const ChartPageOptions& options,
                                          const ColourCounts& counts) {
    // Fitting only gets easier as the pitch shrinks, so walk down in tenths from the widest bound.
    const double printableWidth = page.widthMm - 2 * options.marginMm;
    const double bound = printableWidth / (kGridSide - std::clamp(options.gapFraction, 0.0, 0.9));
    for (int tenths = static_cast<int>(std::floor(bound * 10)); tenths >= 1; --tenths) {
        ChartPageOptions trial = options;
        trial.pitchMm = tenths / 10.0;
        if (ComposeChartPage(page, trial, counts).fits) {
            return trial.pitchMm;
        }
    }
    return std::nullopt;
}

} // namespace quilvane
