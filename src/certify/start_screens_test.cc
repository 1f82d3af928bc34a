#include "certify/start_screens.h"

#include <gtest/gtest.h>

#include <set>

namespace zepc {
namespace {

// Whatever the zone rule can take from a cell never written stands in some
// busy screen: each background under text, underline, conceal in text and in
// mosaics, contiguous and separated mosaics, and every double size.
TEST(StartScreens, ProbesHoldEveryKindOfZone) {
  std::set<int> backgrounds;
  std::set<Attr> kinds;
  constexpr Attr KIND_BITS = ATTR_UNDERLINE | ATTR_CONCEAL | ATTR_MOSAIC | ATTR_SIZE;
  for (const StartScreen& start : ProbeStarts())
    for (int r = 0; r < GRID_ROWS; ++r)
      for (int c = 0; c < GRID_COLS; ++c) {
        const Cell& cell = start.grid->At(c, r);
        if (cell.ch == CHAR_EMPTY || cell.ch == CHAR_COVERED) continue;
        if (!IsMosaic(cell.attr)) backgrounds.insert(BgRank(cell.attr));
        kinds.insert(static_cast<Attr>(cell.attr & KIND_BITS));
      }
  EXPECT_EQ(backgrounds.size(), 8u);
  for (const Attr kind : {Attr{0}, ATTR_UNDERLINE, ATTR_CONCEAL, ATTR_MOSAIC,
                          static_cast<Attr>(ATTR_MOSAIC | ATTR_UNDERLINE),
                          static_cast<Attr>(ATTR_MOSAIC | ATTR_CONCEAL), ATTR_DOUBLE_HEIGHT,
                          ATTR_DOUBLE_WIDTH, ATTR_SIZE})
    EXPECT_TRUE(kinds.count(kind)) << "no cell of kind " << kind;
  EXPECT_EQ(ProbeStarts().front().name, "the cleared screen");
}

TEST(StartScreens, NamedScreenKeepsTheTerminalItLeaves) {
  const StartScreen start = StartAfter(
      "\x0c\x1b\x41"
      "ab\x1b[4h",
      "over");
  EXPECT_EQ(start.grid->At(1, 1).ch, 'b');
  EXPECT_EQ(start.emu.col, 2);
  EXPECT_TRUE(start.emu.insertMode);
  const int red = FgRank(start.grid->At(1, 1).attr);
  EXPECT_NE(red, RANK_WHITE);
  EXPECT_EQ(FgRank(start.emu.attr), red);
  // Played on from there, as a terminal goes on.
  const PlayEnd play = PlayFrom(start, "c");
  EXPECT_EQ(play.grid->At(2, 1).ch, 'c');
  EXPECT_EQ(FgRank(play.grid->At(2, 1).attr), red);
}

}  // namespace
}  // namespace zepc
