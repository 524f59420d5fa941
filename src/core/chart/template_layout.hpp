#pragma once

#include <array>
#include <optional>
#include <string>

#include "colour/color.hpp"
#include "colour/grids.hpp"
#include "colour/palettes.hpp"
#include "state/main_window_settings.hpp"

namespace quilvane {

// The main window's settings as numbers, read afresh at every layout.
struct TemplateSettings {
    float side = 12.0f;
    float fontSize = 7.0f;
    float between = 2.0f;
    Color background = RGB(30, 30, 30);
    bool numbers = true;          // the numbers box is checked (state 1)
    bool printerFriendly = false; // the printer-friendly box is in any state but unchecked
};

// Each text by its leading number. The background channels are rounded half to even and held to
// 0..255, so a changed box never packs a value that is not a colour.
TemplateSettings ReadTemplateSettings(const MainWindowSettings& raw);

// A rectangle in window pixels, as computed; rounded only when drawn or placed.
struct PixelRect {
    float left = 0.0f;
    float top = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

enum class BorderStyle { None, FixedSingle };

// What a label of the Design View shows: a cell, a legend label or the palette label.
struct LabelLook {
    PixelRect rect;
    Color background = kWhite;
    Color textColor = kBlack;
    BorderStyle border = BorderStyle::None;
    float fontSize = 6.75f;
    std::string caption;
    std::string tooltip;
    friend bool operator==(const LabelLook&, const LabelLook&) = default;
};

inline constexpr int kLegendLabels = kColoursPerPalette + 1; // the palette label and one per colour
inline constexpr float kCheckBoxWidth = 12.0f;
inline constexpr float kCheckBoxHeight = 13.0f;
inline constexpr float kPreviewSide = 34.0f; // 32 pixels inside a one-pixel frame
inline constexpr float kTwipsPerPixel = 15.72f;

// Everything a layout sets on the Design View, as pure data.
struct TemplateLayout {
    std::array<LabelLook, kGridCells> cells;     // cells[i - 1] is cell i (row-major, from 1)
    std::array<LabelLook, kLegendLabels> legend; // legend[0] is the palette label, legend[k] colour k
    std::array<PixelRect, kColoursPerPalette> checkBoxes; // checkBoxes[k - 1] beside legend[k]
    PixelRect preview;
    std::array<Color, kGridCells> previewPixels{}; // pixel (x, y) at 32 * y + x
    PixelRect horizontalBar;                       // across the grid between rows 16 and 17 (lblVertLine)
    PixelRect verticalBar;                         // down the grid between columns 16 and 17 (lblHorizLine)
    Color barColor = kRed;
    Color windowBackground = kBlack;
    PixelRect toolTipArea; // the transparent label behind everything
    float windowWidthTwips = 0.0f;
    float windowHeightTwips = 0.0f;
    // The style the cells were laid out in, so a chart printed from the window keeps it.
    bool printerFriendly = false;
    bool numbers = true;
    // The legend shows colours 1..colourCount; the labels and check boxes past it are not shown.
    int colourCount = kColoursPerPalette;

    // Precondition: 1 <= index <= 1024; cell (r, c) is index 32 * (r - 1) + c.
    [[nodiscard]] const LabelLook& Cell(int index) const {
        return cells[static_cast<std::size_t>(index - 1)];
    }
};

// The window as it is before its first layout: cells without border, labels with a single border,
// default text colour and font size.
TemplateLayout DesignTimeLayout();

struct TemplateInput {
    const ColourGrid& design;
    int palette = 1; // 1..16
    const PaletteTable& palettes;
    TemplateSettings settings;
    std::array<bool, kColoursPerPalette> checked{}; // checked[k - 1]: colour k is switched on
    // The window's state before this layout; what a layout leaves alone (the border of a switched-off
    // cell, the text colour and font size of a blank label) is taken from here.
    const TemplateLayout& previous;
    // For a design in a colour set's own colours: names[k - 1] is colour k's name, given with its
    // number in the legend's tooltips; the palette label shows `paletteTitle` in place of
    // "Palette p/16"; the legend shows `colourCount` colours.
    std::array<std::string, kColoursPerPalette> names{};
    std::string paletteTitle{};
    int colourCount = kColoursPerPalette;
};

TemplateLayout LayOutTemplate(const TemplateInput& input);

// The cell (1..1024) that a window pixel (x, y) falls in, each cell taken at its whole-pixel place and
// a later cell lying over an earlier one; 0 between the cells and for cells too small to be drawn.
int CellAt(const TemplateLayout& layout, int x, int y);

// The text shown for a colour tried with a double-click: "R: 12, G: 200, B: 7".
std::string ChannelText(Color c);

// The largest width or height a widget of the window system can take (2^24 - 1 pixels).
inline constexpr int kLargestWidgetSide = 16777215;

// Rounds a computed coordinate to whole pixels, half away from zero; values no window could hold
// (beyond kLargestWidgetSide either way, infinities, not-a-number) are held to that range, NaN
// giving 0.
int WholePixels(float value);

// The window's extent in whole pixels from the layout's twips (15 to a pixel), at least one pixel;
// empty when it is no number or larger than any widget can be.
std::optional<int> ShownPixels(float twips);

} // namespace quilvane
