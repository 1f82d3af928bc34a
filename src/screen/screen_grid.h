// The model of what the terminal shows: 25 rows (0 is the status row) of 40
// cells with the downloaded characters that some of them are drawn with, and
// the writes that keep the terminal's zone-attribute rule.
#pragma once

#include "screen/cell.h"
#include "screen/glyph_memory.h"

namespace zepc {

constexpr int GRID_ROWS = 25;
constexpr int GRID_COLS = 40;

struct ScreenGrid {
  Cell cells[GRID_ROWS][GRID_COLS];
  GlyphMemory glyphs;  // what the cells marked ATTR_DOWNLOADED show

  Cell& At(int col, int row) { return cells[row][col]; }
  const Cell& At(int col, int row) const { return cells[row][col]; }
};
static_assert(sizeof(ScreenGrid) == 3000 + sizeof(GlyphMemory));

// The callers pass col 0..39 and row 0..24; nothing is checked.

// In a mosaic cell only conceal is a zone attribute; its background and its
// separated bit are its own and become the zone for the text that follows.
constexpr Attr MOSAIC_CARRIED = ATTR_BG | ATTR_UNDERLINE;

// Carries the zone attributes of a, just stored at (col, row), to the cells on
// its right up to the next delimiter. Col is at most 38.
void PropagateZone(ScreenGrid& grid, int col, int row, Attr a);

// Stores the cell, then carries its zone attributes to the cells on its right
// up to the next delimiter, as the terminal would show them. Nothing needs to
// move when the cell on the right already shows the same zone, which is the
// usual case and is checked here, inline. PutCellAt takes the address of the
// cell at (col, row) as well, for a caller walking a row.
inline void PutCellAt(ScreenGrid& grid, Cell* cell, int col, int row, std::uint8_t ch, Attr a) {
  *cell = Cell{ch, a};
  if (col >= GRID_COLS - 1) return;
  const Attr next = cell[1].attr;
  const Attr shared = IsMosaic(next) ? ATTR_CONCEAL : ATTR_ZONE;
  if ((next & shared) == (a & shared)) return;
  PropagateZone(grid, col, row, a);
}
inline void PutCell(ScreenGrid& grid, int col, int row, std::uint8_t ch, Attr a) {
  PutCellAt(grid, &grid.cells[row][col], col, row, ch, a);
}

// The covered halves that a character of double size at (col, row) writes
// over, each with PutCell (with propagate) or stored directly.
void PutCoveredHalves(ScreenGrid& grid, int col, int row, Attr a, bool propagate);

// Writes a character and the covered halves its size calls for, each with
// PutCell; the character's own cell is written last.
inline void PutGlyph(ScreenGrid& grid, int col, int row, std::uint8_t ch, Attr a) {
  if (a & ATTR_SIZE) PutCoveredHalves(grid, col, row, a, true);
  PutCell(grid, col, row, ch, a);
}

// The same cells as PutGlyph, stored directly with no propagation.
inline void PutGlyphNoPropagate(ScreenGrid& grid, int col, int row, std::uint8_t ch, Attr a) {
  grid.At(col, row) = Cell{ch, a};
  if (a & ATTR_SIZE) PutCoveredHalves(grid, col, row, a, false);
}

// Moves rows firstRow + 1 .. lastRow up by one and blanks lastRow, as the
// screen scrolls in roll mode.
void ScrollRowsUp(ScreenGrid& grid, int firstRow, int lastRow);

// Moves rows firstRow .. lastRow - 1 down by one and blanks firstRow.
void ScrollRowsDown(ScreenGrid& grid, int firstRow, int lastRow);

// Every cell CHAR_EMPTY with ATTR_BLANK, every downloaded pattern clear. A
// null grid is left alone.
void ClearGrid(ScreenGrid* grid);

}  // namespace zepc
