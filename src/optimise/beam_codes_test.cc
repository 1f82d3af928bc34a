/*
 * Checks the attribute codes, glyph bytes and cursor moves byte for byte. The attribute cases are
 * also played through an emulator started in the given state, to confirm that the codes really
 * reach the need. The glyph and move tests compare against short sequences whose lengths can be
 * counted by hand.
 */
#include "optimise/beam_codes.h"

#include <gtest/gtest.h>

#include "emulator/emulator.h"

namespace zepc {
namespace {

// The drawing state after the codes, fed to an emulator in `state`.
Attr StateAfter(Attr state, const std::string& codes) {
  ScreenGrid grid;
  ClearGrid(&grid);
  Emulator emu{};
  emu.grid = &grid;
  ResetEmulator(emu);
  // Set after the reset so that the reset cannot overwrite it. Only the attributes are seeded: a
  // case's pending zone reaches AppendAttrCodes but not this replay.
  emu.attr = state;
  for (const char b : codes)
    EmulateByte(emu, static_cast<std::uint8_t>(b));
  return emu.attr;
}

TEST(BeamCodes, AttributeCodesReachTheNeed) {
  // Foreground and background are given as ranks, not as the letters' own order: foreground 2 is
  // sent as ESC A, and 1 << 3, background rank 1, as ESC T. pending comes last so that cases
  // without one can omit it.
  struct Case {
    const char* title;
    Attr state;
    AttrNeed need;
    const char* codes;
    Attr pending = 0;
  } cases[] = {
      {"nothing to change", ATTR_DEFAULT, {ATTR_FG, 7}, ""},
      {"foreground red",
       ATTR_DEFAULT,
       {ATTR_FG, 2},
       "\x1b"
       "A"},
      {"mode first, then what SO cleared",
       static_cast<Attr>(ATTR_DEFAULT | ATTR_UNDERLINE),
       {ATTR_MOSAIC | ATTR_UNDERLINE | ATTR_BG, ATTR_MOSAIC | ATTR_UNDERLINE | (1 << 3)},
       "\x0e\x1bT\x1bZ"},
      {"SI again ends inverse and size at once",
       static_cast<Attr>(ATTR_DEFAULT | ATTR_INVERSE | ATTR_DOUBLE_WIDTH),
       {ATTR_MOSAIC | ATTR_INVERSE | ATTR_SIZE, 0},
       "\x0f"},
      {"no SI again while underline is in force",
       static_cast<Attr>(ATTR_DEFAULT | ATTR_INVERSE | ATTR_UNDERLINE),
       {ATTR_MOSAIC | ATTR_INVERSE, 0},
       "\x1b\\"},
      {"no SI again while underline is pending",
       static_cast<Attr>(ATTR_DEFAULT | ATTR_INVERSE),
       {ATTR_MOSAIC | ATTR_INVERSE, 0},
       "\x1b\\",
       ATTR_UNDERLINE},
      {"no SI again where inverse stays",
       static_cast<Attr>(ATTR_DEFAULT | ATTR_INVERSE | ATTR_DOUBLE_WIDTH),
       {ATTR_MOSAIC | ATTR_INVERSE | ATTR_SIZE, ATTR_INVERSE},
       "\x1bL"},
      {"size and inverse are not asked of mosaic",
       static_cast<Attr>(ATTR_BLANK),
       {ATTR_MOSAIC | ATTR_INVERSE | ATTR_SIZE, ATTR_MOSAIC | ATTR_INVERSE | ATTR_SIZE},
       ""},
      {"a forced zone code when the zone already matches",
       ATTR_DEFAULT,
       {ATTR_BG | ATTR_UNDERLINE, 0, true},
       "\x1bP"},
      {"a lean delimiter leaves the matching background to the underline code",
       ATTR_DEFAULT,
       {ATTR_BG | ATTR_UNDERLINE, ATTR_UNDERLINE, true, true},
       "\x1bZ"},
      {"a lean delimiter forces the background when nothing else starts the zone",
       ATTR_DEFAULT,
       {ATTR_BG | ATTR_UNDERLINE, 0, true, true},
       "\x1bP"},
      {"a delimiter that is not lean sends the background as well",
       ATTR_DEFAULT,
       {ATTR_BG | ATTR_UNDERLINE, ATTR_UNDERLINE, true},
       "\x1bP\x1bZ"},
      {"flash, conceal, double height",
       ATTR_DEFAULT,
       {ATTR_STEADY | ATTR_CONCEAL | ATTR_SIZE, ATTR_CONCEAL | ATTR_DOUBLE_HEIGHT},
       "\x1bH\x1bM\x1bX"},
  };
  for (const Case& c : cases) {
    std::string codes;
    AppendAttrCodes(c.state, c.pending, c.need, codes);
    EXPECT_EQ(codes, c.codes) << c.title;
    const bool mosaic = IsMosaic(StateAfter(c.state, codes));
    // Mirrors the mask AppendAttrCodes uses: it sends no size or inverse in mosaic mode, so a need
    // that names them there would otherwise fail although the codes are as expected.
    const Attr mask =
        mosaic ? static_cast<Attr>(c.need.mask & ~(ATTR_INVERSE | ATTR_SIZE)) : c.need.mask;
    EXPECT_EQ(StateAfter(c.state, codes) & mask, c.need.value & mask) << c.title;
  }
}

TEST(BeamCodes, GlyphBytesAreTheShortestThatShowTheCharacter) {
  EXPECT_EQ(GlyphBytes('A', false), "A");
  EXPECT_EQ(GlyphBytes(0x82, false),
            "\x19\x42"
            "e");                             // é: SS2, acute, e
  EXPECT_EQ(GlyphBytes(0xC4, false), "`");    // the box line shown for 0x60
  EXPECT_EQ(GlyphBytes(0x5F, true), "\x7f");  // the full block
  EXPECT_EQ(GlyphBytes(0x61, true), "a");     // not 0x41, which only our model shows the same
  // A covered cell is drawn by its enlarged neighbour, so the table refuses it and the entry stays
  // empty.
  EXPECT_EQ(GlyphBytes(CHAR_COVERED, false), "");
}

TEST(BeamCodes, MovesKeepOrResetTheDrawingState) {
  BeamMove move;
  // Two columns to the right are two HT; going through CR would take one byte and then seven HT.
  ASSERT_TRUE(KeepingMove(5, 3, 7, 3, false, move));
  EXPECT_EQ(move.bytes, "\x09\x09");
  // CR, two HT and LF make four bytes, far fewer than stepping back 28 columns.
  ASSERT_TRUE(KeepingMove(30, 3, 2, 4, false, move));
  EXPECT_EQ(move.bytes, "\x0d\x09\x09\x0a");
  // Five bytes, against seven for the absolute form ESC [ 3 ; 31 H and thirty for single steps.
  ASSERT_TRUE(KeepingMove(0, 3, 30, 3, true, move));
  EXPECT_EQ(move.bytes, "\x1b[30C");
  EXPECT_FALSE(KeepingMove(0, 3, 4, 0, false, move));
  // Rows count from 0x40 and columns from 0x41, so row 0, column 4 becomes 0x40 0x45.
  EXPECT_EQ(ResettingMove(0, 3, 4, 0, false).bytes, "\x1f\x40\x45");
  // Home and one HT take two bytes and beat the three of direct positioning; the starting position
  // plays no part.
  EXPECT_EQ(ResettingMove(20, 9, 1, 1, false).bytes, "\x1e\x09");
  EXPECT_TRUE(ResettingMove(20, 9, 1, 1, false).resets);
}

}  // namespace
}  // namespace zepc
