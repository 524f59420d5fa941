/*
 * Turns the settings as typed, a design and its palette into the rectangles, colours and captions
 * of the window's labels. ReadTemplateSettings parses the text, and LayOutTemplate places the
 * cells first, because the preview, the centre bars and the window size are then measured from the
 * placed rectangles. It works on a copy of the previous layout, so some looks carry over from one
 * call to the next. Positions stay fractional in the layout; CellAt rounds them to whole pixels
 * when it looks up a point.
 */
#include "chart/template_layout.hpp"

#include <algorithm>
#include <cmath>

#include "chart/chart_rules.hpp"
#include "chart/leading_number.hpp"
#include "colour/rounding.hpp"
#include "text/translated.hpp"

namespace quilvane {

namespace {
// The system's face colour that a label shows until something sets its background.
constexpr Color kLabelFace = RGB(240, 240, 240);
constexpr float kDesignTimeFontSize = 6.75f;

// Text without a leading number gives 0 and "300" gives 255. Clamping comes before the cast so
// that even an infinity ends up in range.
int Channel(const std::string& text) {
    const double value = std::clamp(LeadingNumber(text), 0.0, 255.0);
    return static_cast<int>(RoundHalfToEven(value));
}

float Number(const std::string& text) {
    return static_cast<float>(LeadingNumber(text));
}

// A coloured label numbered when numbers are asked for; a blank one keeps its text colour and size.
void ShowNumber(LabelLook& label, Color colour, const TemplateSettings& s, int number) {
    if (s.numbers) {
        label.textColor = ShiftColor(colour, 100);
        label.fontSize = s.fontSize;
        label.caption = std::to_string(number);
    } else {
        label.caption.clear();
    }
}
} // namespace

TemplateSettings ReadTemplateSettings(const MainWindowSettings& raw) {
    TemplateSettings s;
    s.side = Number(raw.cellSide);
    s.fontSize = Number(raw.cellFontSize);
    s.between = Number(raw.cellBetween);
    s.background = RGB(Channel(raw.red), Channel(raw.green), Channel(raw.blue));
    // Only exactly 1 turns the numbers on, while any value but 0 turns printer-friendly on: a 2
    // means off here and on in the next line.
    s.numbers = raw.numbers == 1;
    s.printerFriendly = raw.printerFriendly != 0;
    return s;
}

TemplateLayout DesignTimeLayout() {
    TemplateLayout layout;
    for (LabelLook& cell : layout.cells) {
        cell.border = BorderStyle::None;
        cell.fontSize = kDesignTimeFontSize;
    }
    for (LabelLook& label : layout.legend) {
        label.background = kLabelFace;
        label.border = BorderStyle::FixedSingle;
        label.fontSize = kDesignTimeFontSize;
    }
    layout.preview = {0.0f, 0.0f, kPreviewSide, kPreviewSide};
    // Twips divided by 15 per pixel: the area starts at (-256, -16) and is 2000 pixels on each
    // side.
    layout.toolTipArea = {-3840.0f / 15.0f, -240.0f / 15.0f, 30000.0f / 15.0f, 30000.0f / 15.0f};
    return layout;
}

TemplateLayout LayOutTemplate(const TemplateInput& input) {
    // Start from the window as it stands: whatever the steps below do not set stays as it was.
    TemplateLayout layout = input.previous;
    const TemplateSettings& s = input.settings;
    const int p = input.palette;
    const float side = s.side;
    // The distance from one cell's left edge to the next. Cell 1 starts one pitch in, not at 0:
    // with side 20 and spacing 2 the first cell is at (22, 22).
    const float pitch = s.side + s.between;

    // These two colours must be set before the cell loop, which may overwrite them for
    // printer-friendly cells.
    layout.windowBackground = s.background;
    layout.barColor = kRed;
    layout.printerFriendly = s.printerFriendly;
    layout.numbers = s.numbers;

    for (int r = 1; r <= kGridSide; ++r) {
        for (int c = 1; c <= kGridSide; ++c) {
            // Numbers count from 1, and number - 1 indexes the check boxes below, so a 0 in the
            // design would read out of bounds.
            const int number = input.design(r, c);
            const Color colour = input.palettes(number, p);
            const std::size_t index = CellIndex(r, c);
            // The preview shows every cell in its colour, whatever the check boxes say.
            layout.previewPixels[index] = colour;
            LabelLook& cell = layout.cells[index];
            cell.rect = {pitch * static_cast<float>(c), pitch * static_cast<float>(r), side, side};
            cell.background = colour;
            cell.tooltip = std::to_string(number);
            if (input.checked[static_cast<std::size_t>(number - 1)]) {
                if (s.printerFriendly) {
                    cell.border = BorderStyle::FixedSingle;
                    cell.background = kWhite;
                    cell.textColor = kBlack;
                    cell.fontSize = s.fontSize;
                    // Shown even when s.numbers is off, since on a white cell the number is what
                    // tells the colours apart.
                    cell.caption = cell.tooltip;
                    // Set at every such cell, so one enabled cell is enough to turn the window white.
                    layout.windowBackground = kWhite;
                    layout.barColor = kBlack;
                } else {
                    cell.border = BorderStyle::None;
                    ShowNumber(cell, colour, s, number);
                }
            } else {
                // A switched-off cell keeps its border, text colour and font size.
                cell.background = kWhite;
                cell.caption.clear();
            }
        }
    }

    for (int k = 1; k <= kColoursPerPalette; ++k) {
        // Slot 0 of the legend is the palette's own label, so colour k sits at k here but at k - 1
        // in the names and check boxes.
        LabelLook& label = layout.legend[static_cast<std::size_t>(k)];
        const Color colour = input.palettes(k, p);
        // Rows are stacked by side alone, without the spacing, so they touch: with side 20 the
        // tops are 60, 100, 140 and each is 40 high.
        label.rect = {pitch * 35.0f, side * 2.0f * (static_cast<float>(k) + 0.5f), 5.0f * side, 2.0f * side};
        // Unlike the cells, the legend keeps its colours when printer-friendly is on or the colour
        // is switched off.
        label.background = colour;
        const std::string& name = input.names[static_cast<std::size_t>(k - 1)];
        label.tooltip = name.empty() ? std::to_string(k) : std::to_string(k) + ": " + name;
        ShowNumber(label, colour, s, k);
        layout.checkBoxes[static_cast<std::size_t>(k - 1)] = {
            label.rect.left + label.rect.width + 5.0f,
            label.rect.top + (label.rect.height - kCheckBoxHeight) / 2.0f, kCheckBoxWidth, kCheckBoxHeight};
    }

    LabelLook& paletteLabel = layout.legend[0];
    paletteLabel.rect = {pitch * 35.0f, pitch * 1.0f, 5.0f * side, 2.0f * side};
    paletteLabel.caption = input.paletteTitle.empty() ? PaletteTitle(p) : input.paletteTitle;
    // Assigned even when empty, so that a title from the previous layout does not linger as the
    // tooltip.
    paletteLabel.tooltip = input.paletteTitle;
    layout.colourCount = std::clamp(input.colourCount, 1, kColoursPerPalette);
    paletteLabel.fontSize = s.fontSize;

    const PixelRect& last = layout.Cell(kGridCells).rect;
    // Lines the bottom of the preview up with the bottom of the last row of cells.
    layout.preview = {pitch * 35.0f, last.top + last.height - kPreviewSide, kPreviewSide, kPreviewSide};

    // 32 cells with 31 gaps between them: side 20 and spacing 2 give 640 + 62 = 702.
    const float gridExtent = 32.0f * side + 31.0f * s.between;
    const PixelRect& column16 = layout.Cell(16).rect;
    // The bar fills the gap after column 16 and overlaps the cells on both sides by one pixel.
    // With side 20 and spacing 2, column 16 ends at 372 and column 17 starts at 374, so the bar
    // runs from 371 to 375.
    layout.verticalBar = {column16.left + column16.width - 1.0f, pitch, s.between + 2.0f, gridExtent};
    // Cells are numbered row by row, so 512 = 16 * 32 is the last cell of row 16.
    const PixelRect& row16 = layout.Cell(512).rect;
    layout.horizontalBar = {pitch, row16.top + row16.height - 1.0f, gridExtent, s.between + 2.0f};

    const PixelRect& firstLegend = layout.legend[1].rect;
    // The rectangles are in pixels and the added constants in twips, so the conversion has to come
    // before the addition.
    layout.windowHeightTwips = (layout.preview.top + layout.preview.height) * kTwipsPerPixel + 305.0f;
    layout.windowWidthTwips = (firstLegend.left + firstLegend.width) * kTwipsPerPixel + 100.0f;
    return layout;
}

int CellAt(const TemplateLayout& layout, int x, int y) {
    // Searches from the last cell back, so where a negative spacing makes cells overlap, the
    // higher number wins: with side 20 and spacing -5, the point (32, 20) lies in cells 1 and 2
    // and gives 2. Right and bottom edges are exclusive, and a point in a gap gives 0.
    for (int i = kGridCells; i >= 1; --i) {
        const PixelRect& r = layout.Cell(i).rect;
        const int left = WholePixels(r.left);
        const int top = WholePixels(r.top);
        if (x >= left && x < left + WholePixels(r.width) && y >= top && y < top + WholePixels(r.height)) {
            return i;
        }
    }
    return 0;
}

std::string ChannelText(Color c) {
    const Channels ch = SplitColor(c);
    return WithArgs(Translated("quilvane::ChartTexts", "R: %1, G: %2, B: %3"),
                    {std::to_string(ch.red), std::to_string(ch.green), std::to_string(ch.blue)});
}

int WholePixels(float value) {
    constexpr auto kLimit = static_cast<float>(kLargestWidgetSide);
    // Settings can hold infinities, and sums or products of those can be NaN, which clamp would
    // pass on to lround. Infinities themselves are clamped to the limit.
    if (std::isnan(value)) {
        return 0;
    }
    return static_cast<int>(std::lround(std::clamp(value, -kLimit, kLimit)));
}

std::optional<int> ShownPixels(float twips) {
    const double pixels = std::round(static_cast<double>(twips) / 15.0);
    // Too large a size gives no value instead of being clamped as in WholePixels. Testing before
    // the cast keeps the conversion to int in range.
    if (std::isnan(pixels) || pixels > kLargestWidgetSide) {
        return std::nullopt;
    }
    // Anything below one pixel, negative sizes included, becomes 1; 100 twips give 6.67, so 7.
    return pixels < 1.0 ? 1 : static_cast<int>(pixels);
}

} // namespace quilvane
