// Row and cell editing: inserting and deleting rows and characters, and
// erasing. Blank cells are stored directly; each erased stretch propagates
// once, from its first column, so the zones to its right stay right.
#include <algorithm>
#include <array>
#include <iterator>

#include "emulator/screen_ops.h"

namespace zepc {

namespace {

constexpr int LAST_COL = GRID_COLS - 1;
constexpr int LAST_ROW = GRID_ROWS - 1;
constexpr Cell BLANK_CELL{CHAR_EMPTY, ATTR_BLANK};

constexpr std::array<Cell, GRID_COLS> MakeBlankRow() {
  std::array<Cell, GRID_COLS> row{};
  row.fill(BLANK_CELL);
  return row;
}
constexpr std::array<Cell, GRID_COLS> BLANK_ROW = MakeBlankRow();

// Rows that the row operations move: the page area but its last row.
bool IsMovableRow(int r) {
  return r >= 1 && r < LAST_ROW;
}

}  // namespace

void InsertRow(Emulator& emu, int r) {
  if (IsMovableRow(r)) ScrollRowsDown(*emu.grid, r, LAST_ROW);
}

void DeleteRow(Emulator& emu, int r) {
  if (IsMovableRow(r)) ScrollRowsUp(*emu.grid, r, LAST_ROW);
}

void EraseInRow(Emulator& emu, int row, int first, int last) {
  first = std::clamp(first, 0, LAST_COL);
  last = std::min(last, LAST_COL);
  Cell* const cells = emu.grid->cells[row];
  for (int c = first + 1; c <= last; ++c)
    cells[c] = BLANK_CELL;
  PutCell(*emu.grid, first, row, CHAR_EMPTY, ATTR_BLANK);
}

void EraseRows(Emulator& emu, int first, int last) {
  // A whole blank row leaves nothing to propagate: the rows are filled.
  first = std::max(first, 0);
  last = std::min(last, LAST_ROW);
  for (int r = first; r <= last; ++r)
    std::copy(std::begin(BLANK_ROW), std::end(BLANK_ROW), emu.grid->cells[r]);
}

void DeleteChars(Emulator& emu, int col, int row, int n) {
  if (n < 1) return;
  if (col + n >= GRID_COLS) {
    EraseInRow(emu, row, col, LAST_COL);
    return;
  }
  ScreenGrid& grid = *emu.grid;
  for (int i = col + n; i <= LAST_COL; ++i) {
    const Cell moved = grid.At(i, row);
    PutCell(grid, i - n, row, moved.ch, moved.attr);
  }
  EraseInRow(emu, row, GRID_COLS - n, LAST_COL);
}

void InsertChars(Emulator& emu, int col, int row, int n) {
  if (n < 1) return;
  if (col + n >= GRID_COLS) {
    EraseInRow(emu, row, col, LAST_COL);
    return;
  }
  Cell* const cells = emu.grid->cells[row];
  std::copy_backward(cells + col, cells + GRID_COLS - n, cells + GRID_COLS);
  EraseInRow(emu, row, col, col + n - 1);
}

}  // namespace zepc
