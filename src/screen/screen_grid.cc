/*
 * Writes, scrolls and blanks cells of the grid. The covered halves of a large character go through
 * PutCell, which calls PropagateZone when the neighbour's zone differs, or straight into the grid.
 * Scrolling copies whole rows as they are, with no propagation.
 */
#include "screen/screen_grid.h"

#include <algorithm>
#include <iterator>

namespace zepc {

void PropagateZone(ScreenGrid& grid, int col, int row, Attr a) {
  Attr carried = a;
  for (int c = col + 1; c < GRID_COLS; ++c) {
    Cell& cell = grid.At(c, row);
    if (cell.attr & ATTR_DELIMITER) break;
    if (IsMosaic(cell.attr)) {
      // From here on the zone has this mosaic cell's background and underline bit, while conceal
      // is still carried from further left.
      carried = static_cast<Attr>((carried & ~MOSAIC_CARRIED) | (cell.attr & MOSAIC_CARRIED));
      cell.attr = static_cast<Attr>((cell.attr & ~ATTR_CONCEAL) | (carried & ATTR_CONCEAL));
    } else {
      cell.attr = static_cast<Attr>((cell.attr & ~ATTR_ZONE) | (carried & ATTR_ZONE));
    }
  }
}

void PutCoveredHalves(ScreenGrid& grid, int col, int row, Attr a, bool propagate) {
  const bool wide = (a & ATTR_DOUBLE_WIDTH) && col <= GRID_COLS - 2;
  auto put = [&grid, a, propagate](int c, int r) {
    if (propagate)
      PutCell(grid, c, r, CHAR_COVERED, a);
    else
      grid.At(c, r) = Cell{CHAR_COVERED, a};
  };
  // From row 1 the upper half would land on row 0, the status row, so row 2 is the first to get
  // one.
  if ((a & ATTR_DOUBLE_HEIGHT) && row >= 2) {
    // Right before left: the left write then finds its neighbour in the same zone and carries
    // nothing.
    if (wide) put(col + 1, row - 1);
    put(col, row - 1);
  }
  if (wide) put(col + 1, row);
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
  // From the bottom up, so that a row is copied before it is overwritten.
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
  grid->glyphs = GlyphMemory{};
}

}  // namespace zepc
