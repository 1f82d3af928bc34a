// What one grid cell shows: its character, its colours after inverse, and
// whether it is underlined, separated or hidden. Shared by the picture and the
// terminal writers.
#pragma once

#include <cstdint>

#include "render/font.h"
#include "screen/cell.h"
#include "screen/glyph_memory.h"

namespace zepc {

struct CellLook {
  std::uint8_t ch;  // code page 437 in a text cell, the mosaic code in a mosaic cell
  bool mosaic;
  bool separated;  // mosaic blocks drawn apart
  bool underline;  // text only
  bool hidden;     // concealed and not shown: only the background shows
  bool flashing;   // not steady
  int fg;          // colour rank of the set pixels
  int bg;          // colour rank of the clear pixels
  // The downloaded glyph a cell marked ATTR_DOWNLOADED shows, in place of
  // ch's; null for the terminal's own characters.
  const GlyphPattern* downloaded = nullptr;
};

// An empty or covered cell looks like a space in its own attributes. In a
// text cell the background, underline and conceal are those the grid records
// for it, the zone rule having been applied when the cell was written. A
// concealed cell is hidden unless showConcealed (the screen is unmasked, or
// the viewer reveals everything). A cell drawn with a downloaded set shows
// its pattern in glyphs (all clear when none is given), underlined in a text
// cell, never separated.
CellLook LookOfCell(const Cell& cell, bool showConcealed, const GlyphMemory* glyphs = nullptr);

// The 2 x 3 blocks of a mosaic code, in bits of G1Code(ch): bit 0 top
// left, 1 top right, 2 middle left, 3 middle right, 4 bottom left, 6 bottom
// right. The bands are 3, 4 and 3 pixel rows high; separated blocks lose their
// left column and bottom row.
GlyphRows MosaicGlyph(std::uint8_t ch, bool separated);

// The pixels the look sets: the glyph or the blocks, with the underline row;
// nothing when hidden.
GlyphRows PatternOfLook(const CellLook& look);

// The mosaic code whose blocks are closest to a pattern: a block is set when
// at least half of its pixels are.
std::uint8_t MosaicLikeness(const GlyphPattern& pattern);

}  // namespace zepc
