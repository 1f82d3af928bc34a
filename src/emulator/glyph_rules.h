// The rules every drawn character goes through: the cell character it shows
// in the current mode, and the zone rule that decides its cell's Attr; and the
// drawing of a run of plain characters. They are inline because the byte feed
// goes through them for nearly every character of a page.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "emulator/screen_ops.h"
#include "screen/cursor_advance.h"
#include "screen/videotex_codes.h"

namespace zepc {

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

inline constexpr GlyphTables GLYPHS = MakeGlyphTables();

// The table of cell characters for the drawing state a.
inline const std::uint8_t* GlyphsFor(const Emulator& emu, Attr a) {
  if (IsMosaic(a)) return GLYPHS.mosaic;
  return emu.options.boxChars ? GLYPHS.textBox : GLYPHS.text;
}

// True when the drawing state a draws from a downloaded set: G'0 in text
// mode, G'1 in mosaic mode.
inline bool UsesDownloadedSet(const Emulator& emu, Attr a) {
  return IsMosaic(a) ? emu.g1Downloaded : emu.g0Downloaded;
}

// True when ch, received in the drawing state a, shows a downloaded glyph:
// the space and 0x7F stay the standard set's in every set.
inline bool DrawsDownloaded(const Emulator& emu, std::uint8_t ch, Attr a) {
  return IsDownloadableCode(ch) && UsesDownloadedSet(emu, a);
}

// What a character keeps of the drawing state when its zone comes from the
// cell on its left: all but the zone bits (conceal only, for mosaic) and the
// delimiter.
constexpr Attr ZONE_RULE_TEXT_KEEP = static_cast<Attr>(~(ATTR_ZONE | ATTR_DELIMITER));
constexpr Attr ZONE_RULE_MOSAIC_KEEP = static_cast<Attr>(~(ATTR_CONCEAL | ATTR_DELIMITER));
static_assert(ZONE_RULE_TEXT_KEEP == 0x73C7 && ZONE_RULE_MOSAIC_KEEP == 0x77FF);
constexpr Attr PENDING_AFTER_MOSAIC = static_cast<Attr>(~(ATTR_BG | ATTR_UNDERLINE));

// The Attr of a cell about to be written with glyph ch, from the working
// drawing state a and pending zone mask p (both updated) and the left
// attribute. Only with mayDelimit can a space become a delimiter.
inline void ApplyZoneRule(int row, std::uint8_t ch, Attr& a, Attr& p, Attr left, bool mayDelimit) {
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

// The Attr of the cell left of (col, row); left of column 0, a cleared cell's.
inline Attr LeftAttr(const Emulator& emu, int col, int row) {
  return col > 0 ? Attr{emu.grid->At(col - 1, row).attr} : ATTR_BLANK;
}

// The terminal receiving, outside any sequence, the displayable characters at
// the start of bytes (parity stripped), up to the first byte that is not one:
// as DisplayChar for each, in fewer steps. How many bytes were taken.
inline std::size_t DisplayPrintables(Emulator& emu, std::span<const std::uint8_t> bytes) {
  std::size_t taken = 0;
  while (taken < bytes.size()) {
    std::uint8_t ch = bytes[taken] & CODE_DATA_BITS;
    if (ch < CODE_FIRST_PRINTABLE) break;
    if ((emu.attr & ATTR_SIZE) || emu.insertMode || UsesDownloadedSet(emu, emu.attr)) {
      // Double size, insertion and downloaded sets: one at a time.
      DisplayChar(emu, ch);
      ++taken;
      continue;
    }
    // Normal size: each character fills one cell and moves the cursor one
    // column on, and the drawing state stays as it is; only the pending zone
    // changes. The run ends at the row's end, where the cursor wraps.
    const Attr drawing = emu.attr;
    const std::uint8_t* const glyphs = GlyphsFor(emu, drawing);
    int r = emu.row;
    int c = emu.col;
    Cell* cell = &emu.grid->cells[r][c];
    Attr left = LeftAttr(emu, c, r);
    Attr p = emu.pendingZone;
    Attr a;
    bool pastRowEnd = false;
    for (;;) {
      const std::uint8_t glyph = glyphs[ch];
      a = drawing;
      ApplyZoneRule(r, glyph, a, p, left, true);
      PutCellAt(*emu.grid, cell, c, r, glyph, a);
      emu.lastChar = ch;
      emu.lastCharRom = false;
      ++taken;
      if (c == LAST_GRID_COL) {
        pastRowEnd = true;
        break;
      }
      left = a;
      ++cell;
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

}  // namespace zepc
