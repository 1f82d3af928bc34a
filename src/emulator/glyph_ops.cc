// Drawing characters: the glyph a character shows in the current mode, the
// zone-attribute rule that decides its cell's Attr, and the three ways a
// character reaches the screen (one character, a repetition, CAN's spaces).
#include "emulator/screen_ops.h"

namespace zepc {

namespace {

constexpr int LAST_COL = GRID_COLS - 1;

// What a character keeps of the drawing state when its zone comes from the
// cell on its left: all but the zone bits (conceal only, for mosaic) and the
// delimiter.
constexpr Attr ZONE_RULE_TEXT_KEEP = static_cast<Attr>(~(ATTR_ZONE | ATTR_DELIMITER));
constexpr Attr ZONE_RULE_MOSAIC_KEEP = static_cast<Attr>(~(ATTR_CONCEAL | ATTR_DELIMITER));
static_assert(ZONE_RULE_TEXT_KEEP == 0x73C7 && ZONE_RULE_MOSAIC_KEEP == 0x77FF);
constexpr Attr PENDING_AFTER_MOSAIC = static_cast<Attr>(~(ATTR_BG | ATTR_UNDERLINE));

Attr LeftAttr(const Emulator& emu, int col, int row) {
  return col > 0 ? Attr{emu.grid->At(col - 1, row).attr} : ATTR_BLANK;
}

// The drawing state after a glyph: only the size bits follow the cell, since
// double size is dropped on rows 0 and 1; the zone bits never flow back.
void KeepSize(Emulator& emu, Attr a) {
  emu.attr = static_cast<Attr>((a & ATTR_SIZE) | (emu.attr & ~ATTR_SIZE));
}

}  // namespace

std::uint8_t MapGlyph(const Emulator& emu, std::uint8_t ch, Attr a) {
  if (IsMosaic(a)) {
    if (ch >= 0x40 && ch <= 0x5E) return static_cast<std::uint8_t>(ch + 0x20);
    if (ch == 0x7F) return 0x5F;
    return ch;
  }
  if (emu.options.boxChars) {
    if (ch == 0x60) return 0xC4;
    if (ch == 0x7C) return 0xB3;
  }
  return ch;
}

void ApplyZoneRule(int row, std::uint8_t ch, Attr& a, Attr& p, Attr left, bool mayDelimit) {
  const bool space = mayDelimit && ch == CHAR_SPACE;
  if (!IsMosaic(a)) {
    if (space && p != 0) {
      a |= ATTR_DELIMITER;
      p = 0;
    } else {
      a = static_cast<Attr>((left & ATTR_ZONE) | (a & ZONE_RULE_TEXT_KEEP));
    }
  } else if (space && (p & ATTR_CONCEAL)) {
    a |= ATTR_DELIMITER;
    p = 0;
  } else {
    a = static_cast<Attr>((left & ATTR_CONCEAL) | (a & ZONE_RULE_MOSAIC_KEEP));
    p &= PENDING_AFTER_MOSAIC;
  }
  if (row <= 1 && (a & ATTR_SIZE) == ATTR_SIZE) a &= static_cast<Attr>(~ATTR_SIZE);
}

void OpenGapForGlyph(Emulator& emu, int col, int row, Attr a) {
  const int width = (a & ATTR_DOUBLE_WIDTH) && col < LAST_COL ? 2 : 1;
  if ((a & ATTR_DOUBLE_HEIGHT) && row > 1 && !emu.options.EI) InsertChars(emu, col, row - 1, width);
  InsertChars(emu, col, row, width);
}

void DisplayChar(Emulator& emu, std::uint8_t ch) {
  const Attr left = LeftAttr(emu, emu.col, emu.row);
  Attr a = emu.attr;
  Attr p = emu.pendingZone;
  int c = emu.col;
  int r = emu.row;
  emu.lastChar = ch;
  const std::uint8_t glyph = MapGlyph(emu, ch, a);
  ApplyZoneRule(r, glyph, a, p, left, true);
  if (emu.insertMode && r > 0) OpenGapForGlyph(emu, c, r, a);
  PutGlyph(*emu.grid, c, r, glyph, a);
  AdvanceAfterGlyph(emu, c, r, a);
  emu.col = static_cast<std::uint8_t>(c);
  emu.row = static_cast<std::uint8_t>(r);
  KeepSize(emu, a);
  emu.pendingZone = p;
}

void RepeatLastChar(Emulator& emu, int n) {
  if (emu.lastChar == 0) return;
  Attr a = emu.attr;
  Attr p = emu.pendingZone;
  int c = emu.col;
  int r = emu.row;
  const std::uint8_t glyph = MapGlyph(emu, emu.lastChar, a);
  // All but the last copy are stored without propagation: the last one
  // carries the zone to the right once for the whole run.
  for (; n > 0; --n) {
    ApplyZoneRule(r, glyph, a, p, LeftAttr(emu, c, r), false);
    if (emu.insertMode && r > 0) OpenGapForGlyph(emu, c, r, a);
    if (n > 1)
      PutGlyphNoPropagate(*emu.grid, c, r, glyph, a);
    else
      PutGlyph(*emu.grid, c, r, glyph, a);
    AdvanceAfterGlyph(emu, c, r, a);
  }
  emu.col = static_cast<std::uint8_t>(c);
  emu.row = static_cast<std::uint8_t>(r);
  KeepSize(emu, a);
  emu.pendingZone = p;
}

void ClearToEndOfRow(Emulator& emu) {
  Attr a = emu.attr;
  Attr p = emu.pendingZone;
  ApplyZoneRule(emu.row, CHAR_SPACE, a, p, LeftAttr(emu, emu.col, emu.row), false);
  // The spaces reach the end of the row, so none of them needs to propagate.
  for (int i = emu.col;; ++i) {
    PutGlyphNoPropagate(*emu.grid, i, emu.row, CHAR_SPACE, a);
    if ((a & ATTR_DOUBLE_WIDTH) && i < LAST_COL) ++i;
    if (i >= LAST_COL) break;
  }
  KeepSize(emu, a);
  emu.pendingZone = p;
}

}  // namespace zepc
