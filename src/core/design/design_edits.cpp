/*
 * Works out edits to a colour grid as lists of cell changes, and puts such lists into the grid.
 * TidyIsolated and FillRegion leave the design they are given alone and return what would change;
 * ApplyAfter then carries the list out and ApplyBefore takes it back. Both can walk the list
 * forwards because it holds a cell once at most. AddToStroke builds a list cell by cell and reads
 * the old colour from the design, so a cell must be added before it is painted.
 */
#include "design/design_edits.hpp"

#include <algorithm>
#include <cassert>

namespace quilvane {

namespace {
int ColourOf(const ColourGrid& design, int cell) {
    return design.Cells()[static_cast<std::size_t>(cell - 1)];
}

void SetCell(ColourGrid& design, int cell, int colour) {
    const CellPlace place = PlaceOfCell(cell);
    design.Set(place.row, place.column, colour);
}

// The neighbours of a cell inside the grid: up to four, the rest 0.
std::array<int, 4> Neighbours(int cell) {
    const CellPlace p = PlaceOfCell(cell);
    std::array<int, 4> around{};
    std::size_t n = 0;
    // The row and column tests keep the steps from leaving the grid or wrapping round its edge:
    // cell 33 (row 2, column 1) gets 1, 65 and 34, but not 32, which ends the row above.
    if (p.row > 1) {
        around[n++] = cell - kGridSide;
    }
    if (p.row < kGridSide) {
        around[n++] = cell + kGridSide;
    }
    if (p.column > 1) {
        around[n++] = cell - 1;
    }
    if (p.column < kGridSide) {
        around[n++] = cell + 1;
    }
    return around;
}
} // namespace

void ApplyAfter(ColourGrid& design, const CellChanges& changes) {
    for (const CellChange& change : changes) {
        SetCell(design, change.cell, change.after);
    }
}

void ApplyBefore(ColourGrid& design, const CellChanges& changes) {
    for (const CellChange& change : changes) {
        SetCell(design, change.cell, change.before);
    }
}

bool AddToStroke(CellChanges& stroke, const ColourGrid& design, int cell, int colour) {
    const int before = ColourOf(design, cell);
    // A cell the stroke holds already keeps its first entry, so undo returns to the colour from
    // before the stroke.
    if (before == colour || std::any_of(stroke.begin(), stroke.end(),
                                        [cell](const CellChange& change) { return change.cell == cell; })) {
        return false;
    }
    stroke.push_back({cell, before, colour});
    return true;
}

std::array<bool, kGridCells> IsolatedCells(const ColourGrid& design) {
    std::array<bool, kGridCells> isolated{};
    for (int cell = 1; cell <= kGridCells; ++cell) {
        const int colour = ColourOf(design, cell);
        bool alone = true;
        for (const int next : Neighbours(cell)) {
            if (next != 0 && ColourOf(design, next) == colour) {
                alone = false;
            }
        }
        isolated[static_cast<std::size_t>(cell - 1)] = alone;
    }
    return isolated;
}

int CountIsolated(const ColourGrid& design) {
    int count = 0;
    for (const bool alone : IsolatedCells(design)) {
        count += alone ? 1 : 0;
    }
    return count;
}

CellChanges TidyIsolated(const ColourGrid& design) {
    const std::array<bool, kGridCells> isolated = IsolatedCells(design);
    CellChanges changes;
    for (int cell = 1; cell <= kGridCells; ++cell) {
        if (!isolated[static_cast<std::size_t>(cell - 1)]) {
            continue;
        }
        std::array<int, kColoursPerPalette + 1> votes{};
        for (const int next : Neighbours(cell)) {
            if (next != 0) {
                ++votes[static_cast<std::size_t>(ColourOf(design, next))];
            }
        }
        // Only a strictly higher count replaces the best, so two neighbours of 3 and two of 7 give
        // 3. A cell has at least two neighbours, so the winner has a vote, and it differs from the
        // cell's own colour, which no neighbour has.
        int best = 1;
        for (int colour = 2; colour <= kColoursPerPalette; ++colour) {
            if (votes[static_cast<std::size_t>(colour)] > votes[static_cast<std::size_t>(best)]) {
                best = colour;
            }
        }
        changes.push_back({cell, ColourOf(design, cell), best});
    }
    return changes;
}

CellChanges FillRegion(const ColourGrid& design, int row, int column, int colour) {
    assert(colour >= 1 && colour <= kColoursPerPalette);
    const int start = CellNumber(row, column);
    const int from = ColourOf(design, start);
    CellChanges changes;
    if (from == colour) {
        return changes;
    }
    std::array<bool, kGridCells> seen{};
    std::vector<int> waiting{start};
    seen[static_cast<std::size_t>(start - 1)] = true;
    while (!waiting.empty()) {
        const int cell = waiting.back();
        waiting.pop_back();
        changes.push_back({cell, from, colour});
        for (const int next : Neighbours(cell)) {
            if (next != 0 && !seen[static_cast<std::size_t>(next - 1)] && ColourOf(design, next) == from) {
                // Marked when queued, not when taken out; a cell reached from two sides would
                // otherwise be listed twice.
                seen[static_cast<std::size_t>(next - 1)] = true;
                waiting.push_back(next);
            }
        }
    }
    return changes;
}

} // namespace quilvane
