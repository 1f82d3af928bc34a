// Drawing characters: the ways a character reaches the screen (one character,
// a repetition, CAN's spaces), each through the rules of glyph_rules.h.
#include <algorithm>

#include "emulator/glyph_rules.h"

namespace zepc {

namespace {

constexpr int LAST_COL = GRID_COLS - 1;

std::uint8_t MapGlyph(const Emulator& emu, std::uint8_t ch, Attr a) {
  return GlyphsFor(emu, a)[ch];
}

// The drawing state after glyphs drawn with attributes a, the zone p still
// pending: only the size bits follow the cell, since double size is dropped on
// rows 0 and 1; the zone bits never flow back.
void KeepDrawingState(Emulator& emu, Attr a, Attr p) {
  emu.attr = static_cast<Attr>((a & ATTR_SIZE) | (emu.attr & ~ATTR_SIZE));
  emu.pendingZone = p;
}

// The same with the cursor left at (c, r).
void KeepDrawingState(Emulator& emu, int c, int r, Attr a, Attr p) {
  emu.col = static_cast<std::uint8_t>(c);
  emu.row = static_cast<std::uint8_t>(r);
  KeepDrawingState(emu, a, p);
}

// The cell character and the drawing state of a character: a downloaded
// glyph keeps the code received, marked ATTR_DOWNLOADED (which the zone rule
// keeps); any other goes through the standard set's table.
std::uint8_t CellCharOf(const Emulator& emu, std::uint8_t ch, bool rom, Attr& a) {
  if (rom || !DrawsDownloaded(emu, ch, a)) return MapGlyph(emu, ch, a);
  a |= ATTR_DOWNLOADED;
  return ch;
}

void DrawChar(Emulator& emu, std::uint8_t ch, bool rom) {
  emu.lastChar = ch;
  emu.lastCharRom = rom;
  const Attr left = LeftAttr(emu, emu.col, emu.row);
  Attr a = emu.attr;
  Attr p = emu.pendingZone;
  int c = emu.col;
  int r = emu.row;
  const std::uint8_t glyph = CellCharOf(emu, ch, rom, a);
  ApplyZoneRule(r, glyph, a, p, left, true);
  if (emu.insertMode && r > 0) OpenGapForGlyph(emu, c, r, a);
  PutGlyph(*emu.grid, c, r, glyph, a);
  AdvanceAfterGlyph(emu, c, r, a);
  KeepDrawingState(emu, c, r, a, p);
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
  const std::uint8_t glyph = CellCharOf(emu, emu.lastChar, emu.lastCharRom, a);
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
  KeepDrawingState(emu, c, r, a, p);
}

}  // namespace

void OpenGapForGlyph(Emulator& emu, int col, int row, Attr a) {
  const int width = (a & ATTR_DOUBLE_WIDTH) && col < LAST_COL ? 2 : 1;
  if ((a & ATTR_DOUBLE_HEIGHT) && row > 1 && !emu.options.EI) InsertChars(emu, col, row - 1, width);
  InsertChars(emu, col, row, width);
}

void DisplayChar(Emulator& emu, std::uint8_t ch) {
  DrawChar(emu, ch, false);
}

void DisplayRomChar(Emulator& emu, std::uint8_t ch) {
  DrawChar(emu, ch, true);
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
  const std::uint8_t glyph = CellCharOf(emu, emu.lastChar, emu.lastCharRom, a);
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
    if (!(a & ATTR_SIZE) && c < LAST_COL) {
      ++c;  // the usual step, within the row
      continue;
    }
    const int oldRow = r;
    AdvanceAfterGlyph(emu, c, r, a);
    if (r != oldRow || c == 0) settled = false;
  }
  KeepDrawingState(emu, c, r, a, p);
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
  KeepDrawingState(emu, a, p);
}

}  // namespace zepc
