#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "chart/chart_page.hpp"
#include "chart/chart_sheets.hpp"
#include "colour/grids.hpp"

namespace quilvane {

// One pegboard of a chart: the design's cells it holds, the boards laid edge to edge from the
// top-left corner, so the last in a row or column may be only partly used.
struct Board {
    std::string name; // "A1": the row of boards as a letter from A, the column as a number from 1
    int boardRow = 1; // 1 at the top
    int boardColumn = 1;
    CellRange cells;
    friend bool operator==(const Board&, const Board&) = default;
};

// The pegboard sizes offered to the user, square: the common large and small boards.
inline constexpr std::array<int, 2> kOfferedBoardPegs = {29, 14};

// Every board of a chart, row of boards by row of boards, left to right; none without boards.
std::vector<Board> LayOutBoards(const BoardSize& size);

// "A1" for the first board of the first row of boards; "B3" for the third of the second row.
std::string BoardName(int boardRow, int boardColumn);

// The cells of each switched-on colour on one board.
struct BoardCount {
    Board board;
    std::vector<ColourCount> used; // by colour number, colours with at least one cell
    int total = 0;
};

// colours[i] is the colour number (1..15) of the cell at row-major position i as the chart lies
// (mirrored when it is), 0 for a switched-off one, which is not counted.
std::vector<BoardCount> CountBoards(const BoardSize& size,
                                    const std::array<std::uint8_t, kGridCells>& colours);

// "29 x 29 pegs"; "no boards" without.
std::string BoardSizeText(const BoardSize& size);
// How a board size is written to be read back: "29", "29x14", or "none".
std::string BoardSizeValue(const BoardSize& size);

// "4 boards: A1 29 x 29, A2 3 x 29, B1 29 x 3, B2 3 x 3", each as much of the board as the design
// covers; "1 board: A1 32 x 32". Empty without boards.
std::string BoardsText(const BoardSize& size);

// "board A1" or "boards A1, A2": the boards whose cells lie on `cells`.
std::string BoardsOnText(const BoardSize& size, const CellRange& cells);

// A typed board size: "29" for a square board, "29x14" or "29 x 14" for 29 pegs across and 14 down,
// with or without "pegs" after it; "none" or nothing for none; or why it is not one.
struct BoardReading {
    std::optional<BoardSize> size;
    std::string problem; // set when size is empty
};
BoardReading ReadBoardSize(const std::string& text);

} // namespace quilvane
