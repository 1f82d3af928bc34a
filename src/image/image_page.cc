/*
 * Converts a picture to mosaic cells and a page to a screen grid. The picture is sampled into
 * blocks, each cell gets two colours, and each row is then encoded from left to right, where the
 * last cell kept decides which colour becomes the foreground of the next.
 */
#include "image/image_page.h"

#include "pagefile/page_reader.h"

namespace zepc {
namespace {

constexpr Attr MOSAIC_STEADY = ATTR_MOSAIC | ATTR_STEADY;

Cell MosaicCell(std::uint8_t blocks, int fg, int bg) {
  return {MosaicCode(blocks), static_cast<Attr>(MOSAIC_STEADY | fg | (bg << 3))};
}

// The colour codes needed to go from one cell's colours to the other's.
int Changes(const Cell& from, const Cell& to) {
  return (FgRank(from.attr) != FgRank(to.attr)) + (BgRank(from.attr) != BgRank(to.attr));
}

// The better of two ways to show a cell, after before.
const Cell& Cheaper(const Cell& a, const Cell& b, const Cell& before) {
  const int ca = Changes(before, a);
  const int cb = Changes(before, b);
  // Fewer colour changes win first; a repeated character only breaks a tie.
  if (ca != cb) return ca < cb ? a : b;
  if (b.ch == before.ch && a.ch != before.ch) return b;
  return a;
}

}  // namespace

std::uint8_t MosaicCode(std::uint8_t blocks) {
  // Bits 0 to 4 are the code's own; the bottom right block is bit 6.
  const auto code = static_cast<std::uint8_t>(0x20 | (blocks & 0x1F) | ((blocks & 0x20) << 1));
  // All six blocks give 0x20 | 0x1F | 0x40 = 0x7F, which is stored as 0x5F.
  return code == 0x7F ? 0x5F : code;
}

std::vector<Cell> MosaicCells(const std::vector<CellColours>& row, Cell before) {
  std::vector<Cell> cells;
  cells.reserve(row.size());
  for (const CellColours& c : row) {
    Cell a;
    Cell b;
    if (c.first == c.second) {
      // Either form keeps one of the previous colours, so at most one colour changes.
      a = MosaicCell(BLOCKS_ALL, c.first, BgRank(before.attr));
      b = MosaicCell(0, FgRank(before.attr), c.first);
    } else {
      a = MosaicCell(c.blocks, c.first, c.second);
      // Swapping the colours and inverting the blocks draws the same cell. After white on black,
      // colours 0 and 7 with blocks 0x01 cost two changes as they stand but none as blocks 0x3E in
      // 7 on 0.
      b = MosaicCell(BLOCKS_ALL & ~c.blocks, c.second, c.first);
    }
    before = Cheaper(a, b, before);
    cells.push_back(before);
  }
  return cells;
}

void PictureToPage(const RgbImage& picture, const ImageOptions& options,
                   const MosaicPalette& palette, PageImage& page) {
  ClearPageImage(page);
  const CellRect& area = options.area;
  MosaicGrid grid = SampleMosaicGrid(picture, area.cols, area.rows, options.fit);
  if (options.grey) MakeGrey(grid);
  const std::vector<CellColours> chosen = ChooseCellColours(grid, palette, options.dither);
  Cell before{CHAR_SPACE, ATTR_DEFAULT};
  for (int r = 0; r < area.rows; ++r) {
    const auto first = chosen.begin() + static_cast<std::ptrdiff_t>(r) * area.cols;
    const std::vector<Cell> cells = MosaicCells({first, first + area.cols}, before);
    for (int c = 0; c < area.cols; ++c) {
      // Cells the picture does not reach stay empty, and they do not alter the colours carried to
      // the next row.
      if (!grid.Covered(c, r)) continue;
      // The area must lie within the page. With 40 columns, an area at row 3, column 10 starts at
      // index 130.
      page.cells[PAGE_COLS * (area.row + r) + area.col + c] = cells[c];
      before = cells[c];
    }
  }
}

void PageToGrid(const PageImage& page, ScreenGrid& grid) {
  ClearGrid(&grid);
  for (int r = 0; r < PAGE_ROWS; ++r)
    for (int c = 0; c < PAGE_COLS; ++c) {
      const Cell& cell = page.CellAt(c, r);
      if (cell.ch != CHAR_EMPTY) PutGlyph(grid, c, r + 1, cell.ch, cell.attr);
    }
}

}  // namespace zepc
