/*
 * Turns a grid cell into rows of pixels in two steps: LookOfCell settles the attributes into a
 * CellLook, then PatternOfLook picks the font glyph, mosaic blocks or downloaded pattern it calls
 * for. Colours stay behind in the look as ranks, since a pattern only tells set pixels from clear
 * ones. MosaicGlyph and MosaicLikeness go opposite ways between a mosaic code and its pixels, and
 * share one table of bands.
 */
#include "render/cell_look.h"

#include <bit>
#include <utility>

#include "screen/videotex_codes.h"

namespace zepc {
namespace {

constexpr std::uint8_t MOSAIC_LEFT = 0xF0;
constexpr std::uint8_t MOSAIC_RIGHT = 0x0F;
constexpr std::uint8_t MOSAIC_LEFT_SEPARATED = 0x70;
constexpr std::uint8_t MOSAIC_RIGHT_SEPARATED = 0x07;

struct MosaicBand {
  int firstRow;
  int rows;
  int leftBit;
  int rightBit;
};

constexpr MosaicBand MOSAIC_BANDS[3] = {{0, 3, 0, 1}, {3, 4, 2, 3}, {7, 3, 4, 6}};

}  // namespace

CellLook LookOfCell(const Cell& cell, bool showConcealed, const GlyphMemory* glyphs) {
  static constexpr GlyphPattern CLEAR{};
  const Attr a = cell.attr;
  CellLook look{};
  look.ch = cell.ch == CHAR_EMPTY || cell.ch == CHAR_COVERED ? CHAR_SPACE : cell.ch;
  look.mosaic = IsMosaic(a);
  look.separated = look.mosaic && (a & ATTR_UNDERLINE) != 0;
  look.underline = !look.mosaic && (a & ATTR_UNDERLINE) != 0;
  look.hidden = (a & ATTR_CONCEAL) != 0 && !showConcealed;
  look.flashing = (a & ATTR_STEADY) == 0;
  look.fg = FgRank(a);
  look.bg = BgRank(a);
  // The terminal has no inverse mosaics.
  if (!look.mosaic && (a & ATTR_INVERSE) != 0) std::swap(look.fg, look.bg);
  if ((a & ATTR_DOWNLOADED) != 0 && IsDownloadableCode(cell.ch)) {
    // The look borrows the pattern, so glyphs must outlive it; CLEAR is static so that its address
    // stays good after the return.
    look.downloaded = glyphs != nullptr ? &glyphs->Of(look.mosaic, cell.ch) : &CLEAR;
    look.separated = false;
  }
  return look;
}

GlyphRows MosaicGlyph(std::uint8_t ch, bool separated) {
  const int bits = G1Code(ch);
  const std::uint8_t left = separated ? MOSAIC_LEFT_SEPARATED : MOSAIC_LEFT;
  const std::uint8_t right = separated ? MOSAIC_RIGHT_SEPARATED : MOSAIC_RIGHT;
  GlyphRows rows{};
  for (const MosaicBand& band : MOSAIC_BANDS) {
    std::uint8_t row = 0;
    if ((bits >> band.leftBit) & 1) row |= left;
    if ((bits >> band.rightBit) & 1) row |= right;
    // Separated blocks leave the last row of their band clear: rows 2, 6 and 9.
    const int shown = separated ? band.rows - 1 : band.rows;
    for (int i = 0; i < shown; ++i)
      rows[band.firstRow + i] = row;
  }
  return rows;
}

GlyphRows PatternOfLook(const CellLook& look) {
  if (look.hidden) return GlyphRows{};
  GlyphRows rows = look.downloaded != nullptr ? *look.downloaded
                   : look.mosaic              ? MosaicGlyph(look.ch, look.separated)
                                              : TextGlyph(look.ch);
  // Replaces the whole row, descenders included; rows is a copy, so the font's own glyph stays as
  // it was.
  if (look.underline) rows[GLYPH_UNDERLINE_ROW] = 0xFF;
  return rows;
}

std::uint8_t MosaicLikeness(const GlyphPattern& pattern) {
  constexpr std::uint8_t HALVES[2] = {MOSAIC_LEFT, MOSAIC_RIGHT};
  int bits = 0;
  for (const MosaicBand& band : MOSAIC_BANDS)
    for (int side = 0; side < 2; ++side) {
      int set = 0;
      for (int r = band.firstRow; r < band.firstRow + band.rows; ++r)
        set += std::popcount(static_cast<unsigned>(pattern[r] & HALVES[side]));
      // Half a band is 4 pixels wide: 6 of 12 set pixels are enough in a band of 3 rows, 8 of 16
      // in the middle one.
      if (2 * set >= band.rows * GLYPH_WIDTH / 2)
        bits |= 1 << (side == 0 ? band.leftBit : band.rightBit);
    }
  return static_cast<std::uint8_t>(CODE_FIRST_PRINTABLE | bits);
}

}  // namespace zepc
