/*
 * Compares two screens by their drawn pixels, once with reveal off and once with it on, and
 * gathers the cells that differ in either pass.
 */
#include "vdt/import_compare.h"

#include "render/screen_diff.h"

namespace zepc {

CellSet CellsShownDifferently(const ShownGrid& a, const ShownGrid& b) {
  // Equal cells under the same mask state draw the same pixels.
  CellSet cells = CellsThatDiffer(a, b);
  if (cells.none() && a.display.masked == b.display.masked) return cells;
  // Cells stored differently may still draw alike, so the result is rebuilt from pixels alone.
  cells.reset();
  for (const bool reveal : {false, true}) {
    RenderOptions options;
    options.reveal = reveal;
    const CellDiff diff = DiffScreens({a.grid, a.display}, {b.grid, b.display}, options);
    for (int row = 0; row < GRID_ROWS; ++row)
      for (int col = 0; col < GRID_COLS; ++col)
        if (diff.differs[row][col]) cells.set(GRID_COLS * row + col);
  }
  return cells;
}

}  // namespace zepc
