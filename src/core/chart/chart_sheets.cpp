#include "chart/chart_sheets.hpp"

#include <algorithm>
#include <cmath>

#include "chart/chart_rules.hpp"
#include "text/translated.hpp"

namespace quilvane {

namespace {
constexpr double kTitleMm = 6.0;
constexpr double kMapMm = 5.0;
constexpr double kHeaderMm = kTitleMm + 1.0 + kMapMm + 2.0; // title, page map and the space below them
constexpr double kArrowMm = 3.0;                            // the band of arrows outside the numbers
constexpr double kRulerMm = 5.0;                            // the band of row or column numbers
constexpr double kEdgeMm = kArrowMm + kRulerMm;
constexpr double kMapBoxMm = 4.0;
constexpr double kKeyGapMm = 3.0;
constexpr double kKeyRowMm = 7.0;
constexpr double kKeyEntryWidthMm = 45.0;
// A generous width of one character of a key entry's text, for entries that carry a colour's name.
constexpr double kKeyCharacterMm = 1.8;
constexpr double kSwatchMm = 5.0;
constexpr double kThinRuleMm = 0.1;
constexpr double kHeavyRuleMm = 0.35;
constexpr double kBarMm = 0.7;
constexpr double kArrowHalfMm = 1.2;
// Numbers closer than this would run into each other.
constexpr double kLabelSpacingMm = 4.0;
// A pitch that fills a band exactly still fits, whatever the rounding of the division.
constexpr double kSlack = 1e-9;

struct Split {
    int across = 0;
    int down = 0;
    int columnsPerSheet = 0;
    int rowsPerSheet = 0;
    bool keyOnOwnSheet = false;
    double width = 0;
    double height = 0;
    [[nodiscard]] int Count() const { return across * down + (keyOnOwnSheet ? 1 : 0); }
};

// Entries of the built-in palettes take the standard width; named ones as much as their longest text
// needs, up to the printable width (a longer text is cut short where it is drawn).
double KeyEntryWidth(const ColourCounts& counts, const std::array<std::string, kColoursPerPalette>& names) {
    double widest = kKeyEntryWidthMm;
    for (const ColourCount& count : counts.used) {
        const std::string& name = names[static_cast<std::size_t>(count.colour - 1)];
        if (name.empty()) {
            continue;
        }
        const std::string text = KeyEntryText({count, name, {}, {}});
        // UTF-8 lead bytes only: one per character.
        const auto characters = std::count_if(text.begin(), text.end(), [](char ch) {
            return (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
        });
        widest = std::max(widest, kSwatchMm + 3 + static_cast<double>(characters) * kKeyCharacterMm);
    }
    return widest;
}

int KeyColumns(double width, double margin, double entryWidth) {
    return std::max(1, static_cast<int>(std::floor((width - 2 * margin) / entryWidth + kSlack)));
}

double KeyHeight(const ColourCounts& counts, double width, double margin, double entryWidth) {
    const int columns = KeyColumns(width, margin, entryWidth);
    const int rows = (static_cast<int>(counts.used.size()) + columns - 1) / columns;
    return rows * kKeyRowMm + kKeyRowMm; // the entries, then the total
}

// The largest share of 32 a sheet takes when the 32 are split as evenly as `capacity` allows.
int Parts(int capacity) {
    return (kGridSide + capacity - 1) / capacity;
}
int FirstPartSize(int parts) {
    return (kGridSide + parts - 1) / parts;
}
// Part p (0-based) of 32 split into `parts` nearly equal runs, the longer ones first.
std::pair<int, int> PartRange(int p, int parts) {
    const int base = kGridSide / parts;
    const int longer = kGridSide % parts;
    const int first = p * base + std::min(p, longer) + 1;
    return {first, first + base + (p < longer ? 1 : 0) - 1};
}

Split PlanSplit(double width, double height, const ChartSheetOptions& o, const ColourCounts& counts,
                double entryWidth) {
    const double pitch = o.pitchMm;
    const int columns =
        std::max(1, static_cast<int>(std::floor((width - 2 * o.marginMm - 2 * kEdgeMm) / pitch + kSlack)));
    const int rows = std::max(1, static_cast<int>(std::floor(
                                     (height - 2 * o.marginMm - kHeaderMm - 2 * kEdgeMm) / pitch + kSlack)));
    Split split;
    split.width = width;
    split.height = height;
    split.across = Parts(columns);
    split.down = Parts(rows);
    split.columnsPerSheet = FirstPartSize(split.across);
    split.rowsPerSheet = FirstPartSize(split.down);
    const double keyTop = o.marginMm + kHeaderMm + 2 * kEdgeMm + split.rowsPerSheet * pitch + kKeyGapMm;
    split.keyOnOwnSheet =
        keyTop + KeyHeight(counts, width, o.marginMm, entryWidth) > height - o.marginMm + kSlack;
    return split;
}

// Which numbers of a ruler are written: all when they have room, else every fifth and the ends of
// the sheet's run where they stay clear of those.
std::vector<int> LabelledNumbers(int first, int last, double pitch) {
    std::vector<int> out;
    if (pitch >= kLabelSpacingMm - kSlack) {
        for (int n = first; n <= last; ++n) {
            out.push_back(n);
        }
        return out;
    }
    std::vector<int> fifths;
    for (int n = first; n <= last; ++n) {
        if (n % 5 == 0) {
            fifths.push_back(n);
        }
    }
    auto clear = [&](int n) {
        return std::all_of(fifths.begin(), fifths.end(), [&](int f) {
            return f == n || std::abs(f - n) * pitch >= kLabelSpacingMm - kSlack;
        });
    };
    if (first % 5 != 0 && clear(first)) {
        out.push_back(first);
    }
    out.insert(out.end(), fifths.begin(), fifths.end());
    if (last % 5 != 0 && last != first && clear(last) && (last - first) * pitch >= kLabelSpacingMm - kSlack) {
        out.push_back(last);
    }
    return out;
}

void AddRulers(ChartSheet& sheet, double pitch) {
    const CellRange& cells = sheet.cells;
    const RectMm& g = sheet.grid;
    for (int c : LabelledNumbers(cells.firstColumn, cells.lastColumn, pitch)) {
        const double x = g.x + (c - cells.firstColumn) * pitch;
        sheet.columnNumbers.push_back({c, {x, g.y - kRulerMm, pitch, kRulerMm}});
        sheet.columnNumbers.push_back({c, {x, g.bottom(), pitch, kRulerMm}});
    }
    for (int r : LabelledNumbers(cells.firstRow, cells.lastRow, pitch)) {
        const double y = g.y + (r - cells.firstRow) * pitch;
        sheet.rowNumbers.push_back({r, {g.x - kRulerMm, y, kRulerMm, pitch}});
        sheet.rowNumbers.push_back({r, {g.right(), y, kRulerMm, pitch}});
    }
}

void AddRules(ChartSheet& sheet, double pitch) {
    const CellRange& cells = sheet.cells;
    const RectMm& g = sheet.grid;
    // Lines run half a heavy line past the grid, so the corners close.
    const double over = kHeavyRuleMm / 2;
    for (int k = cells.firstColumn - 1; k <= cells.lastColumn; ++k) {
        const bool heavy = k % 5 == 0 || k == kGridSide;
        const double t = heavy ? kHeavyRuleMm : kThinRuleMm;
        const double x = g.x + (k - cells.firstColumn + 1) * pitch;
        sheet.rules.push_back({{x - t / 2, g.y - over, t, g.height + 2 * over}, heavy});
    }
    for (int k = cells.firstRow - 1; k <= cells.lastRow; ++k) {
        const bool heavy = k % 5 == 0 || k == kGridSide;
        const double t = heavy ? kHeavyRuleMm : kThinRuleMm;
        const double y = g.y + (k - cells.firstRow + 1) * pitch;
        sheet.rules.push_back({{g.x - over, y - t / 2, g.width + 2 * over, t}, heavy});
    }
}

// The bars between rows 16 and 17 and between columns 16 and 17, on every sheet they cross or
// border, with an arrow outside the numbers at each end.
void AddBars(ChartSheet& sheet, double pitch) {
    constexpr int kMiddle = kGridSide / 2;
    const CellRange& cells = sheet.cells;
    const RectMm& g = sheet.grid;
    if (cells.firstRow - 1 <= kMiddle && kMiddle <= cells.lastRow) {
        const double y = g.y + (kMiddle - cells.firstRow + 1) * pitch;
        sheet.acrossBar = {g.x, y - kBarMm / 2, g.width, kBarMm};
        const double left = g.x - kEdgeMm;
        const double right = g.right() + kEdgeMm;
        sheet.arrows.push_back({{{left, y - kArrowHalfMm}, {left, y + kArrowHalfMm}, {g.x - kRulerMm, y}}});
        sheet.arrows.push_back(
            {{{right, y - kArrowHalfMm}, {right, y + kArrowHalfMm}, {g.right() + kRulerMm, y}}});
    }
    if (cells.firstColumn - 1 <= kMiddle && kMiddle <= cells.lastColumn) {
        const double x = g.x + (kMiddle - cells.firstColumn + 1) * pitch;
        sheet.uprightBar = {x - kBarMm / 2, g.y, kBarMm, g.height};
        const double top = g.y - kEdgeMm;
        const double bottom = g.bottom() + kEdgeMm;
        sheet.arrows.push_back({{{x - kArrowHalfMm, top}, {x + kArrowHalfMm, top}, {x, g.y - kRulerMm}}});
        sheet.arrows.push_back(
            {{{x - kArrowHalfMm, bottom}, {x + kArrowHalfMm, bottom}, {x, g.bottom() + kRulerMm}}});
    }
}

// `entryWidth` is the key's entry width, held to the sheet's width between its margins.
void AddKey(ChartSheet& sheet, double top, double width, double margin, double entryWidth,
            const ColourCounts& counts, const std::array<std::string, kColoursPerPalette>& names) {
    const int columns = KeyColumns(width, margin, entryWidth);
    for (std::size_t i = 0; i < counts.used.size(); ++i) {
        const int row = static_cast<int>(i) / columns;
        const int column = static_cast<int>(i) % columns;
        const double x = margin + column * entryWidth;
        const double y = top + row * kKeyRowMm;
        const ColourCount& count = counts.used[i];
        sheet.key.push_back({count,
                             names[static_cast<std::size_t>(count.colour - 1)],
                             {x, y + (kKeyRowMm - kSwatchMm) / 2, kSwatchMm, kSwatchMm},
                             {x + kSwatchMm + 2, y, entryWidth - kSwatchMm - 3, kKeyRowMm}});
    }
    const int rows = (static_cast<int>(counts.used.size()) + columns - 1) / columns;
    sheet.keyTotal = {margin, top + rows * kKeyRowMm, width - 2 * margin, kKeyRowMm};
}

constexpr double kCheckLabelMm = 13.0;
constexpr double kCheckBarMm = 0.25;

// At the right end of the page map's line, `top` its top, `right` the printable area's right edge.
CheckRuler PlaceCheckRuler(double right, double top) {
    CheckRuler ruler;
    const double left = right - kCheckLabelMm - kCheckRulerMm;
    const double baseline = top + kMapMm - kCheckBarMm;
    ruler.bar = {left, baseline, kCheckRulerMm, kCheckBarMm};
    for (int mm = 0; mm <= static_cast<int>(kCheckRulerMm); ++mm) {
        const double length = mm % 10 == 0 ? 3.0 : mm % 5 == 0 ? 2.0 : 1.2;
        const double width = mm % 10 == 0 ? 0.2 : 0.12;
        ruler.ticks.push_back({left + mm - width / 2, baseline - length, width, length + kCheckBarMm});
    }
    ruler.label = {left + kCheckRulerMm + 1.5, top, kCheckLabelMm - 1.5, kMapMm};
    return ruler;
}

std::string RangeText(int first, int last) {
    return first == last ? std::to_string(first) : std::to_string(first) + "-" + std::to_string(last);
}
} // namespace

RectMm ChartSheet::Cell(int row, int column) const {
    return {grid.x + (column - cells.firstColumn) * pitchMm, grid.y + (row - cells.firstRow) * pitchMm,
            pitchMm, pitchMm};
}

ChartSheets LayOutChartSheets(const PageSize& paper, const ChartSheetOptions& options,
                              const ColourCounts& counts,
                              const std::array<std::string, kColoursPerPalette>& names) {
    const double shortSide = std::min(paper.widthMm, paper.heightMm);
    const double longSide = std::max(paper.widthMm, paper.heightMm);
    const double entryWidth = KeyEntryWidth(counts, names);
    const Split portrait = PlanSplit(shortSide, longSide, options, counts,
                                     std::min(entryWidth, shortSide - 2 * options.marginMm));
    const Split landscape = PlanSplit(longSide, shortSide, options, counts,
                                      std::min(entryWidth, longSide - 2 * options.marginMm));
    const bool turned =
        options.orientation == SheetOrientation::Landscape ||
        (options.orientation == SheetOrientation::Auto && landscape.Count() < portrait.Count());
    const Split& split = turned ? landscape : portrait;
    const double m = options.marginMm;
    const double pitch = options.pitchMm;

    ChartSheets out;
    out.pitchMm = pitch;
    out.widthMm = split.width;
    out.heightMm = split.height;
    out.landscape = turned;
    out.across = split.across;
    out.down = split.down;
    out.keyOnOwnSheet = split.keyOnOwnSheet;

    const double box = std::min({kMapBoxMm, kMapMm / split.down, 40.0 / split.across});
    const double mapTop = m + kTitleMm + 1.0;
    const int count = split.Count();
    for (int i = 0; i < count; ++i) {
        ChartSheet sheet;
        sheet.number = i + 1;
        sheet.pitchMm = pitch;
        sheet.titleLine = {m, m, split.width - 2 * m, kTitleMm};
        for (int d = 0; d < split.down; ++d) {
            for (int a = 0; a < split.across; ++a) {
                sheet.pageMap.push_back({m + a * box, mapTop + d * box, box, box});
            }
        }
        const double textLeft = m + split.across * box + 3.0;
        sheet.checkRuler = PlaceCheckRuler(split.width - m, mapTop);
        sheet.pageMapText = {textLeft, mapTop, std::max(0.0, sheet.checkRuler.bar.x - 3.0 - textLeft),
                             kMapMm};
        const double top = m + kHeaderMm;
        if (i < split.across * split.down) {
            const auto [firstRow, lastRow] = PartRange(i / split.across, split.down);
            const auto [firstColumn, lastColumn] = PartRange(i % split.across, split.across);
            sheet.cells = {firstRow, lastRow, firstColumn, lastColumn};
            const double gridWidth = sheet.cells.Columns() * pitch;
            const double gridHeight = sheet.cells.Rows() * pitch;
            const double room = split.width - 2 * m - 2 * kEdgeMm;
            sheet.grid = {m + kEdgeMm + std::max(0.0, (room - gridWidth) / 2), top + kEdgeMm, gridWidth,
                          gridHeight};
            AddRules(sheet, pitch);
            AddRulers(sheet, pitch);
            AddBars(sheet, pitch);
            if (i == 0 && !split.keyOnOwnSheet) {
                AddKey(sheet, sheet.grid.bottom() + kEdgeMm + kKeyGapMm, split.width, m,
                       std::min(entryWidth, split.width - 2 * m), counts, names);
            }
        } else {
            sheet.grid = {m, top, 0, 0};
            AddKey(sheet, top, split.width, m, std::min(entryWidth, split.width - 2 * m), counts, names);
        }
        out.sheets.push_back(std::move(sheet));
    }
    return out;
}

std::string SheetCountText(const ChartSheets& sheets) {
    if (sheets.Count() == 1) {
        return Translated("quilvane::ChartTexts", "fits on one sheet");
    }
    const std::string count = std::to_string(sheets.Count());
    const std::string across = std::to_string(sheets.across);
    const std::string down = std::to_string(sheets.down);
    return sheets.keyOnOwnSheet
               ? WithArgs(Translated("quilvane::ChartTexts", "%1 sheets, %2 x %3 and one for the key"),
                          {count, across, down})
               : WithArgs(Translated("quilvane::ChartTexts", "%1 sheets, %2 x %3"), {count, across, down});
}

std::string PageMapText(const ChartSheets& sheets, int index) {
    const ChartSheet& sheet = sheets.sheets[static_cast<std::size_t>(index)];
    const std::string page = PageOfText(sheet.number, sheets.Count());
    if (sheet.cells.Empty()) {
        return WithArgs(Translated("quilvane::ChartTexts", "%1: key"), {page});
    }
    return WithArgs(Translated("quilvane::ChartTexts", "%1: rows %2, columns %3"),
                    {page, RangeText(sheet.cells.firstRow, sheet.cells.lastRow),
                     RangeText(sheet.cells.firstColumn, sheet.cells.lastColumn)});
}

std::string ChartTitleText(const std::string& name, const std::string& paletteTitle, double pitchMm) {
    const std::string dot = " \u00b7 ";
    const std::string side = FormatMm(kGridSide * pitchMm);
    std::string text = name.empty() ? std::string() : name + dot;
    return text + paletteTitle + dot +
           WithArgs(Translated("quilvane::ChartTexts", "%1 mm pitch"), {FormatMm(pitchMm)}) + dot +
           WithArgs(Translated("quilvane::ChartTexts", "32 x 32 cells, %1 x %1 mm"), {side});
}

std::string CheckRulerText() {
    return FormatMm(kCheckRulerMm) + " mm";
}

std::string PageOfText(int number, int count) {
    return WithArgs(Translated("quilvane::ChartTexts", "page %1 of %2"),
                    {std::to_string(number), std::to_string(count)});
}

std::string KeyEntryText(const KeyEntry& entry) {
    const std::string number = std::to_string(entry.count.colour);
    const std::string cells = CellCountText(entry.count.cells);
    return entry.name.empty() ? WithArgs(Translated("quilvane::ChartTexts", "Colour %1: %2"), {number, cells})
                              : WithArgs(Translated("quilvane::ChartTexts", "Colour %1, %2: %3"),
                                         {number, entry.name, cells});
}

std::string KeyTotalText(const ColourCounts& counts) {
    const std::string total = CellCountText(counts.total);
    if (const int off = kGridCells - counts.total; off > 0) {
        return WithArgs(Translated("quilvane::ChartTexts", "Total: %1 (%2 switched off)"),
                        {total, CellCountText(off)});
    }
    return WithArgs(Translated("quilvane::ChartTexts", "Total: %1"), {total});
}

std::string KeyFootText(const ColourCounts& counts) {
    return WithArgs(Translated("quilvane::ChartTexts", "%1 \u00b7 Isolated: %2"),
                    {KeyTotalText(counts), CellCountText(counts.isolated)});
}

std::string SheetFilePath(const std::string& path, int number, int count) {
    const std::string field = "{page}";
    if (path.find(field) != std::string::npos) {
        std::string out = path;
        const std::string n = std::to_string(number);
        for (std::size_t at = out.find(field); at != std::string::npos; at = out.find(field, at + n.size())) {
            out.replace(at, field.size(), n);
        }
        return out;
    }
    if (count == 1) {
        return path;
    }
    const std::size_t slash = path.find_last_of('/');
    const std::size_t dot = path.find_last_of('.');
    const bool extension = dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
    // Built by appending: "-" + std::to_string trips a false -Wrestrict in GCC 12 at -O3.
    std::string out = extension ? path.substr(0, dot) : path;
    out += '-';
    out += std::to_string(number);
    if (extension) {
        out += path.substr(dot);
    }
    return out;
}

std::vector<std::string> PossibleSheetFiles(const std::string& path, const PageSize& paper,
                                            const ChartSheetOptions& options,
                                            const std::string& longestName) {
    std::array<std::string, kColoursPerPalette> longNames;
    longNames.fill(longestName);
    std::vector<int> counts;
    for (int used = 1; used <= kColoursPerPalette; ++used) {
        ColourCounts colours;
        for (int k = 1; k <= used; ++k) {
            colours.used.push_back({k, 1});
        }
        colours.total = used;
        for (const bool named : {false, true}) {
            const ChartSheets sheets =
                LayOutChartSheets(paper, options, colours, named ? longNames : decltype(longNames){});
            if (std::find(counts.begin(), counts.end(), sheets.Count()) == counts.end()) {
                counts.push_back(sheets.Count());
            }
        }
    }
    std::vector<std::string> files;
    for (const int count : counts) {
        for (int number = 1; number <= count; ++number) {
            std::string file = SheetFilePath(path, number, count);
            if (std::find(files.begin(), files.end(), file) == files.end()) {
                files.push_back(std::move(file));
            }
        }
    }
    return files;
}

} // namespace quilvane
