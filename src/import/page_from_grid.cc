/*
 * Turns a decoded screen into the cells of a fresh page, and counts what its status row holds.
 */
#include "import/page_from_grid.h"

#include <cstdint>
#include <memory>

#include "import/download_codes.h"

#include "pagefile/page_reader.h"

namespace zepc {

void PageFromGrid(const ScreenGrid& screen, PageImage& page) {
  ClearPageImage(page);  // its header clears the screen first
  // Works on a copy, since the conversion changes the grid and CarryDownloads still needs the
  // downloaded cells of the screen.
  auto grid = std::make_unique<ScreenGrid>(screen);
  StandardFormOfDownloaded(*grid);
  for (int r = 0; r < PAGE_ROWS; ++r)
    for (int c = 0; c < PAGE_COLS; ++c) {
      // Page row 0 is grid row 1, below the status row.
      const Cell cell = grid->At(c, r + 1);
      if (cell.ch == CHAR_EMPTY) continue;
      page.cells[PAGE_COLS * r + c] =
          Cell{cell.ch, static_cast<Attr>(Attr{cell.attr} & ~ATTR_DELIMITER)};
    }
}

StatusRowCount CountStatusRow(const ScreenGrid& grid) {
  StatusRowCount n;
  for (int c = 0; c < GRID_COLS; ++c) {
    const std::uint8_t ch = grid.At(c, 0).ch;
    n.written += ch != CHAR_EMPTY;
    n.visible += ch != CHAR_EMPTY && ch != CHAR_SPACE;
  }
  return n;
}

}  // namespace zepc
