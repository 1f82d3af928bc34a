#include "optimise/look_normalise.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "look/screen_look.h"
#include "optimise/replay.h"

namespace zepc {
namespace {

int RowCost(const ScreenGrid& grid, int row) {
  int cost = 0;
  Attr prev = ATTR_DEFAULT;
  for (int c = 0; c < GRID_COLS; ++c) {
    const Cell& cell = grid.At(c, row);
    if (cell.ch == CHAR_EMPTY) continue;
    cost += AttrChangeCost(prev, cell.attr);
    prev = cell.attr;
  }
  return cost;
}

std::unique_ptr<ScreenGrid> Normalised(const ScreenGrid& grid) {
  auto out = std::make_unique<ScreenGrid>();
  NormaliseLooks(grid, NormaliseChoice{}, *out);
  return out;
}

// Red on blue and blue on red mosaics, a blue full block and blue blanks in
// other foregrounds: all can be drawn in one pair of colours.
TEST(LookNormalise, FewerChangesSamePicture) {
  const Replayed original =
      Replay("\x0c\x0e\x1b\x41\x1bT\x21\x1b\x44\x1bQ\x21\x7f\x1b\x46 \x1b\x41\x1bT\x21");
  const auto alike = Normalised(*original.grid);
  EXPECT_LT(RowCost(*alike, 1), RowCost(*original.grid, 1));
  EXPECT_TRUE(SamePicture(*original.grid, *alike));
}

// A blank right before text keeps its zone: the text's background comes
// from it.
TEST(LookNormalise, StandInBeforeTextKeepsItsZone) {
  const Replayed original = Replay(
      "\x0c\x0e\x1b\x41\x1bT\x21\x1b\x44\x1bQ \x0f"
      "A");
  const auto alike = Normalised(*original.grid);
  EXPECT_EQ(Attr{alike->At(1, 1).attr} & ATTR_ZONE, Attr{original.grid->At(1, 1).attr} & ATTR_ZONE);
  EXPECT_TRUE(SamePicture(*original.grid, *alike));
}

TEST(LookNormalise, KeepsWhatItCannotStandIn) {
  // Flashing and separated mosaics, a double-height letter, the status row.
  const Replayed original =
      Replay("\x1f\x40\x41  \x0a\x0c\x0e\x1bH\x21\x1bI\x1bZ\x23\x0f\x1f\x45\x41\x1bMA");
  const auto alike = Normalised(*original.grid);
  for (int r = 0; r < GRID_ROWS; ++r)
    for (int c = 0; c < GRID_COLS; ++c) {
      EXPECT_EQ(alike->At(c, r).ch, original.grid->At(c, r).ch) << r << " " << c;
      EXPECT_EQ(Attr{alike->At(c, r).attr}, Attr{original.grid->At(c, r).attr}) << r << " " << c;
    }
}

}  // namespace
}  // namespace zepc
