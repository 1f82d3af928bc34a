#include "screen/screen_grid.h"

#include <algorithm>
#include <iterator>

namespace zepc {

namespace {

// In a mosaic cell only conceal is a zone attribute; its background and its
// separated bit are its own and become the zone for the text that follows.
constexpr Attr MOSAIC_CARRIED = ATTR_BG | ATTR_UNDERLINE;

}  // namespace

void PutCell(ScreenGrid& grid, int col, int row, std::uint8_t ch, Attr a) {
  grid.At(col, row) = Cell{ch, a};
  if (col == GRID_COLS - 1) return;

  const Attr next = grid.At(col + 1, row).attr;
  if (IsMosaic(next)) {
    if ((next & ATTR_CONCEAL) == (a & ATTR_CONCEAL)) return;
  } else if ((next & ATTR_ZONE) == (a & ATTR_ZONE)) {
    return;
  }

  Attr carried = a;
  for (int c = col + 1; c < GRID_COLS; ++c) {
    Cell& cell = grid.At(c, row);
    if (cell.attr & ATTR_DELIMITER) break;
    if (IsMosaic(cell.attr)) {
      carried = static_cast<Attr>((carried & ~MOSAIC_CARRIED) | (cell.attr & MOSAIC_CARRIED));
      cell.attr = static_cast<Attr>((cell.attr & ~ATTR_CONCEAL) | (carried & ATTR_CONCEAL));
    } else {
      cell.attr = static_cast<Attr>((cell.attr & ~ATTR_ZONE) | (carried & ATTR_ZONE));
    }
  }
}

void PutGlyph(ScreenGrid& grid, int col, int row, std::uint8_t ch, Attr a) {
  const bool wide = (a & ATTR_DOUBLE_WIDTH) && col <= GRID_COLS - 2;
  if ((a & ATTR_DOUBLE_HEIGHT) && row >= 2) {
    if (wide) PutCell(grid, col + 1, row - 1, CHAR_COVERED, a);
    PutCell(grid, col, row - 1, CHAR_COVERED, a);
  }
  if (wide) PutCell(grid, col + 1, row, CHAR_COVERED, a);
  PutCell(grid, col, row, ch, a);
}

void PutGlyphNoPropagate(ScreenGrid& grid, int col, int row, std::uint8_t ch, Attr a) {
  const bool wide = (a & ATTR_DOUBLE_WIDTH) && col <= GRID_COLS - 2;
  grid.At(col, row) = Cell{ch, a};
  if ((a & ATTR_DOUBLE_HEIGHT) && row >= 2) {
    grid.At(col, row - 1) = Cell{CHAR_COVERED, a};
    if (wide) grid.At(col + 1, row - 1) = Cell{CHAR_COVERED, a};
  }
  if (wide) grid.At(col + 1, row) = Cell{CHAR_COVERED, a};
}

namespace {

void BlankRow(ScreenGrid& grid, int row) {
  for (Cell& cell : grid.cells[row])
    cell = Cell{CHAR_EMPTY, ATTR_BLANK};
}

}  // namespace

void ScrollRowsUp(ScreenGrid& grid, int firstRow, int lastRow) {
  for (int row = firstRow; row < lastRow; ++row) {
    std::copy(std::begin(grid.cells[row + 1]), std::end(grid.cells[row + 1]), grid.cells[row]);
  }
  BlankRow(grid, lastRow);
}

void ScrollRowsDown(ScreenGrid& grid, int firstRow, int lastRow) {
  for (int row = lastRow; row > firstRow; --row) {
    std::copy(std::begin(grid.cells[row - 1]), std::end(grid.cells[row - 1]), grid.cells[row]);
  }
  BlankRow(grid, firstRow);
}

void ClearGrid(ScreenGrid* grid) {
  if (grid == nullptr) return;
  for (auto& row : grid->cells) {
    for (Cell& cell : row)
      cell = Cell{CHAR_EMPTY, ATTR_BLANK};
  }
}

}  // namespace zepc
