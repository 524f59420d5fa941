#pragma once

#include <array>
#include <string>
#include <vector>

#include "chart/chart_page.hpp"

namespace quilvane {

// How the sheets of a chart are turned: the way that needs fewer sheets (portrait on a tie), or one
// the user insists on.
enum class SheetOrientation { Auto, Portrait, Landscape };

// The pitch a chart is drawn at until the user chooses another: a common bead size.
inline constexpr double kDefaultPitchMm = 5.0;

// The pegboards a design is worked on, in pegs across and down; none when either is 0.
struct BoardSize {
    int columns = 0;
    int rows = 0;
    [[nodiscard]] bool Used() const { return columns > 0 && rows > 0; }
    friend bool operator==(const BoardSize&, const BoardSize&) = default;
};
inline constexpr int kSmallestBoardPegs = 8;
inline constexpr int kLargestBoardPegs = 100;
// The rows and columns of its neighbour a sheet may repeat, so neighbouring sheets line up.
inline constexpr int kLargestOverlap = 3;

struct ChartSheetOptions {
    double pitchMm = kDefaultPitchMm; // centre-to-centre distance of neighbouring cells, as on a pegboard
    SheetOrientation orientation = SheetOrientation::Auto;
    double marginMm = 10.0; // kept clear on every side of every sheet
    BoardSize board;        // outlined and named on the sheets, which split at board edges where they can
    int overlap = 0;        // 0..kLargestOverlap
};

// Rows and columns of the design, 1..32, both ends included; empty when a last is below its first.
struct CellRange {
    int firstRow = 1;
    int lastRow = 0;
    int firstColumn = 1;
    int lastColumn = 0;
    [[nodiscard]] bool Empty() const { return lastRow < firstRow || lastColumn < firstColumn; }
    [[nodiscard]] int Rows() const { return Empty() ? 0 : lastRow - firstRow + 1; }
    [[nodiscard]] int Columns() const { return Empty() ? 0 : lastColumn - firstColumn + 1; }
    [[nodiscard]] bool Contains(int row, int column) const {
        return row >= firstRow && row <= lastRow && column >= firstColumn && column <= lastColumn;
    }
    friend bool operator==(const CellRange&, const CellRange&) = default;
};

struct PointMm {
    double x = 0, y = 0;
};

// A row or column number beside the grid, centred in `at`.
struct RulerMark {
    int number = 0; // 1..32
    RectMm at;
};

// A line of the grid, as the thin rectangle it is drawn as.
struct GridRule {
    RectMm at;
    bool heavy = false; // every fifth line and the chart's outer edges
};

// One colour of the key: a swatch holding the colour's number, then its text.
struct KeyEntry {
    ColourCount count;
    std::string name; // the colour's own name; empty for the built-in palettes
    RectMm swatch;
    RectMm label;
};

// A bar of exactly kCheckRulerMm with a tick every millimetre, longer every fifth and tenth, and
// its length written beside it, so the crafter can measure that the printer kept true scale.
inline constexpr double kCheckRulerMm = 50.0;
struct CheckRuler {
    RectMm bar;                // kCheckRulerMm long, along the bottom of the ticks
    std::vector<RectMm> ticks; // 0..50 mm from the bar's left end, each centred on its millimetre
    RectMm label;              // "50 mm"
};

// A board's letter or number beside the grid, centred in `at`: boards are named by their row of
// boards, a letter from A at the top, then their column of boards, a number from 1 at the left.
struct BoardMark {
    std::string text;
    RectMm at;
};

// The cells of each colour on each board, as a table under the key: a row per board, a column per
// colour of the key, and the board's total.
struct BoardTable {
    RectMm heading;               // "Cells per board (29 x 29 pegs)"
    std::vector<RectMm> swatches; // above the columns, one per colour of the key, in its order
    RectMm totalHeading;          // "All"
    struct Row {
        std::string name; // "A1"
        RectMm nameCell;  // the name and the board's size on the chart
        std::vector<RectMm> counts;
        RectMm total;
    };
    std::vector<Row> rows;
    [[nodiscard]] bool Empty() const { return rows.empty(); }
};

// Everything placed on one sheet, in millimetres from the sheet's top-left corner.
struct ChartSheet {
    int number = 1;     // 1..n
    double pitchMm = 0; // every cell is a square of this side
    CellRange cells;    // every cell drawn; empty on a sheet that holds only the key
    // The sheet's own cells: `cells` less the rows and columns it repeats from the sheets above and to
    // its left, which are drawn lighter.
    CellRange own;
    RectMm titleLine;                     // the chart's title on the left, "page i of n" on the right
    RectMm pageMapText;                   // "page 2 of 4: rows 1-16, columns 17-32"
    std::vector<RectMm> pageMap;          // one small box per sheet of cells, laid out as the sheets are
    RectMm grid;                          // the sheet's cells, the first at its top-left corner
    std::vector<RulerMark> columnNumbers; // above and below the grid
    std::vector<RulerMark> rowNumbers;    // left and right of the grid
    std::vector<GridRule> rules;
    // The centre bars, between rows 16 and 17 and between columns 16 and 17, where they cross or
    // border this sheet; empty where they do not.
    RectMm acrossBar;
    RectMm uprightBar;
    std::vector<std::array<PointMm, 3>> arrows; // where a centre bar meets an edge of the grid
    std::vector<KeyEntry> key;
    RectMm keyTotal;                   // "Total: 1024 cells"; empty without the key
    CheckRuler checkRuler;             // on every sheet, at the right of the page map's line
    std::vector<RectMm> repeated;      // over the repeated cells, to be washed lighter
    std::vector<RectMm> boardEdges;    // heavier than the grid, where the edges of boards cross the grid
    std::vector<BoardMark> boardMarks; // board rows' letters left of the grid, columns' numbers above
    BoardTable boardTable;             // under the key, when the chart has boards
    [[nodiscard]] bool HasKey() const { return keyTotal.width > 0; }
    [[nodiscard]] bool Repeated(int row, int column) const {
        return cells.Contains(row, column) && !own.Contains(row, column);
    }
    // Precondition: cells.Contains(row, column).
    [[nodiscard]] RectMm Cell(int row, int column) const;
};

// The whole chart split at cell boundaries over as many sheets as it needs, row of sheets by row of
// sheets (left to right, then down); the key on the first sheet, or on one more sheet of its own.
struct ChartSheets {
    double pitchMm = 0;
    double widthMm = 0; // of every sheet, as turned
    double heightMm = 0;
    bool landscape = false;
    int across = 0; // sheets of cells side by side
    int down = 0;
    bool keyOnOwnSheet = false;
    BoardSize board;
    std::vector<ChartSheet> sheets;
    [[nodiscard]] int Count() const { return static_cast<int>(sheets.size()); }
};

// Precondition: IsAllowedPitch(options.pitchMm); `paper` in either orientation. names[k - 1] is
// colour k's own name, empty for none.
ChartSheets LayOutChartSheets(const PageSize& paper, const ChartSheetOptions& options,
                              const ColourCounts& counts,
                              const std::array<std::string, kColoursPerPalette>& names = {});

// "fits on one sheet", "4 sheets, 2 x 2", "3 sheets, 1 x 2 and one for the key".
std::string SheetCountText(const ChartSheets& sheets);
// "page 2 of 4: rows 1-16, columns 17-32", or "page 3 of 3: key".
std::string PageMapText(const ChartSheets& sheets, int index);
// "photo · Palette 7/16 · 8 mm pitch · 32 x 32 cells, 256 x 256 mm", with the palette's title given
// (a colour set's name in its place); the name left out when empty.
std::string ChartTitleText(const std::string& name, const std::string& paletteTitle, double pitchMm);
// "50 mm", the length of the check ruler.
std::string CheckRulerText();
// "page 1 of 4".
std::string PageOfText(int number, int count);
// "Colour 7: 132 cells", or with a name "Colour 7, Crimson: 132 cells".
std::string KeyEntryText(const KeyEntry& entry);
// "Total: 1024 cells", with the switched-off cells when there are any.
std::string KeyTotalText(const ColourCounts& counts);
// The line under the key: the total, then the isolated cells ("... · Isolated: 7 cells").
std::string KeyFootText(const ColourCounts& counts);

// The file a sheet of a PNG chart goes to: `path` itself for a chart of one sheet; otherwise
// {page} replaced by the sheet's number, or "-1", "-2" ... before the extension. number 1..count.
std::string SheetFilePath(const std::string& path, int number, int count);

// Every file a PNG chart at `path` may be written to on `paper` with `options`, whatever colours it
// uses, each named at most `longestName` (empty for colours without names): the number of sheets
// depends on how much room the key takes.
std::vector<std::string> PossibleSheetFiles(const std::string& path, const PageSize& paper,
                                            const ChartSheetOptions& options,
                                            const std::string& longestName = {});

} // namespace quilvane
