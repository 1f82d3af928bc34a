/*
 * Runs a table of positions, attributes and modes through AdvancePastChar and compares column,
 * row, wrap flag and scroll count with the ones wanted, at the end of a row, at the foot of the
 * page and on the status row.
 */
#include "screen/cursor_advance.h"

#include <gtest/gtest.h>

namespace zepc {
namespace {

constexpr Attr TEXT = ATTR_DEFAULT;
constexpr Attr DOUBLE_WIDTH = ATTR_DEFAULT | ATTR_DOUBLE_WIDTH;
constexpr Attr DOUBLE_HEIGHT = ATTR_DEFAULT | ATTR_DOUBLE_HEIGHT;
constexpr Attr DOUBLE_SIZE = ATTR_DEFAULT | ATTR_SIZE;

TEST(CursorAdvance, WrapsRollsAndStopsOnTheStatusRow) {
  struct Case {
    int col, row;
    Attr a;
    bool roll;
    int wantCol, wantRow;
    bool wantWrapped;
    int wantScrolls;
  };
  // Double height from row 23 aims at row 25: page mode restarts at row 2, roll mode scrolls once
  // and stays on 24. From row 24 it aims at 26 and scrolls twice, while from row 22 it lands on 24
  // exactly and scrolls nothing.
  const Case cases[] = {
      {10, 5, TEXT, false, 11, 5, false, 0},         {37, 5, DOUBLE_WIDTH, false, 39, 5, false, 0},
      {38, 5, DOUBLE_WIDTH, false, 0, 6, true, 0},   {39, 5, DOUBLE_WIDTH, false, 0, 6, true, 0},
      {39, 5, DOUBLE_HEIGHT, false, 0, 7, true, 0},  {39, 22, DOUBLE_HEIGHT, true, 0, 24, true, 0},
      {39, 23, DOUBLE_HEIGHT, false, 0, 2, true, 0}, {39, 23, DOUBLE_HEIGHT, true, 0, 24, true, 1},
      {39, 24, DOUBLE_HEIGHT, false, 0, 2, true, 0}, {39, 24, DOUBLE_HEIGHT, true, 0, 24, true, 2},
      {38, 24, DOUBLE_SIZE, true, 0, 24, true, 2},   {39, 24, TEXT, false, 0, 1, true, 0},
      {39, 24, TEXT, true, 0, 24, true, 1},          {39, 0, TEXT, false, 39, 0, true, 0},
      {39, 0, DOUBLE_HEIGHT, true, 39, 0, true, 0},  {5, 0, TEXT, true, 6, 0, false, 0},
  };
  for (const Case& c : cases) {
    const CursorAdvance next = AdvancePastChar(c.col, c.row, c.a, c.roll);
    SCOPED_TRACE(testing::Message()
                 << c.col << "," << c.row << " attr " << c.a << " roll " << c.roll);
    EXPECT_EQ(next.col, c.wantCol);
    EXPECT_EQ(next.row, c.wantRow);
    EXPECT_EQ(next.wrapped, c.wantWrapped);
    EXPECT_EQ(next.scrolls, c.wantScrolls);
  }
}

}  // namespace
}  // namespace zepc
