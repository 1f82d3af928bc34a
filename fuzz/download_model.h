// The download fuzzer's own model of downloaded characters, written apart
// from the emulator and the renderer it checks: the pattern that a run of
// 6-bit groups loads, and the pixels of a cell drawn with a downloaded set.
#pragma once

#include <cstdint>
#include <utility>

#include "render/palette.h"
#include "render/rgb_image.h"
#include "screen/cell.h"
#include "screen/glyph_memory.h"
#include "screen/screen_grid.h"

namespace zepc::fuzz {

constexpr int GROUP_BITS = 6;
constexpr int PATTERN_COLS = 8;
constexpr int PATTERN_BITS = PATTERN_COLS * PATTERN_ROWS;

// The pattern of n groups of 6 bits, row by row, most significant bit first,
// bits past the 80th dropped; rows the groups do not reach are clear.
inline GlyphPattern PatternOf(const std::uint8_t* groups, int n) {
  GlyphPattern p{};
  for (int g = 0; g < n; ++g)
    for (int j = 0; j < GROUP_BITS; ++j) {
      const int bit = g * GROUP_BITS + j;
      if (bit < PATTERN_BITS && ((groups[g] >> (GROUP_BITS - 1 - j)) & 1))
        p[bit / PATTERN_COLS] |= static_cast<std::uint8_t>(0x80 >> (bit % PATTERN_COLS));
    }
  return p;
}

// A cell drawn with a downloaded set that shows in its own position only,
// steady and not concealed: its pixels in the picture (one pixel a screen
// pixel) are its pattern in its colours. Returns what is wrong with the cell,
// or nullptr when nothing is; cells of other kinds are not looked at.
inline const char* PlainCellFault(const ScreenGrid& grid, const RgbImage& image, int col, int row) {
  const Cell cell = grid.At(col, row);
  const Attr a = cell.attr;
  if (!(a & ATTR_DOWNLOADED)) return nullptr;
  if (!IsDownloadableCode(cell.ch)) return "a downloaded glyph has a downloadable code";
  if ((a & (ATTR_SIZE | ATTR_CONCEAL)) || !(a & ATTR_STEADY)) return nullptr;
  const bool mosaic = IsMosaic(a);
  const GlyphPattern& pattern = grid.glyphs.Of(mosaic, cell.ch);
  int fg = FgRank(a);
  int bg = BgRank(a);
  if (!mosaic && (a & ATTR_INVERSE)) std::swap(fg, bg);
  const bool underline = !mosaic && (a & ATTR_UNDERLINE);
  for (int y = 0; y < PATTERN_ROWS; ++y)
    for (int x = 0; x < PATTERN_COLS; ++x) {
      const bool set =
          ((pattern[y] >> (PATTERN_COLS - 1 - x)) & 1) || (underline && y == PATTERN_ROWS - 1);
      const Rgb want = ColourOfRank(set ? fg : bg, false);
      const Rgb got = image.At(col * PATTERN_COLS + x, row * PATTERN_ROWS + y);
      if (got.r != want.r || got.g != want.g || got.b != want.b)
        return "a downloaded glyph is drawn as its pattern in its colours";
    }
  return nullptr;
}

}  // namespace zepc::fuzz
