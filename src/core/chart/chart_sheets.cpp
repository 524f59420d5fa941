/*
 * Splits a 32 x 32 chart over sheets of paper, works out in millimetres where everything on them
 * goes, and words the captions and file names that go with them. LayOutChartSheets has PlanSplit
 * plan the paper both upright and turned, picks one plan, and fills one ChartSheet per page
 * through the Add helpers; nothing is drawn here. PlanSplit decides from computed heights whether
 * the key fits under the first grid, so KeyHeight and BoardTableHeight must agree with what AddKey
 * and AddBoardTable place. Row and column numbers start at 1, and ranges include both ends.
 */
#include "chart/chart_sheets.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "chart/chart_boards.hpp"
#include "chart/chart_rules.hpp"
#include "text/translated.hpp"

namespace quilvane {

namespace {
constexpr double kTitleMm = 6.0;
constexpr double kMapMm = 5.0;
// This comes to 14 mm. PlanSplit takes it off the height and LayOutChartSheets starts the grid's
// outer band below it, so both follow a change made here.
constexpr double kHeaderMm = kTitleMm + 1.0 + kMapMm + 2.0; // title, page map and the space below them
constexpr double kArrowMm = 3.0;                            // the band of arrows outside the numbers
constexpr double kRulerMm = 5.0;                            // the band of row or column numbers
// The 8 mm band on each of the grid's four sides: numbers next to the grid, and outside them the
// arrows and the board marks.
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

using Run = std::pair<int, int>; // first and last row or column, both included

// The plan for one way round of the paper. The runs hold only the cells a sheet has as its own;
// the repeated ones are added later, when the sheet's cells are set. PlanSplit fills in at least
// one run each way.
struct Split {
    std::vector<Run> columnRuns; // the sheets' own columns, left to right
    std::vector<Run> rowRuns;
    int overlapColumns = 0; // columns a sheet repeats from the one to its left
    int overlapRows = 0;
    bool keyOnOwnSheet = false;
    double width = 0;
    double height = 0;
    [[nodiscard]] int Across() const { return static_cast<int>(columnRuns.size()); }
    [[nodiscard]] int Down() const { return static_cast<int>(rowRuns.size()); }
    // The key's own sheet comes after the grid sheets, so its index is Across() * Down().
    [[nodiscard]] int Count() const { return Across() * Down() + (keyOnOwnSheet ? 1 : 0); }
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
        // Measuring the very text KeyEntryText produces keeps the width in step with its
        // translation and with the number of digits in the count.
        const std::string text = KeyEntryText({count, name, {}, {}});
        // UTF-8 lead bytes only: one per character.
        const auto characters = std::count_if(text.begin(), text.end(), [](char ch) {
            return (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
        });
        // The 3 mm are the gap of 2 between swatch and label and 1 after the label, as AddKey
        // places them. "Colour 7, Red: 132 cells" has 24 characters, so it asks for 5 + 3 + 43.2 =
        // 51.2 mm instead of the standard 45.
        widest = std::max(widest, kSwatchMm + 3 + static_cast<double>(characters) * kKeyCharacterMm);
    }
    return widest;
}

int KeyColumns(double width, double margin, double entryWidth) {
    // A width of 210 with margins of 10 and entries of 45 gives 190 / 45, so 4 columns. The
    // minimum of 1 also keeps the callers from dividing by zero.
    return std::max(1, static_cast<int>(std::floor((width - 2 * margin) / entryWidth + kSlack)));
}

constexpr double kTableGapMm = 2.0;
constexpr double kTableHeadingMm = 6.0;
constexpr double kTableHeadMm = 6.0;
constexpr double kTableSwatchMm = 4.5;
constexpr double kTableRowMm = 4.5;
constexpr double kTableNameMm = 24.0;
constexpr double kTableCountMm = 9.0;
constexpr double kTableTotalMm = 13.0;

// The table of cells per board under the key; nothing without boards.
double BoardTableHeight(const BoardSize& board) {
    const auto boards = static_cast<double>(LayOutBoards(board).size());
    // Four boards take 2 + 6 + 6 + 4 * 4.5 = 32 mm. AddBoardTable stacks the same parts, so a new
    // line in the table has to be added here too, or the key may run off the sheet.
    return boards == 0 ? 0.0 : kTableGapMm + kTableHeadingMm + kTableHeadMm + boards * kTableRowMm;
}

double KeyHeight(const ColourCounts& counts, double width, double margin, double entryWidth,
                 const BoardSize& board) {
    const int columns = KeyColumns(width, margin, entryWidth);
    // Division rounded up: 15 colours in 4 columns make 18 / 4 = 4 rows, and with the total row
    // the key is 35 mm high before any board table.
    const int rows = (static_cast<int>(counts.used.size()) + columns - 1) / columns;
    return rows * kKeyRowMm + kKeyRowMm + BoardTableHeight(board); // the entries, the total, the boards
}

// The largest share of 32 a sheet takes when the 32 are split as evenly as `capacity` allows.
int Parts(int capacity) {
    // Rounds 32 / capacity up, which is the number of runs needed: a capacity of 28 gives 59 / 28
    // = 2, and one of 32 or more gives 1. The capacity must be at least 1.
    return (kGridSide + capacity - 1) / capacity;
}
// Part p (0-based) of 32 split into `parts` nearly equal runs, the longer ones first.
std::pair<int, int> PartRange(int p, int parts) {
    const int base = kGridSide / parts;
    const int longer = kGridSide % parts;
    // The min shifts the start by the one extra cell each longer run before this one took. Split
    // in 3, base is 10 and 2 cells are left over, giving 1-11, 12-22 and 23-32.
    const int first = p * base + std::min(p, longer) + 1;
    return {first, first + base + (p < longer ? 1 : 0) - 1};
}

// The runs of 1..32 the sheets take along one side, `capacity` cells at most: whole boards of
// `boardPegs`, as many as fit, when one does; else 32 split as evenly as the capacity allows.
std::vector<Run> SheetRuns(int capacity, int boardPegs) {
    std::vector<Run> runs;
    // A board larger than the sheet's capacity cannot be kept whole, so that side falls through to
    // the even split. The test also guarantees that the first board of a run fits before more are
    // tried.
    if (boardPegs > 0 && boardPegs <= capacity) {
        for (int first = 1; first <= kGridSide;) {
            int last = std::min(kGridSide, first + boardPegs - 1);
            // Adds further boards while the run stays within the capacity. With boards of 14 and
            // room for 28, the first run grows from 1-14 to 1-28, stops because 1-32 would be too
            // long, and 29-32 follows as the cut-off last board.
            while (last < kGridSide && std::min(kGridSide, last + boardPegs) - first + 1 <= capacity) {
                last = std::min(kGridSide, last + boardPegs);
            }
            runs.emplace_back(first, last);
            first = last + 1;
        }
        return runs;
    }
    const int parts = Parts(capacity);
    for (int p = 0; p < parts; ++p) {
        runs.push_back(PartRange(p, parts));
    }
    return runs;
}

// Works out how many cells fit each way, cuts the grid into runs, and then checks whether the key
// still fits under the first sheet. It uses only its arguments, so LayOutChartSheets can call it
// for both ways round and compare the results.
Split PlanSplit(double width, double height, const ChartSheetOptions& o, const ColourCounts& counts,
                double entryWidth) {
    const double pitch = o.pitchMm;
    // On a width of 210 with margins of 10, a pitch of 5 leaves 174 / 5, so 34 columns fit and one
    // sheet takes the full width. The minimum of 1 keeps a sheet from being planned without cells
    // when the pitch exceeds the room.
    const int columns =
        std::max(1, static_cast<int>(std::floor((width - 2 * o.marginMm - 2 * kEdgeMm) / pitch + kSlack)));
    const int rows = std::max(1, static_cast<int>(std::floor(
                                     (height - 2 * o.marginMm - kHeaderMm - 2 * kEdgeMm) / pitch + kSlack)));
    Split split;
    split.width = width;
    split.height = height;
    // A repeated row or column takes the room of a cell; every sheet keeps at least one of its own.
    // A side that fits on one sheet repeats nothing.
    const auto runs = [&](int capacity, int boardPegs, int& overlap) {
        // Holding the overlap below the capacity leaves at least 1 for SheetRuns, which would
        // otherwise divide by zero in Parts.
        overlap = std::clamp(o.overlap, 0, capacity - 1);
        if (capacity >= kGridSide) {
            overlap = 0;
        }
        // The overlap comes off the capacity of all sheets alike, even the first, which repeats
        // nothing. With room for 20 and an overlap of 2, the runs may hold 18, so 32 splits into
        // 16 and 16, and the second sheet draws 18.
        return SheetRuns(capacity - overlap, o.board.Used() ? boardPegs : 0);
    };
    split.columnRuns = runs(columns, o.board.columns, split.overlapColumns);
    split.rowRuns = runs(rows, o.board.rows, split.overlapRows);
    // The key goes under the first sheet's grid, so only that sheet's height matters. It starts at
    // row 1 and has no repeated rows, which is why its own run is enough.
    const int firstRows = split.rowRuns.front().second - split.rowRuns.front().first + 1;
    // Must give the same position as the top LayOutChartSheets passes to AddKey: the grid's bottom
    // plus the outer band and the gap.
    const double keyTop = o.marginMm + kHeaderMm + 2 * kEdgeMm + firstRows * pitch + kKeyGapMm;
    split.keyOnOwnSheet =
        keyTop + KeyHeight(counts, width, o.marginMm, entryWidth, o.board) > height - o.marginMm + kSlack;
    return split;
}

// Which numbers of a ruler are written: all when they have room, else every fifth and the ends of
// the sheet's run where they stay clear of those.
std::vector<int> LabelledNumbers(int first, int last, double pitch) {
    std::vector<int> out;
    // The slack lets a pitch of exactly 4 mm count as wide enough in spite of rounding.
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
    // Tells whether a number is far enough from the fifths. At a pitch of 2.6, the run 1-16 has
    // fifths 5, 10 and 15: 1 is 10.4 mm from 5 and is written, while 16 is only 2.6 mm from 15 and
    // is left out.
    auto clear = [&](int n) {
        return std::all_of(fifths.begin(), fifths.end(), [&](int f) {
            return f == n || std::abs(f - n) * pitch >= kLabelSpacingMm - kSlack;
        });
    };
    if (first % 5 != 0 && clear(first)) {
        out.push_back(first);
    }
    out.insert(out.end(), fifths.begin(), fifths.end());
    // A run of one cell must not write its number twice, and a short run without a fifth, such as
    // 1-2, must not crowd its two ends together.
    if (last % 5 != 0 && last != first && clear(last) && (last - first) * pitch >= kLabelSpacingMm - kSlack) {
        out.push_back(last);
    }
    return out;
}

// Writes each chosen number on both sides of the grid, in a box one cell wide or high so that it
// lines up with its column or row. The numbers cover the repeated cells as well, since positions
// count from the first cell drawn.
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
    // Here k is the column to the left of the line, so starting one before the first column adds
    // the left border, and n columns get n + 1 lines.
    for (int k = cells.firstColumn - 1; k <= cells.lastColumn; ++k) {
        // The grid's left border is heavy because 0 % 5 is 0, while its right border needs the
        // test for 32. A sheet's edge that falls elsewhere, such as between 16 and 17, stays thin.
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
    // The range starts one row early so that the bar also shows where it only borders the sheet:
    // cells 1-16 get it along the bottom and cells 17-32 along the top. Repeated rows count, since
    // this goes by the cells drawn.
    if (cells.firstRow - 1 <= kMiddle && kMiddle <= cells.lastRow) {
        const double y = g.y + (kMiddle - cells.firstRow + 1) * pitch;
        sheet.acrossBar = {g.x, y - kBarMm / 2, g.width, kBarMm};
        const double left = g.x - kEdgeMm;
        const double right = g.right() + kEdgeMm;
        // The first two points are the base, at the outer edge of the band, and the third is the
        // tip, where the numbers begin. AddBoards relies on this order to find the arrows again.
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

constexpr double kBoardRuleMm = 0.6;
// The same as the depth of the arrow band, so a mark is a 3 mm square that fills it.
constexpr double kBoardMarkMm = 3.0;

// The edges of the boards where they cross the sheet's grid, and the boards' letters and numbers
// in the outer band beside it, each centred on the board's own cells on this sheet and clear of a
// centre bar's arrow.
void AddBoards(ChartSheet& sheet, const BoardSize& board, double pitch) {
    const CellRange& cells = sheet.cells;
    const RectMm& g = sheet.grid;
    const double over = kBoardRuleMm / 2;
    for (int k = cells.firstColumn - 1; k <= cells.lastColumn; ++k) {
        // Board edges fall after multiples of the board's size counted from the whole grid, not
        // from the sheet, so they match from one sheet to the next. The test for 32 closes a last
        // board that reaches past the grid.
        if (k % board.columns == 0 || k == kGridSide) {
            const double x = g.x + (k - cells.firstColumn + 1) * pitch;
            sheet.boardEdges.push_back({x - over, g.y - over, kBoardRuleMm, g.height + 2 * over});
        }
    }
    for (int k = cells.firstRow - 1; k <= cells.lastRow; ++k) {
        if (k % board.rows == 0 || k == kGridSide) {
            const double y = g.y + (k - cells.firstRow + 1) * pitch;
            sheet.boardEdges.push_back({g.x - over, y - over, g.width + 2 * over, kBoardRuleMm});
        }
    }
    // Where a centre bar's arrow lies in the band, if it does.
    const auto arrowAt = [&](bool above) -> std::optional<double> {
        for (const auto& arrow : sheet.arrows) {
            // The upright bar's arrows lie above and below the grid, their bases level.
            const bool uprightBars = arrow[0].y == arrow[1].y;
            // Of a bar's two arrows only the upper or the left one matters, since board marks are
            // placed only above and to the left of the grid.
            if (uprightBars == above && (above ? arrow[2].y < g.y : arrow[2].x < g.x)) {
                return above ? arrow[2].x : arrow[2].y;
            }
        }
        return std::nullopt;
    };
    // Centred on [from, to], moved to the wider side of an arrow it would run into.
    const auto place = [](double from, double to, std::optional<double> arrow) {
        double centre = (from + to) / 2;
        // Half a mark, half an arrow and a small gap: 1.5 + 1.2 + 0.3 = 3 mm between the centres.
        const double clear = kBoardMarkMm / 2 + kArrowHalfMm + 0.3;
        if (arrow && std::abs(centre - *arrow) < clear) {
            // For a board from 0 to 40 with an arrow at 20, both sides are equal, so the mark
            // moves right to a centre of 23 and starts at 21.5, just clear of the arrow's edge at
            // 21.2. The outer limits stop the shift at the board's end on a narrow board.
            centre = *arrow - from > to - *arrow ? std::max(from + kBoardMarkMm / 2, *arrow - clear)
                                                 : std::min(to - kBoardMarkMm / 2, *arrow + clear);
        }
        return centre - kBoardMarkMm / 2;
    };
    const CellRange& own = sheet.own;
    // Counts boards from the start of the grid, also those that are not on this sheet, so a board
    // keeps its number on whichever sheet it appears.
    for (int first = 1, number = 1; first <= kGridSide; first += board.columns, ++number) {
        // Clipped to the sheet's own cells, so a board present only through repeated columns gets
        // no mark here. The position is still measured from the first cell drawn.
        const int from = std::max(first, own.firstColumn);
        const int to = std::min(first + board.columns - 1, own.lastColumn);
        if (from <= to) {
            const double x = place(g.x + (from - cells.firstColumn) * pitch,
                                   g.x + (to - cells.firstColumn + 1) * pitch, arrowAt(true));
            sheet.boardMarks.push_back({std::to_string(number), {x, g.y - kEdgeMm, kBoardMarkMm, kArrowMm}});
        }
    }
    for (int first = 1, letter = 1; first <= kGridSide; first += board.rows, ++letter) {
        const int from = std::max(first, own.firstRow);
        const int to = std::min(first + board.rows - 1, own.lastRow);
        if (from <= to) {
            const double y = place(g.y + (from - cells.firstRow) * pitch,
                                   g.y + (to - cells.firstRow + 1) * pitch, arrowAt(false));
            sheet.boardMarks.push_back({std::string(1, static_cast<char>('A' + letter - 1)),
                                        {g.x - kEdgeMm, y, kArrowMm, kBoardMarkMm}});
        }
    }
}

// The repeated columns at the sheet's left and the repeated rows at its top, as the rectangles a
// lighter wash covers.
void AddRepeated(ChartSheet& sheet) {
    const CellRange& cells = sheet.cells;
    const CellRange& own = sheet.own;
    const RectMm& g = sheet.grid;
    const double pitch = sheet.pitchMm;
    if (const int columns = own.firstColumn - cells.firstColumn; columns > 0) {
        sheet.repeated.push_back({g.x, g.y, columns * pitch, g.height});
    }
    if (const int rows = own.firstRow - cells.firstRow; rows > 0) {
        // The top strip starts where the left one ends; otherwise the corner where repeated rows
        // and columns meet would be washed twice.
        const double left = g.x + (own.firstColumn - cells.firstColumn) * pitch;
        sheet.repeated.push_back({left, g.y, g.right() - left, rows * pitch});
    }
}

// The table of cells per board, from `top`, within the sheet's margins; one column per colour of
// the key.
void AddBoardTable(ChartSheet& sheet, double top, double width, double margin, const ColourCounts& counts,
                   const BoardSize& board) {
    BoardTable& table = sheet.boardTable;
    const auto colours = static_cast<double>(counts.used.size());
    const double room = width - 2 * margin - kTableNameMm - kTableTotalMm;
    // Columns are 9 mm wide unless the colours need more than the room. On a width of 150 with
    // margins of 10, 93 mm are left for them, so 15 colours get 6.2 mm each. Without colours there
    // is nothing to divide by, and the standard width stands in.
    const double column = colours == 0 ? kTableCountMm : std::min(kTableCountMm, room / colours);
    const double y0 = top + kTableGapMm;
    table.heading = {margin, y0, width - 2 * margin, kTableHeadingMm};
    const double headTop = y0 + kTableHeadingMm;
    for (std::size_t i = 0; i < counts.used.size(); ++i) {
        const double x = margin + kTableNameMm + static_cast<double>(i) * column;
        // Keeps at least half a millimetre between neighbouring swatches once the columns get
        // narrow.
        const double side = std::min(kTableSwatchMm, column - 0.5);
        table.swatches.push_back({x + (column - side) / 2, headTop + (kTableHeadMm - side) / 2, side, side});
    }
    const double totalLeft = margin + kTableNameMm + colours * column;
    table.totalHeading = {totalLeft, headTop, kTableTotalMm, kTableHeadMm};
    double y = headTop + kTableHeadMm;
    // One row per board from the same list BoardTableHeight counts, so the table ends where
    // PlanSplit expected it to.
    for (const Board& b : LayOutBoards(board)) {
        BoardTable::Row row;
        row.name = b.name;
        row.nameCell = {margin, y, kTableNameMm, kTableRowMm};
        for (std::size_t i = 0; i < counts.used.size(); ++i) {
            // These are only the boxes for the figures, in the order of counts.used, so index i
            // here, in the swatches and in the key means the same colour.
            row.counts.push_back(
                {margin + kTableNameMm + static_cast<double>(i) * column, y, column, kTableRowMm});
        }
        row.total = {totalLeft, y, kTableTotalMm, kTableRowMm};
        table.rows.push_back(std::move(row));
        y += kTableRowMm;
    }
}

// `entryWidth` is the key's entry width, held to the sheet's width between its margins.
void AddKey(ChartSheet& sheet, double top, double width, double margin, double entryWidth,
            const ColourCounts& counts, const std::array<std::string, kColoursPerPalette>& names,
            const BoardSize& board) {
    const int columns = KeyColumns(width, margin, entryWidth);
    for (std::size_t i = 0; i < counts.used.size(); ++i) {
        const int row = static_cast<int>(i) / columns;
        const int column = static_cast<int>(i) % columns;
        const double x = margin + column * entryWidth;
        const double y = top + row * kKeyRowMm;
        const ColourCount& count = counts.used[i];
        // The swatch sits 1 mm below the top of its 7 mm row. Its label starts 2 mm to the right
        // and leaves 1 mm free before the next entry, so a 45 mm entry has 37 mm for text.
        sheet.key.push_back({count,
                             names[static_cast<std::size_t>(count.colour - 1)],
                             {x, y + (kKeyRowMm - kSwatchMm) / 2, kSwatchMm, kSwatchMm},
                             {x + kSwatchMm + 2, y, entryWidth - kSwatchMm - 3, kKeyRowMm}});
    }
    // Without any colour this is 0, and the total moves up to the top of the key.
    const int rows = (static_cast<int>(counts.used.size()) + columns - 1) / columns;
    sheet.keyTotal = {margin, top + rows * kKeyRowMm, width - 2 * margin, kKeyRowMm};
    if (board.Used()) {
        AddBoardTable(sheet, sheet.keyTotal.bottom(), width, margin, counts, board);
    }
}

constexpr double kCheckLabelMm = 13.0;
constexpr double kCheckBarMm = 0.25;

// At the right end of the page map's line, `top` its top, `right` the printable area's right edge.
CheckRuler PlaceCheckRuler(double right, double top) {
    CheckRuler ruler;
    // Measured back from the right edge, so the bar keeps its true length and the label always has
    // its 13 mm.
    const double left = right - kCheckLabelMm - kCheckRulerMm;
    const double baseline = top + kMapMm - kCheckBarMm;
    ruler.bar = {left, baseline, kCheckRulerMm, kCheckBarMm};
    // Both ends get a tick, so there is one more tick than there are millimetres.
    for (int mm = 0; mm <= static_cast<int>(kCheckRulerMm); ++mm) {
        const double length = mm % 10 == 0 ? 3.0 : mm % 5 == 0 ? 2.0 : 1.2;
        const double width = mm % 10 == 0 ? 0.2 : 0.12;
        // Centred on its millimetre, so distances between tick centres are exact whatever their
        // widths. The added bar thickness takes the tick down through the bar, leaving no gap
        // between them.
        ruler.ticks.push_back({left + mm - width / 2, baseline - length, width, length + kCheckBarMm});
    }
    ruler.label = {left + kCheckRulerMm + 1.5, top, kCheckLabelMm - 1.5, kMapMm};
    return ruler;
}

std::string RangeText(int first, int last) {
    return first == last ? std::to_string(first) : std::to_string(first) + "-" + std::to_string(last);
}
} // namespace

// Takes row and column numbers of the whole grid, not of the sheet. On a sheet whose cells start
// at row 15, row 17 lies two pitches below the grid's top. Nothing is checked, so a cell the sheet
// does not draw gives a rectangle outside its grid.
RectMm ChartSheet::Cell(int row, int column) const {
    return {grid.x + (column - cells.firstColumn) * pitchMm, grid.y + (row - cells.firstRow) * pitchMm,
            pitchMm, pitchMm};
}

// Plans the paper both ways round, chooses one plan and builds its sheets in reading order, left
// to right and then down, with the key's own sheet last if there is one. Which side of the paper
// is given as the width does not matter, as only the shorter and the longer side are used.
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
    // Automatic turning needs a real saving in sheets, so a tie stays upright.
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
    out.across = split.Across();
    out.down = split.Down();
    out.keyOnOwnSheet = split.keyOnOwnSheet;
    out.board = options.board;

    // The page map must fit its 5 mm line and 40 mm of width: one sheet down allows boxes of 4 mm,
    // two down allow 2.5, and 16 across again 2.5.
    const double box = std::min({kMapBoxMm, kMapMm / out.down, 40.0 / out.across});
    const double mapTop = m + kTitleMm + 1.0;
    const int count = split.Count();
    for (int i = 0; i < count; ++i) {
        ChartSheet sheet;
        sheet.number = i + 1;
        sheet.pitchMm = pitch;
        sheet.titleLine = {m, m, split.width - 2 * m, kTitleMm};
        for (int d = 0; d < out.down; ++d) {
            for (int a = 0; a < out.across; ++a) {
                sheet.pageMap.push_back({m + a * box, mapTop + d * box, box, box});
            }
        }
        const double textLeft = m + out.across * box + 3.0;
        sheet.checkRuler = PlaceCheckRuler(split.width - m, mapTop);
        // The text takes what lies between the map and the check ruler, 3 mm clear of both, and
        // its width is held at 0 when they leave no room.
        sheet.pageMapText = {textLeft, mapTop, std::max(0.0, sheet.checkRuler.bar.x - 3.0 - textLeft),
                             kMapMm};
        const double top = m + kHeaderMm;
        if (i < out.across * out.down) {
            const auto [firstRow, lastRow] = split.rowRuns[static_cast<std::size_t>(i / out.across)];
            const auto [firstColumn, lastColumn] = split.columnRuns[static_cast<std::size_t>(i % out.across)];
            sheet.own = {firstRow, lastRow, firstColumn, lastColumn};
            // Sheets after the first of their row or column repeat the last cells of the one before.
            sheet.cells = {std::max(1, firstRow - split.overlapRows), lastRow,
                           std::max(1, firstColumn - split.overlapColumns), lastColumn};
            const double gridWidth = sheet.cells.Columns() * pitch;
            const double gridHeight = sheet.cells.Rows() * pitch;
            const double room = split.width - 2 * m - 2 * kEdgeMm;
            // Centres the grid in the room across. The limit of 0 keeps a grid wider than the room
            // at the left edge of its band instead of pushing it into the margin.
            sheet.grid = {m + kEdgeMm + std::max(0.0, (room - gridWidth) / 2), top + kEdgeMm, gridWidth,
                          gridHeight};
            AddRules(sheet, pitch);
            AddRulers(sheet, pitch);
            AddBars(sheet, pitch);
            AddRepeated(sheet);
            if (options.board.Used()) {
                AddBoards(sheet, options.board, pitch);
            }
            if (i == 0 && !split.keyOnOwnSheet) {
                // The same sum PlanSplit tested against the page's height, and the same limit on
                // the entry width.
                AddKey(sheet, sheet.grid.bottom() + kEdgeMm + kKeyGapMm, split.width, m,
                       std::min(entryWidth, split.width - 2 * m), counts, names, options.board);
            }
        } else {
            // The key's sheet has a grid without size, and its own and cells ranges are left as
            // constructed; PageMapText recognises it by cells.Empty().
            sheet.grid = {m, top, 0, 0};
            AddKey(sheet, top, split.width, m, std::min(entryWidth, split.width - 2 * m), counts, names,
                   options.board);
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
    // The first figure includes the key's sheet, the product does not: a 2 x 2 split with a
    // separate key reads as 5 sheets, 2 x 2 and one for the key.
    return sheets.keyOnOwnSheet
               ? WithArgs(Translated("quilvane::ChartTexts", "%1 sheets, %2 x %3 and one for the key"),
                          {count, across, down})
               : WithArgs(Translated("quilvane::ChartTexts", "%1 sheets, %2 x %3"), {count, across, down});
}

// The index starts at 0 and must lie within the sheets, while the page number shown starts at 1.
// Rows and columns are those the sheet has as its own, so repeated cells are not mentioned and the
// ranges of neighbouring sheets do not overlap.
std::string PageMapText(const ChartSheets& sheets, int index) {
    const ChartSheet& sheet = sheets.sheets[static_cast<std::size_t>(index)];
    const std::string page = PageOfText(sheet.number, sheets.Count());
    if (sheet.cells.Empty()) {
        return WithArgs(Translated("quilvane::ChartTexts", "%1: key"), {page});
    }
    std::string text = WithArgs(Translated("quilvane::ChartTexts", "%1: rows %2, columns %3"),
                                {page, RangeText(sheet.own.firstRow, sheet.own.lastRow),
                                 RangeText(sheet.own.firstColumn, sheet.own.lastColumn)});
    if (const std::string boards = BoardsOnText(sheets.board, sheet.own); !boards.empty()) {
        text += " \u00b7 ";
        text += boards;
    }
    return text;
}

std::string ChartTitleText(const std::string& name, const std::string& paletteTitle, double pitchMm) {
    const std::string dot = " \u00b7 ";
    // A pitch of 2.6 gives a side of 83.2 mm. The text below spells out 32 x 32 itself, so it has
    // to be changed together with kGridSide.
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

// KeyEntryWidth measures this text to size the key's columns, so a longer wording here also widens
// the entries and can move the key to its own sheet.
std::string KeyEntryText(const KeyEntry& entry) {
    if (entry.name.empty()) {
        return CountLabel(entry.count);
    }
    return WithArgs(Translated("quilvane::ChartTexts", "Colour %1, %2: %3"),
                    {std::to_string(entry.count.colour), entry.name, CellCountText(entry.count.cells)});
}

std::string KeyTotalText(const ColourCounts& counts) {
    const std::string total = CellCountText(counts.total);
    // Found by subtraction rather than by counting, so it covers whatever cells of the grid the
    // total leaves out; at 0 the remark is dropped.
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
    // A path with the field gets its number even when there is a single sheet, unlike the suffix
    // further down. The search goes on after the inserted digits, so several fields are filled in
    // one pass.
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
    // A dot in a folder's name, or one directly after the last slash, does not start an extension:
    // "out.d/chart" becomes "out.d/chart-2" and "out/.chart" becomes "out/.chart-2", while
    // "out/chart.png" becomes "out/chart-2.png".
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

// Lists the file names an export to this path could produce before the design's colours are known.
// Colours and their names affect the number of sheets only through the key, so it lays the chart
// out for 1 to 15 colours, with and without names, and gathers the sheet counts that turn up.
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
    // Names depend on the count as well: if 1 and 2 are possible, "chart.png" yields "chart.png",
    // "chart-1.png" and "chart-2.png". Counts share many names, hence the check for duplicates.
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
