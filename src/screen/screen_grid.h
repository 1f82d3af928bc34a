// The model of what the terminal shows: 25 rows (0 is the status row) of 40
// cells, and the writes that keep the terminal's zone-attribute rule.
#pragma once

#include "screen/cell.h"

namespace zepc {

constexpr int GRID_ROWS = 25;
constexpr int GRID_COLS = 40;

struct ScreenGrid {
  Cell cells[GRID_ROWS][GRID_COLS];

  Cell& At(int col, int row) { return cells[row][col]; }
  const Cell& At(int col, int row) const { return cells[row][col]; }
};
static_assert(sizeof(ScreenGrid) == 3000);

// The callers pass col 0..39 and row 0..24; nothing is checked.

// Stores the cell, then carries its zone attributes to the cells on its right
// up to the next delimiter, as the terminal would show them.
void PutCell(ScreenGrid& grid, int col, int row, std::uint8_t ch, Attr a);

// Writes a character and the covered halves its size calls for, each with
// PutCell; the character's own cell is written last.
void PutGlyph(ScreenGrid& grid, int col, int row, std::uint8_t ch, Attr a);

// The same cells as PutGlyph, stored directly with no propagation.
void PutGlyphNoPropagate(ScreenGrid& grid, int col, int row, std::uint8_t ch, Attr a);

// Moves rows firstRow + 1 .. lastRow up by one and blanks lastRow, as the
// screen scrolls in roll mode.
void ScrollRowsUp(ScreenGrid& grid, int firstRow, int lastRow);

// Moves rows firstRow .. lastRow - 1 down by one and blanks firstRow.
void ScrollRowsDown(ScreenGrid& grid, int firstRow, int lastRow);

// Every cell CHAR_EMPTY with ATTR_BLANK. A null grid is left alone.
void ClearGrid(ScreenGrid* grid);

}  // namespace zepc
