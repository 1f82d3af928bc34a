// The terminal's rule for where the cursor goes after it draws a character,
// shared by the encoder's model and the emulator.
#pragma once

#include "screen/cell.h"
#include "screen/screen_grid.h"

namespace zepc {

constexpr int LAST_GRID_COL = GRID_COLS - 1;
constexpr int LAST_GRID_ROW = GRID_ROWS - 1;

struct CursorAdvance {
  int col = 0;
  int row = 0;
  bool wrapped = false;  // the character went past the end of its row
  int scrolls = 0;       // times the page area scrolls up first (roll mode only): 0, 1 or 2
};

// The cursor after a character drawn at (col, row) with attributes a: one
// column on, two for double width. Past column 39 it goes to column 0 of the
// next row, two rows down for double height; past row 24 it goes back to the
// top (row 1, or row 2 for double height) in page mode, while in roll mode the
// page area scrolls up once per row gone past and the cursor stays on row 24.
// On the status row it stops in column 39. A calculation only: the caller
// scrolls its own screen.
constexpr CursorAdvance AdvancePastChar(int col, int row, Attr a, bool roll) {
  CursorAdvance next;
  next.col = col + ((a & ATTR_DOUBLE_WIDTH) ? 2 : 1);
  next.row = row;
  if (next.col <= LAST_GRID_COL) return next;
  next.wrapped = true;
  if (row == 0) {
    next.col = LAST_GRID_COL;
    return next;
  }
  next.col = 0;
  const int rows = (a & ATTR_DOUBLE_HEIGHT) ? 2 : 1;
  next.row = row + rows;
  if (next.row <= LAST_GRID_ROW) return next;
  if (roll) {
    next.scrolls = next.row - LAST_GRID_ROW;
    next.row = LAST_GRID_ROW;
  } else {
    next.row = rows;
  }
  return next;
}

}  // namespace zepc
