#include "import/page_mends.h"

namespace zepc {
namespace {

bool IsCharacter(const Cell& cell) {
  return cell.ch != CHAR_EMPTY && cell.ch != CHAR_COVERED;
}

// The grid cell at (col, row) is the covered half of a character still on
// the screen: on its left (double width), below it (double height), or below
// on the left (double size).
bool HasOwner(const ScreenGrid& grid, int col, int row) {
  const auto covers = [&](int c, int r, Attr size) {
    if (c < 0 || r >= GRID_ROWS) return false;
    const Cell owner = grid.At(c, r);
    return IsCharacter(owner) && (Attr{owner.attr} & size) == size;
  };
  return covers(col - 1, row, ATTR_DOUBLE_WIDTH) || covers(col, row + 1, ATTR_DOUBLE_HEIGHT) ||
         covers(col - 1, row + 1, ATTR_SIZE);
}

}  // namespace

bool MendPage(const ScreenGrid& grid, const PageImage& page, PageImage& mended) {
  mended = page;
  bool changed = false;
  for (int pageRow = 0; pageRow < PAGE_ROWS; ++pageRow)
    for (int col = 0; col < PAGE_COLS; ++col) {
      const int row = pageRow + 1;
      Cell& cell = mended.cells[PAGE_COLS * pageRow + col];
      const Attr a = cell.attr;
      if (cell.ch == CHAR_SPACE &&
          (a & (ATTR_MOSAIC | ATTR_SIZE | ATTR_INVERSE | ATTR_UNDERLINE)) == 0 && col > 0) {
        const Attr left = grid.At(col - 1, row).attr;
        if ((left & (ATTR_MOSAIC | ATTR_UNDERLINE)) == (ATTR_MOSAIC | ATTR_UNDERLINE)) {
          cell.attr = static_cast<Attr>(a | ATTR_MOSAIC);
          changed = true;
        }
      } else if (cell.ch == CHAR_COVERED && !HasOwner(grid, col, row)) {
        cell = Cell{CHAR_SPACE, static_cast<Attr>(a & ~ATTR_SIZE)};
        changed = true;
      }
    }
  return changed;
}

}  // namespace zepc
