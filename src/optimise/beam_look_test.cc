// The look keys: which cells show the same pixels and which only seem to.
#include "optimise/beam_look.h"

#include <gtest/gtest.h>

#include "look/cell_pixels.h"

namespace zepc {
namespace {

// ATTR_STEADY set means the cell does not flash, so a case asks for flashing by leaving the bit
// out, not by setting another one.
constexpr Attr MOSAIC_STEADY = ATTR_MOSAIC | ATTR_STEADY;
constexpr Attr TEXT_STEADY = ATTR_STEADY;

// Packs the foreground into bits 0 to 2 and the background into bits 3 to 5: Colours(7, 1) is 7 |
// 8 = 15. Both must lie in 0..7, as a larger value would spill into the neighbouring bits.
Attr Colours(int fg, int bg) {
  return static_cast<Attr>(fg | (bg << 3));
}

// A pair of cells and the verdict expected of it. The verdict is checked against the keys and,
// where both cells allow it, against the drawn pixels too.
struct LookCase {
  const char* title;
  Cell a;
  Cell b;
  bool same;
};

TEST(BeamLook, CellsOnTheirOwn) {
  // The pairs with same false matter as much as the others: they catch a key that folds too much.
  // For the complement pair, 0x21 gives blocks 0x01 and 0x7E gives 0x5E. The complement of 0x5E is
  // 0x01, which is smaller, so the second key takes blocks 0x01 and exchanges its colours to 7 on
  // 1, just as the first has them.
  const LookCase cases[] = {
      {"a blank's foreground is invisible",
       {CHAR_SPACE, static_cast<Attr>(TEXT_STEADY | Colours(7, 1))},
       {CHAR_SPACE, static_cast<Attr>(TEXT_STEADY | Colours(2, 1))},
       true},
      {"an empty cell is a space in its colours",
       {CHAR_EMPTY, ATTR_BLANK},
       {CHAR_SPACE, static_cast<Attr>(MOSAIC_STEADY | Colours(3, 0))},
       true},
      {"a blank's flash bit is invisible",
       {CHAR_SPACE, static_cast<Attr>(ATTR_MOSAIC | Colours(7, 4))},
       {CHAR_SPACE, static_cast<Attr>(MOSAIC_STEADY | Colours(7, 4))},
       true},
      {"a steady full block is one colour",
       {0x5F, static_cast<Attr>(MOSAIC_STEADY | Colours(2, 5))},
       {CHAR_SPACE, static_cast<Attr>(MOSAIC_STEADY | Colours(0, 2))},
       true},
      {"a glyph in its own background is one colour",
       {'A', static_cast<Attr>(TEXT_STEADY | ATTR_UNDERLINE | Colours(3, 3))},
       {CHAR_SPACE, static_cast<Attr>(MOSAIC_STEADY | Colours(0, 3))},
       true},
      {"a steady contiguous mosaic is its complement in exchanged colours",
       {0x21, static_cast<Attr>(MOSAIC_STEADY | Colours(7, 1))},
       {0x7E, static_cast<Attr>(MOSAIC_STEADY | Colours(1, 7))},
       true},
      {"a steady text full block is one colour, underlined or not",
       {0x7F, static_cast<Attr>(TEXT_STEADY | ATTR_UNDERLINE | Colours(6, 1))},
       {CHAR_SPACE, static_cast<Attr>(MOSAIC_STEADY | Colours(0, 6))},
       true},
      {"a flashing text full block is not",
       {0x7F, static_cast<Attr>(Colours(6, 1))},
       {CHAR_SPACE, static_cast<Attr>(MOSAIC_STEADY | Colours(0, 6))},
       false},
      {"inverse text is plain text in exchanged colours",
       {'K', static_cast<Attr>(TEXT_STEADY | ATTR_INVERSE | Colours(4, 6))},
       {'K', static_cast<Attr>(TEXT_STEADY | Colours(6, 4))},
       true},
      {"a flashing mosaic is not its complement",
       {0x21, static_cast<Attr>(ATTR_MOSAIC | Colours(7, 1))},
       {0x7E, static_cast<Attr>(ATTR_MOSAIC | Colours(1, 7))},
       false},
      {"a separated mosaic is not its complement",
       {0x21, static_cast<Attr>(MOSAIC_STEADY | ATTR_UNDERLINE | Colours(7, 1))},
       {0x7E, static_cast<Attr>(MOSAIC_STEADY | ATTR_UNDERLINE | Colours(1, 7))},
       false},
      {"a concealed mosaic is not its complement",
       {0x21, static_cast<Attr>(MOSAIC_STEADY | ATTR_CONCEAL | Colours(7, 1))},
       {0x7E, static_cast<Attr>(MOSAIC_STEADY | ATTR_CONCEAL | Colours(1, 7))},
       false},
      {"a flashing full block is not a blank of its colour",
       {0x5F, static_cast<Attr>(ATTR_MOSAIC | Colours(2, 5))},
       {CHAR_SPACE, static_cast<Attr>(MOSAIC_STEADY | Colours(0, 2))},
       false},
      {"an underlined space is not a blank",
       {CHAR_SPACE, static_cast<Attr>(TEXT_STEADY | ATTR_UNDERLINE | Colours(7, 0))},
       {CHAR_SPACE, static_cast<Attr>(TEXT_STEADY | Colours(7, 0))},
       false},
      {"a flashing glyph is not a steady one",
       {'A', static_cast<Attr>(Colours(7, 0))},
       {'A', static_cast<Attr>(TEXT_STEADY | Colours(7, 0))},
       false},
      {"a double-height glyph is not a normal one",
       {'A', static_cast<Attr>(TEXT_STEADY | ATTR_DOUBLE_HEIGHT | Colours(7, 0))},
       {'A', static_cast<Attr>(TEXT_STEADY | Colours(7, 0))},
       false},
  };
  for (const LookCase& c : cases) {
    // Comparing the equality with the verdict tests both directions in one line; the title tells
    // which pair failed.
    EXPECT_EQ(BeamOwnLookKey(c.a) == BeamOwnLookKey(c.b), c.same) << c.title;
    // The renderer agrees, in both phases of flashing, hidden and revealed.
    if (IsSingleCell(c.a) && IsSingleCell(c.b)) {
      // This ties the keys to what is really drawn, so a wrong belief shared by the key code and
      // the table still shows up. Pairs with a cell that fails IsSingleCell rest on the key check
      // alone.
      EXPECT_EQ(SameCellLook(c.a, c.b), c.same) << c.title << " (pixels)";
    }
  }
}

// A covered half shows the piece of the character over it; an orphan one,
// whose character was overwritten, shows a blank of its own colours.
TEST(BeamLook, CoveredHalvesShowTheirCharacter) {
  ScreenGrid grid;
  ClearGrid(&grid);
  const Attr big = static_cast<Attr>(TEXT_STEADY | ATTR_DOUBLE_HEIGHT | Colours(7, 0));
  // The owner of a double-height character is its lower cell: 'A' sits at row 5 and its covered
  // half is at row 4.
  PutGlyph(grid, 3, 5, 'A', big);
  PutGlyph(grid, 8, 5, 'B', big);
  // The copy must be taken before the next write, so that grid keeps its 'B' at column 8 while
  // other gets an 'A' there.
  ScreenGrid other = grid;
  PutGlyph(other, 8, 5, 'A', big);
  // A piece's key holds its offset within the character, not its place on the screen: both halves
  // are piece (0, 0) of the same 'A', so columns 3 and 8 agree.
  EXPECT_EQ(BeamLookKey(grid, 3, 4), BeamLookKey(other, 8, 4));
  EXPECT_NE(BeamLookKey(grid, 3, 4), BeamLookKey(grid, 8, 4));
  // The upper half is keyed as a piece and the lower cell as a glyph, so the two halves of one
  // character never share a key here.
  EXPECT_NE(BeamLookKey(grid, 3, 4), BeamLookKey(grid, 3, 5));
  EXPECT_FALSE(BeamIsOrphan(grid, 3, 4));
  // Only the owner is replaced; the cell above stays marked as covered. The new 'x' has normal
  // height, so it no longer reaches row 4 and the half is left without an owner.
  PutCell(grid, 3, 5, 'x', static_cast<Attr>(TEXT_STEADY | Colours(7, 0)));
  EXPECT_TRUE(BeamIsOrphan(grid, 3, 4));
  EXPECT_FALSE(BeamIsOrphan(grid, 8, 4));
  // With no owner found, the key falls back to the cell's own attributes, where a covered
  // character counts as a space: a blank in background 0.
  EXPECT_TRUE(BeamLookIsBlank(BeamLookKey(grid, 3, 4)));
  EXPECT_EQ(BeamBlankColour(BeamLookKey(grid, 3, 4)), 0);
  // A blank enlarged is one colour over the cells it covers.
  PutGlyph(grid, 20, 5, CHAR_SPACE, static_cast<Attr>(big | Colours(0, 4)));
  // The enlarged space has foreground 7 and background 4, so its own key is already a blank of
  // colour 4, and the covered cell returns that key unchanged instead of a piece. The flashing
  // mosaic space on the right reduces to the same blank.
  EXPECT_EQ(BeamLookKey(grid, 20, 4),
            BeamOwnLookKey({CHAR_SPACE, static_cast<Attr>(Colours(0, 4) | ATTR_MOSAIC)}));
}

}  // namespace
}  // namespace zepc
