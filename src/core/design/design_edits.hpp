#pragma once

#include <array>
#include <vector>

#include "colour/grids.hpp"

namespace quilvane {

// One cell of a design changed by hand: cell 1..1024 (row-major, cell (r, c) is 32 * (r - 1) + c) and
// its colour number (1..15) before and after.
struct CellChange {
    int cell = 0;
    int before = 0;
    int after = 0;
    friend bool operator==(const CellChange&, const CellChange&) = default;
};

// The cells one edit changes, each once, in the order they were changed.
using CellChanges = std::vector<CellChange>;

// Row and column (1..32) of cell 1..1024.
struct CellPlace {
    int row = 1;
    int column = 1;
};
constexpr CellPlace PlaceOfCell(int cell) {
    return {(cell - 1) / kGridSide + 1, (cell - 1) % kGridSide + 1};
}
constexpr int CellNumber(int row, int column) {
    return kGridSide * (row - 1) + column;
}

// Sets every changed cell to its colour after (redo) or before (undo) the edit.
void ApplyAfter(ColourGrid& design, const CellChanges& changes);
void ApplyBefore(ColourGrid& design, const CellChanges& changes);

// Adds painting `cell` with `colour` to a stroke, unless the stroke holds the cell already or the cell has
// that colour; true when added. Precondition: 1 <= cell <= 1024, colour 1..15.
bool AddToStroke(CellChanges& stroke, const ColourGrid& design, int cell, int colour);

// A cell is isolated when none of its up to four neighbours inside the grid (up, down, left, right) has its
// colour number; a switched-off colour is a colour like any other. isolated[cell - 1].
std::array<bool, kGridCells> IsolatedCells(const ColourGrid& design);
int CountIsolated(const ColourGrid& design);

// Each isolated cell takes the colour most of its neighbours have, the lower colour number on a tie; every
// choice is made from `design` as given, so one tidied cell never decides another.
CellChanges TidyIsolated(const ColourGrid& design);

// The cells joined to cell (row, column) through up, down, left and right neighbours of its colour, all
// set to `colour`; nothing when they have it already. Preconditions: 1 <= row, column <= 32, colour 1..15.
CellChanges FillRegion(const ColourGrid& design, int row, int column, int colour);

} // namespace quilvane
