// Drawing characters: the glyph a character shows in the current mode, the
// zone-attribute rule that decides its cell's Attr, and the three ways a
// character reaches the screen (one character, a repetition, CAN's spaces).
#include "emulator/screen_ops.h"

#include <algorithm>

#include "screen/cursor_advance.h"
#include "screen/videotex_codes.h"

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

// The cell character of each received character: in text mode, as it is or
// with the box lines (0x60 and 0x7C as 0xC4 and 0xB3), and in mosaic mode,
// where 0x40..0x5E are the mosaics 0x60..0x7E and 0x7F the full block 0x5F.
struct GlyphTables {
  std::uint8_t text[256];
  std::uint8_t textBox[256];
  std::uint8_t mosaic[256];
};

constexpr GlyphTables MakeGlyphTables() {
  GlyphTables t{};
  for (int ch = 0; ch < 256; ++ch)
    t.text[ch] = t.textBox[ch] = t.mosaic[ch] = static_cast<std::uint8_t>(ch);
  t.textBox[0x60] = 0xC4;
  t.textBox[0x7C] = 0xB3;
  for (int ch = 0x40; ch <= 0x5E; ++ch)
    t.mosaic[ch] = static_cast<std::uint8_t>(ch + 0x20);
  t.mosaic[0x7F] = 0x5F;
  return t;
}

constexpr GlyphTables GLYPHS = MakeGlyphTables();

// The table of cell characters for the drawing state a.
const std::uint8_t* GlyphsFor(const Emulator& emu, Attr a) {
  if (IsMosaic(a)) return GLYPHS.mosaic;
  return emu.options.boxChars ? GLYPHS.textBox : GLYPHS.text;
}

std::uint8_t MapGlyph(const Emulator& emu, std::uint8_t ch, Attr a) {
  return GlyphsFor(emu, a)[ch];
}

// The Attr of a cell about to be written with glyph ch, from the working
// drawing state a and pending zone mask p (both updated) and the left
// attribute. Only with mayDelimit can a space become a delimiter.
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

Attr LeftAttr(const Emulator& emu, int col, int row) {
  return col > 0 ? Attr{emu.grid->At(col - 1, row).attr} : ATTR_BLANK;
}

// The drawing state after a glyph: only the size bits follow the cell, since
// double size is dropped on rows 0 and 1; the zone bits never flow back.
void KeepSize(Emulator& emu, Attr a) {
  emu.attr = static_cast<Attr>((a & ATTR_SIZE) | (emu.attr & ~ATTR_SIZE));
}

// Moves (col, row) past a glyph drawn with a, by the rule of AdvancePastChar;
// in roll mode the grid scrolls as it says.
void AdvanceAfterGlyph(Emulator& emu, int& col, int& row, Attr a) {
  const CursorAdvance next = AdvancePastChar(col, row, a, !emu.pageMode);
  for (int i = 0; i < next.scrolls; ++i)
    DeleteRow(emu, 1);
  col = next.col;
  row = next.row;
}

// The copies of a REP, one at a time, as the terminal draws them: each takes
// its zone from the cell on its left. Insert mode and the status row, where the
// cursor stays in column 39 and a copy's left neighbour is not the previous
// copy, go this way.
void RepeatOneByOne(Emulator& emu, int n) {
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

}  // namespace

void OpenGapForGlyph(Emulator& emu, int col, int row, Attr a) {
  const int width = (a & ATTR_DOUBLE_WIDTH) && col < LAST_COL ? 2 : 1;
  if ((a & ATTR_DOUBLE_HEIGHT) && row > 1 && !emu.options.EI) InsertChars(emu, col, row - 1, width);
  InsertChars(emu, col, row, width);
}

void DisplayChar(Emulator& emu, std::uint8_t ch) {
  emu.lastChar = ch;
  const Attr left = LeftAttr(emu, emu.col, emu.row);
  Attr a = emu.attr;
  Attr p = emu.pendingZone;
  int c = emu.col;
  int r = emu.row;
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

std::size_t DisplayPrintables(Emulator& emu, std::span<const std::uint8_t> bytes) {
  std::size_t taken = 0;
  while (taken < bytes.size()) {
    std::uint8_t ch = bytes[taken] & CODE_DATA_BITS;
    if (ch < CODE_FIRST_PRINTABLE) break;
    if ((emu.attr & ATTR_SIZE) || emu.insertMode) {
      // Double size and insertion: one at a time.
      DisplayChar(emu, ch);
      ++taken;
      continue;
    }
    // Normal size: each character fills one cell and moves the cursor one
    // column on, and the drawing state stays as it is; only the pending zone
    // changes. The run ends at the row's end, where the cursor wraps.
    const Attr drawing = emu.attr;
    const std::uint8_t* const glyphs = GlyphsFor(emu, drawing);
    ScreenGrid& grid = *emu.grid;
    int r = emu.row;
    int c = emu.col;
    Attr p = emu.pendingZone;
    Attr a;
    bool pastRowEnd = false;
    for (;;) {
      emu.lastChar = ch;
      const std::uint8_t glyph = glyphs[ch];
      a = drawing;
      ApplyZoneRule(r, glyph, a, p, c > 0 ? Attr{grid.At(c - 1, r).attr} : ATTR_BLANK, true);
      PutCell(grid, c, r, glyph, a);
      ++taken;
      if (c == LAST_COL) {
        pastRowEnd = true;
        break;
      }
      ++c;
      if (taken == bytes.size()) break;
      ch = bytes[taken] & CODE_DATA_BITS;
      if (ch < CODE_FIRST_PRINTABLE) break;
    }
    if (pastRowEnd) AdvanceAfterGlyph(emu, c, r, a);
    emu.col = static_cast<std::uint8_t>(c);
    emu.row = static_cast<std::uint8_t>(r);
    emu.pendingZone = p;
  }
  return taken;
}

void RepeatLastChar(Emulator& emu, int n) {
  if (emu.lastChar == 0 || n <= 0) return;
  if (emu.insertMode || emu.row == 0) {
    RepeatOneByOne(emu, n);
    return;
  }
  Attr a = emu.attr;
  Attr p = emu.pendingZone;
  int c = emu.col;
  int r = emu.row;
  ScreenGrid& grid = *emu.grid;
  const std::uint8_t glyph = MapGlyph(emu, emu.lastChar, a);
  // The first copy on a row takes its zone from the cell on its left; every
  // later copy on that row stands right of the one before, whose attributes
  // the rule then leaves as they are. So the rule runs once per row, and the
  // other copies are stored as they are.
  bool settled = false;
  while (n > 0) {
    if (!settled) {
      ApplyZoneRule(r, glyph, a, p, LeftAttr(emu, c, r), false);
      settled = true;
    }
    if (!(a & ATTR_SIZE) && n > 1) {
      // Normal size: the copies but the last that fit on this row at once.
      const int k = std::min(n - 1, GRID_COLS - c);
      std::fill_n(&grid.cells[r][c], k, Cell{glyph, a});
      n -= k;
      c += k;
      if (c < GRID_COLS) continue;
      c = LAST_COL;
    } else {
      // All but the last copy are stored without propagation: the last one
      // carries the zone to the right once for the whole run.
      if (n > 1)
        PutGlyphNoPropagate(grid, c, r, glyph, a);
      else
        PutGlyph(grid, c, r, glyph, a);
      --n;
    }
    const int oldRow = r;
    AdvanceAfterGlyph(emu, c, r, a);
    if (r != oldRow || c == 0) settled = false;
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
