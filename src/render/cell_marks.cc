/*
 * Paints marks straight into the pixels of a picture, over what is there, so the cells must be
 * drawn first. Cell positions become pixels by the glyph size times the scale.
 */
#include "render/cell_marks.h"

#include "render/font.h"

namespace zepc {
namespace {

constexpr Rgb MARK_BLACK{0, 0, 0};
constexpr Rgb MARK_WHITE{255, 255, 255};
constexpr int INDICATOR_COL = 39;

}  // namespace

// Inverts what it reads, so a second call on the same cell takes the cursor away again.
void DrawCursor(RgbImage& image, int col, int row, int scale) {
  const int x0 = col * GLYPH_WIDTH * scale;
  const int y0 = row * GLYPH_HEIGHT * scale;
  for (int y = y0; y < y0 + GLYPH_HEIGHT * scale; ++y)
    for (int x = x0; x < x0 + GLYPH_WIDTH * scale; ++x) {
      const Rgb c = image.At(x, y);
      image.Set(x, y,
                {static_cast<std::uint8_t>(255 - c.r), static_cast<std::uint8_t>(255 - c.g),
                 static_cast<std::uint8_t>(255 - c.b)});
    }
}

void DrawCellBox(RgbImage& image, int col, int row, int scale) {
  const int w = GLYPH_WIDTH * scale;
  const int h = GLYPH_HEIGHT * scale;
  const int x0 = col * w;
  const int y0 = row * h;
  const int dash = 2 * scale;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const bool edge = x < scale || y < scale || x >= w - scale || y >= h - scale;
      if (!edge) continue;
      // Counting along x + y carries the dashes round the corners: at scale 1 the top edge starts
      // with two orange pixels, then two black.
      const bool orange = ((x + y) / dash) % 2 == 0;
      image.Set(x0 + x, y0 + y, orange ? MARK_BOX_COLOUR : MARK_BLACK);
    }
}

void DrawIndicator(RgbImage& image, char letter, int scale, int leftCol) {
  const GlyphRows& glyph = TextGlyph(static_cast<std::uint8_t>(letter));
  const int x0 = (leftCol + INDICATOR_COL) * GLYPH_WIDTH * scale;
  for (int y = 0; y < GLYPH_HEIGHT * scale; ++y)
    for (int x = 0; x < GLYPH_WIDTH * scale; ++x) {
      // Dividing by scale repeats each glyph pixel: at scale 2, x = 0 and 1 both read bit 7, the
      // leftmost.
      const bool set = (glyph[y / scale] >> (GLYPH_WIDTH - 1 - x / scale)) & 1;
      image.Set(x0 + x, y, set ? MARK_WHITE : MARK_BLACK);
    }
}

}  // namespace zepc
