/*
 * Divides the design's grid into pegboards, counts the colours on each and puts sizes and boards
 * into words. LayOutBoards is the base: the counts and both lists of names walk its result, so
 * they agree on order, names and the cut at the grid's edge. ReadBoardSize goes the other way,
 * from typed text to a size, and reads the form BoardSizeValue writes.
 */
#include "chart/chart_boards.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "text/translated.hpp"

namespace quilvane {

namespace {
// Drops blanks anywhere in the text, so "29 X 14 Pegs" becomes "29x14pegs". The cast to unsigned
// char is needed because tolower is undefined for negative char values.
std::string Lowered(const std::string& text) {
    std::string out;
    for (const char ch : text) {
        if (ch != ' ' && ch != '\t') {
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        }
    }
    return out;
}

std::optional<int> Pegs(const std::string& text) {
    int pegs = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, pegs);
    // The whole text must be a number: "29a" stops before the end, and a number too large for an
    // int sets ec. A minus sign gets through, so the range is left to the caller.
    if (text.empty() || ec != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return pegs;
}

std::string SizeText(int columns, int rows) {
    std::string text = std::to_string(columns);
    text += " x ";
    text += std::to_string(rows);
    return text;
}
} // namespace

std::vector<Board> LayOutBoards(const BoardSize& size) {
    std::vector<Board> boards;
    if (!size.Used()) {
        return boards;
    }
    // The steps are the board's own rows and columns, so both must be at least 1 for the loops to
    // end. On a side of 32 with 29 pegs, top takes the values 1 and 30.
    for (int top = 1, row = 1; top <= kGridSide; top += size.rows, ++row) {
        for (int left = 1, column = 1; left <= kGridSide; left += size.columns, ++column) {
            // The last row and column are cut at the grid's edge: a board of 29 starting at column
            // 30 would reach 58 and ends at 32, so it holds 3 columns.
            boards.push_back({BoardName(row, column),
                              row,
                              column,
                              {top, std::min(kGridSide, top + size.rows - 1), left,
                               std::min(kGridSide, left + size.columns - 1)}});
        }
    }
    return boards;
}

std::string BoardName(int boardRow, int boardColumn) {
    // Row 2 gives 'A' + 2 - 1, which is 'B'. The letters last for rows 1 to 26 only.
    std::string name(1, static_cast<char>('A' + boardRow - 1));
    name += std::to_string(boardColumn);
    return name;
}

std::vector<BoardCount> CountBoards(const BoardSize& size,
                                    const std::array<std::uint8_t, kGridCells>& colours) {
    std::vector<BoardCount> out;
    for (const Board& board : LayOutBoards(size)) {
        std::array<int, kColoursPerPalette> cells{};
        for (int r = board.cells.firstRow; r <= board.cells.lastRow; ++r) {
            for (int c = board.cells.firstColumn; c <= board.cells.lastColumn; ++c) {
                const int colour = colours[CellIndex(r, c)];
                // Besides leaving out switched-off cells, this keeps a number outside the palette
                // from indexing past cells.
                if (colour >= 1 && colour <= kColoursPerPalette) {
                    ++cells[static_cast<std::size_t>(colour - 1)];
                }
            }
        }
        BoardCount count{board, {}, 0};
        for (int k = 1; k <= kColoursPerPalette; ++k) {
            if (const int n = cells[static_cast<std::size_t>(k - 1)]; n > 0) {
                count.used.push_back({k, n});
                count.total += n;
            }
        }
        // A board without any counted cell is added too, with an empty list and a total of 0, so
        // the counts match LayOutBoards entry for entry.
        out.push_back(std::move(count));
    }
    return out;
}

std::string BoardSizeText(const BoardSize& size) {
    return size.Used() ? SizeText(size.columns, size.rows) + " pegs" : std::string("no boards");
}

std::string BoardSizeValue(const BoardSize& size) {
    if (!size.Used()) {
        return "none";
    }
    // One number is enough for a square board, because ReadBoardSize uses a lone number for both
    // sides.
    if (size.columns == size.rows) {
        return std::to_string(size.columns);
    }
    std::string text = std::to_string(size.columns);
    text += 'x';
    text += std::to_string(size.rows);
    return text;
}

std::string BoardsText(const BoardSize& size) {
    const std::vector<Board> boards = LayOutBoards(size);
    if (boards.empty()) {
        return {};
    }
    std::string list;
    for (std::size_t i = 0; i < boards.size(); ++i) {
        list += i == 0 ? "" : ", ";
        list += boards[i].name;
        list += ' ';
        list += SizeText(boards[i].cells.Columns(), boards[i].cells.Rows());
    }
    const int count = static_cast<int>(boards.size());
    // count goes in as %n, so that a translation can choose its plural form, while %1 takes the
    // list.
    return WithArgs(count == 1 ? Translated("quilvane::ChartTexts", "%n board: %1", nullptr, count)
                               : Translated("quilvane::ChartTexts", "%n boards: %1", nullptr, count),
                    {list});
}

std::string BoardsOnText(const BoardSize& size, const CellRange& cells) {
    std::vector<std::string> names;
    for (const Board& board : LayOutBoards(size)) {
        // Two ranges meet when each starts no later than the other ends. Cells in rows 1 to 20 and
        // columns 28 to 32 meet A1 (columns 1 to 29) and A2 (30 to 32) of 29-peg boards, but not
        // the B boards, which start at row 30.
        const bool meets = board.cells.firstRow <= cells.lastRow && cells.firstRow <= board.cells.lastRow &&
                           board.cells.firstColumn <= cells.lastColumn &&
                           cells.firstColumn <= board.cells.lastColumn;
        // An empty range is ruled out separately, since its bounds alone could still pass the
        // comparison.
        if (meets && !cells.Empty()) {
            names.push_back(board.name);
        }
    }
    if (names.empty()) {
        return {};
    }
    std::string list;
    for (std::size_t i = 0; i < names.size(); ++i) {
        list += i == 0 ? "" : ", ";
        list += names[i];
    }
    return WithArgs(names.size() == 1 ? Translated("quilvane::ChartTexts", "board %1")
                                      : Translated("quilvane::ChartTexts", "boards %1"),
                    {list});
}

BoardReading ReadBoardSize(const std::string& text) {
    std::string value = Lowered(text);
    // Longer than 4, so that "pegs" alone is not cut down to nothing and read as no boards; it
    // stays whole and fails as a number.
    if (value.size() > 4 && value.compare(value.size() - 4, 4, "pegs") == 0) {
        value.resize(value.size() - 4);
    }
    if (value.empty() || value == "none") {
        return {BoardSize{}, {}};
    }
    const std::size_t by = value.find('x');
    const std::optional<int> columns = Pegs(value.substr(0, by));
    // Without an x the one number counts for both sides. With "29x" the second part is empty and
    // with "29x14x2" it is "14x2"; Pegs turns down both.
    const std::optional<int> rows = by == std::string::npos ? columns : Pegs(value.substr(by + 1));
    const std::string problem = WithArgs(
        Translated("quilvane::ChartTexts",
                   "A board is a number of pegs from %1 to %2, as 29, or across x down, as 29 x 14."),
        {std::to_string(kSmallestBoardPegs), std::to_string(kLargestBoardPegs)});
    if (!columns || !rows) {
        return {std::nullopt, problem};
    }
    // Both sides must be in range, so one that is too small or too large refuses the whole size
    // rather than being adjusted.
    for (const int pegs : {*columns, *rows}) {
        if (pegs < kSmallestBoardPegs || pegs > kLargestBoardPegs) {
            return {std::nullopt, problem};
        }
    }
    return {BoardSize{*columns, *rows}, {}};
}

} // namespace quilvane
