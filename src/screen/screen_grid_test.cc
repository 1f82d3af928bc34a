/*
 * Checks the zone rule, the covered halves of large characters and the scrolling on grids built in
 * each test. The zone tests fill one row through TextRow, write one cell and read the attributes
 * around it, so a wrong carry shows as a cell that changed or failed to change. The scrolling test
 * gives each cell its row number instead, to see where the rows went.
 */
#include "screen/screen_grid.h"

#include <gtest/gtest.h>

namespace zepc {
namespace {

// Cells are packed: their attribute is compared as a value, never bound by
// reference.
Attr AttrAt(const ScreenGrid& grid, int col, int row) {
  return grid.At(col, row).attr;
}

constexpr Attr TEXT_BLUE_BG = 0x0207 | (1 << 3);

// A row of plain text cells, white on black, with no delimiter.
ScreenGrid TextRow(int row) {
  ScreenGrid grid;
  ClearGrid(&grid);
  for (int c = 0; c < GRID_COLS; ++c)
    grid.At(c, row) = Cell{'a', ATTR_DEFAULT};
  return grid;
}

TEST(ScreenGrid, ClearGridBlanksEveryCell) {
  ScreenGrid grid;
  for (auto& row : grid.cells)
    for (Cell& cell : row)
      cell = Cell{'x', 0x1234};
  ClearGrid(&grid);
  for (const auto& row : grid.cells)
    for (const Cell& cell : row) {
      EXPECT_EQ(cell.ch, CHAR_EMPTY);
      EXPECT_EQ(Attr{cell.attr}, ATTR_BLANK);
    }
  ClearGrid(nullptr);  // no grid: nothing happens
}

TEST(ScreenGrid, DelimiterPropagatesZoneToRowEnd) {
  ScreenGrid grid = TextRow(3);
  grid.At(5, 3).attr = ATTR_DEFAULT | 0x1000;  // a bit of no meaning left alone
  PutCell(grid, 10, 3, ' ', TEXT_BLUE_BG | ATTR_UNDERLINE | ATTR_DELIMITER);
  // The delimiter bit is not part of the zone, so the cells on the right get the background and
  // the underline without it.
  for (int c = 11; c < GRID_COLS; ++c) {
    EXPECT_EQ(AttrAt(grid, c, 3), TEXT_BLUE_BG | ATTR_UNDERLINE) << c;
    EXPECT_EQ(grid.At(c, 3).ch, 'a');
  }
  EXPECT_EQ(AttrAt(grid, 9, 3), ATTR_DEFAULT);
}

TEST(ScreenGrid, PropagationStopsAtDelimiter) {
  ScreenGrid grid = TextRow(3);
  grid.At(20, 3).attr = ATTR_DEFAULT | ATTR_DELIMITER;
  PutCell(grid, 10, 3, ' ', TEXT_BLUE_BG | ATTR_DELIMITER);
  for (int c = 11; c < 20; ++c)
    EXPECT_EQ(AttrAt(grid, c, 3), TEXT_BLUE_BG) << c;
  // The delimiter at column 20 keeps its own background, 0, and shields the cells after it.
  for (int c = 20; c < GRID_COLS; ++c)
    EXPECT_EQ(AttrAt(grid, c, 3) & ATTR_BG, 0) << c;
}

TEST(ScreenGrid, MosaicCellTakesConcealAndCarriesItsOwnBackground) {
  ScreenGrid grid = TextRow(3);
  const Attr mosaicRed = ATTR_MOSAIC | ATTR_STEADY | 7 | (2 << 3) | ATTR_UNDERLINE;
  grid.At(15, 3).attr = mosaicRed;
  PutCell(grid, 10, 3, ' ', TEXT_BLUE_BG | ATTR_CONCEAL | ATTR_DELIMITER);
  EXPECT_EQ(AttrAt(grid, 14, 3), TEXT_BLUE_BG | ATTR_CONCEAL);
  EXPECT_EQ(AttrAt(grid, 15, 3), mosaicRed | ATTR_CONCEAL);
  // The mosaic's background 2 and its underline replace the blue from here on, while conceal comes
  // through from column 10.
  for (int c = 16; c < GRID_COLS; ++c)
    EXPECT_EQ(AttrAt(grid, c, 3), ATTR_DEFAULT | (2 << 3) | ATTR_UNDERLINE | ATTR_CONCEAL) << c;
}

TEST(ScreenGrid, NoPropagationWhenNeighbourAlreadyMatchesOrAtRowEnd) {
  ScreenGrid grid = TextRow(3);
  // Column 11 already shows the zone, so PutCell returns before PropagateZone and column 12 keeps
  // its old background although it differs.
  grid.At(11, 3).attr = TEXT_BLUE_BG;
  PutCell(grid, 10, 3, ' ', TEXT_BLUE_BG | ATTR_DELIMITER);
  EXPECT_EQ(AttrAt(grid, 12, 3), ATTR_DEFAULT);

  grid = TextRow(3);
  PutCell(grid, 39, 3, ' ', TEXT_BLUE_BG | ATTR_DELIMITER);
  EXPECT_EQ(AttrAt(grid, 39, 3), TEXT_BLUE_BG | ATTR_DELIMITER);
  // The cell after column 39 in memory is column 0 of row 4, which must stay blank.
  EXPECT_EQ(AttrAt(grid, 0, 4), ATTR_BLANK);
}

TEST(ScreenGrid, PutGlyphWritesCoveredHalves) {
  ScreenGrid grid;
  ClearGrid(&grid);
  const Attr doubleSize = ATTR_DEFAULT | ATTR_SIZE;
  PutGlyph(grid, 5, 2, 'A', doubleSize);
  EXPECT_EQ(grid.At(5, 2).ch, 'A');
  for (auto [c, r] : {std::pair{6, 1}, {5, 1}, {6, 2}}) {
    EXPECT_EQ(grid.At(c, r).ch, CHAR_COVERED);
    EXPECT_EQ(AttrAt(grid, c, r), doubleSize);
  }

  ScreenGrid other;
  ClearGrid(&other);
  // Column 39 has no room for a right half and row 1 none for an upper one, so both glyphs write
  // their own cell only. Propagation changes attributes, not characters, hence the count of 2.
  PutGlyph(other, 39, 1, 'B', doubleSize);
  PutGlyph(other, 3, 1, 'C', ATTR_DEFAULT | ATTR_DOUBLE_HEIGHT);
  int written = 0;
  for (const auto& row : other.cells)
    for (const Cell& cell : row)
      written += cell.ch != CHAR_EMPTY;
  EXPECT_EQ(written, 2);
  EXPECT_EQ(AttrAt(other, 3, 1), ATTR_DEFAULT | ATTR_DOUBLE_HEIGHT);
}

TEST(ScreenGrid, PutGlyphNoPropagateWritesSameCellsOnly) {
  ScreenGrid a = TextRow(2);
  ScreenGrid b = TextRow(2);
  const Attr wide = TEXT_BLUE_BG | ATTR_SIZE;
  PutGlyphNoPropagate(a, 5, 2, 'A', wide);
  EXPECT_EQ(a.At(5, 2).ch, 'A');
  EXPECT_EQ(a.At(6, 2).ch, CHAR_COVERED);
  EXPECT_EQ(a.At(5, 1).ch, CHAR_COVERED);
  EXPECT_EQ(a.At(6, 1).ch, CHAR_COVERED);
  EXPECT_EQ(AttrAt(a, 7, 2), ATTR_DEFAULT);  // no propagation
  // The carry starts at the covered half in column 6, written before the A; column 7 is the first
  // cell it changes.
  PutGlyph(b, 5, 2, 'A', wide);
  EXPECT_EQ(AttrAt(b, 7, 2), TEXT_BLUE_BG);
}

TEST(ScreenGrid, ScrollRowsMoveRowsAndBlankTheFreedOne) {
  ScreenGrid grid;
  // With the row number in each cell, a copy in the wrong order shows: scrolling down from the top
  // row would leave 1 in row 24, where 23 is wanted.
  for (int r = 0; r < GRID_ROWS; ++r)
    for (int c = 0; c < GRID_COLS; ++c)
      grid.At(c, r) = Cell{static_cast<std::uint8_t>(r), 0};

  ScreenGrid up = grid;
  ScrollRowsUp(up, 1, 24);
  EXPECT_EQ(up.At(0, 0).ch, 0);  // the status row never moves
  EXPECT_EQ(up.At(5, 1).ch, 2);
  EXPECT_EQ(up.At(39, 23).ch, 24);
  EXPECT_EQ(up.At(7, 24).ch, CHAR_EMPTY);
  EXPECT_EQ(AttrAt(up, 7, 24), ATTR_BLANK);

  ScreenGrid down = grid;
  ScrollRowsDown(down, 1, 24);
  EXPECT_EQ(down.At(0, 0).ch, 0);
  EXPECT_EQ(AttrAt(down, 3, 1), ATTR_BLANK);
  EXPECT_EQ(down.At(3, 2).ch, 1);
  EXPECT_EQ(down.At(3, 24).ch, 23);
}

}  // namespace
}  // namespace zepc
