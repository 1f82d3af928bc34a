/*
 * Walks two grids in reading order and stops at the first cell whose character or compared
 * attribute bits differ, describing both cells in the returned text.
 */
#include "import/screen_compare.h"

#include <cstdio>

#include "screen/cell_ranges.h"

namespace zepc {
namespace {

std::string CellText(const Cell& cell) {
  char text[16];
  // Prints the whole attribute word, ignored bits included, so the two texts may differ in bits
  // that did not count.
  std::snprintf(text, sizeof text, "%02X/%04X", cell.ch, static_cast<unsigned>(Attr{cell.attr}));
  return text;
}

}  // namespace

std::string FirstScreenDifference(const ScreenGrid& a, const ScreenGrid& b, int firstRow) {
  for (int r = firstRow; r < GRID_ROWS; ++r)
    for (int c = 0; c < GRID_COLS; ++c) {
      const Cell x = a.At(c, r);
      const Cell y = b.At(c, r);
      if (x.ch == y.ch &&
          (Attr{x.attr} & ~COMPARE_IGNORED_BITS) == (Attr{y.attr} & ~COMPARE_IGNORED_BITS))
        continue;
      return "row " + std::to_string(r) + " column " + std::to_string(TerminalColumn(c)) + ": " +
             CellText(x) + " against " + CellText(y);
    }
  return {};
}

}  // namespace zepc
