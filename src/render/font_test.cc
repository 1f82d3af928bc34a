#include "render/font.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "emulator/emulator.h"

namespace zepc {
namespace {

// The two bars the emulator keeps as box characters look like the codes they
// came from; every other glyph is its own.
TEST(Font, EveryGlyphIsItsOwnAndOnlyTheSpaceIsBlank) {
  const GlyphRows blank{};
  for (int a = 0; a < 256; ++a) {
    if (!HasTextGlyph(a)) continue;
    EXPECT_EQ(TextGlyph(a) == blank, a == ' ') << a;
    for (int b = a + 1; b < 256; ++b) {
      const bool samePair = (a == 0x60 && b == 0xC4) || (a == 0x7C && b == 0xB3);
      if (HasTextGlyph(b)) {
        EXPECT_EQ(TextGlyph(a) == TextGlyph(b), samePair) << a << " and " << b;
      }
    }
  }
}

// The line-drawing characters of the text set, and the full stop, pixel by
// pixel as the terminal draws them: a set pixel is '#', the cell's 8 columns
// by 10 rows.
TEST(Font, LineDrawingCharactersAndFullStopHaveTheMinitelShapes) {
  const struct {
    std::uint8_t ch;
    const char* rows[GLYPH_HEIGHT];
  } cases[] = {
      {0x7B,
       {"#.......", "#.......", "#.......", "#.......", "#.......", "#.......", "#.......",
        "#.......", "#.......", "#......."}},
      {0x7D,
       {".......#", ".......#", ".......#", ".......#", ".......#", ".......#", ".......#",
        ".......#", ".......#", ".......#"}},
      {0x7E,
       {"########", "........", "........", "........", "........", "........", "........",
        "........", "........", "........"}},
      {0x5F,
       {"........", "........", "........", "........", "........", "........", "........",
        "........", "........", "########"}},
      {0xC4,
       {"........", "........", "........", "........", "########", "........", "........",
        "........", "........", "........"}},
      {0xB3,
       {"...#....", "...#....", "...#....", "...#....", "...#....", "...#....", "...#....",
        "...#....", "...#....", "...#...."}},
      {0x5E,
       {"........", ".#.#.#..", "...#....", "...#....", "...#....", "...#....", "...#....",
        "...#....", "...#....", "...#...."}},
      {0x2E,
       {"........", "........", "........", "........", "........", "........", "........",
        "...#....", "........", "........"}},
      {0x2F,
       {"......#.", "......#.", ".....#..", ".....#..", "....#...", "...#....", "..#.....",
        "..#.....", ".#......", ".#......"}},
  };
  for (const auto& c : cases) {
    const GlyphRows& glyph = TextGlyph(c.ch);
    for (int y = 0; y < GLYPH_HEIGHT; ++y) {
      std::string row;
      for (int x = 0; x < GLYPH_WIDTH; ++x)
        row += (glyph[y] >> (GLYPH_WIDTH - 1 - x)) & 1 ? '#' : '.';
      EXPECT_EQ(row, c.rows[y]) << "character " << std::hex << int{c.ch} << " row " << y;
    }
  }
}

TEST(Font, MissingCodesShowOneMark) {
  EXPECT_FALSE(HasTextGlyph(0x07));
  EXPECT_FALSE(HasTextGlyph(0xE0));
  EXPECT_EQ(TextGlyph(0x07), TextGlyph(0xE0));
  EXPECT_NE(TextGlyph(0x07), TextGlyph(' '));
  for (int ch = 0x20; ch <= 0x7F; ++ch)
    EXPECT_TRUE(HasTextGlyph(ch)) << ch;
}

// Every character the emulator can leave in a text cell from G0, from the G2
// set and by composing an accent with a letter.
TEST(Font, EveryTextCharacterTheEmulatorStoresHasItsGlyph) {
  std::string stream = "\x0c";
  for (int b = 0x20; b <= 0x7F; ++b) {
    stream += static_cast<char>(b);
    stream += {'\x19', static_cast<char>(b), ' '};
    for (const char accent : {'\x41', '\x42', '\x43', '\x48', '\x4b'})
      stream += {'\x19', accent, static_cast<char>(b)};
  }
  ScreenGrid grid;
  ClearGrid(&grid);
  Emulator emu = EmulatorOn(grid, EMULATOR_RESET_OPTIONS);
  EmulateBytes(emu, stream);
  // Less than one screen: nothing is written over.
  ASSERT_EQ(emu.row, 19);
  std::set<int> seen;
  for (int row = 1; row < GRID_ROWS; ++row) {
    for (int col = 0; col < GRID_COLS; ++col) {
      const Cell& cell = grid.At(col, row);
      if (cell.ch == CHAR_EMPTY || IsMosaic(Attr{cell.attr})) continue;
      seen.insert(cell.ch);
      EXPECT_TRUE(HasTextGlyph(cell.ch)) << cell.ch;
    }
  }
  // G0 (0x60 and 0x7C are kept as the box characters 0xC4 and 0xB3), 15 G2
  // symbols and 16 composed letters.
  EXPECT_EQ(seen.size(), 96U + 15U + 16U);
}

}  // namespace
}  // namespace zepc
