#include "render/rasterise.h"

#include <cstring>

#include "render/cell_look.h"
#include "render/palette.h"

namespace zepc {
namespace {

// The attribute bits a covered half shares with the character that covers it;
// the zone bits may have been changed since by a write to their left.
constexpr Attr RASTER_OWNER_BITS = static_cast<Attr>(~(ATTR_ZONE | ATTR_DELIMITER));

struct Painter {
  RgbImage& image;
  const RenderOptions& options;
  bool showConcealed;

  // Paints the piece (qc, qr) of a glyph enlarged wx by hy times into the cell
  // at (col, row).
  void Piece(const CellLook& look, const GlyphRows& rows, int wx, int hy, int qc, int qr, int col,
             int row) const {
    const FlashPhase phase = look.flashing ? options.flash : FlashPhase::VISIBLE;
    const Rgb bg = ColourOfRank(look.bg, options.grey);
    const Rgb fg = phase == FlashPhase::HIDDEN ? bg : ColourOfRank(look.fg, options.grey);
    const bool checker = phase == FlashPhase::MARKED;
    const int s = options.scale;
    const int x0 = col * GLYPH_WIDTH * s;
    const std::size_t span = static_cast<std::size_t>(GLYPH_WIDTH) * s * 3;
    for (int py = 0; py < GLYPH_HEIGHT; ++py) {
      const std::uint8_t bits = rows[(qr * GLYPH_HEIGHT + py) / hy];
      const int y0 = (row * GLYPH_HEIGHT + py) * s;
      std::uint8_t* first = image.Row(y0) + x0 * 3;
      std::uint8_t* out = first;
      for (int px = 0; px < GLYPH_WIDTH; ++px) {
        const int gx = (qc * GLYPH_WIDTH + px) >> (wx - 1);  // wx is 1 or 2
        const Rgb c = (bits >> (GLYPH_WIDTH - 1 - gx)) & 1 ? fg : bg;
        for (int k = 0; k < s; ++k, out += 3) {
          out[0] = c.r;
          out[1] = c.g;
          out[2] = c.b;
        }
      }
      // The rows of an enlarged pixel are the same; a marked flashing pixel
      // then shows the background on every other pixel, as a checkerboard.
      for (int y = y0 + 1; y < y0 + s; ++y)
        std::memcpy(image.Row(y) + x0 * 3, first, span);
      for (int y = y0; checker && y < y0 + s; ++y) {
        for (int px = 0; px < GLYPH_WIDTH; ++px) {
          const int gx = (qc * GLYPH_WIDTH + px) >> (wx - 1);
          if (!((bits >> (GLYPH_WIDTH - 1 - gx)) & 1)) continue;
          for (int x = x0 + px * s; x < x0 + (px + 1) * s; ++x)
            if ((x + y) & 1) image.Set(x, y, bg);
        }
      }
    }
  }
};

// True when (col, row) is still a covered half of a character with attributes a.
bool IsCoveredBy(const ScreenGrid& grid, int col, int row, Attr a) {
  if (col >= GRID_COLS || row < 0) return false;
  const Cell& cell = grid.At(col, row);
  const Attr covered = cell.attr;
  return cell.ch == CHAR_COVERED && (covered & RASTER_OWNER_BITS) == (a & RASTER_OWNER_BITS);
}

// A character and its enlarged halves; the character's own cell is (col, row),
// the lower left piece of the glyph.
void PaintCharacter(const Painter& painter, const ScreenGrid& grid, int col, int row) {
  const Cell& cell = grid.At(col, row);
  const Attr a = cell.attr;
  const CellLook look = LookOfCell(cell, painter.showConcealed, &grid.glyphs);
  const GlyphRows rows = PatternOfLook(look);
  const int wx = (a & ATTR_DOUBLE_WIDTH) ? 2 : 1;
  const int hy = (a & ATTR_DOUBLE_HEIGHT) ? 2 : 1;
  const int top = row - (hy - 1);
  for (int qr = 0; qr < hy; ++qr) {
    for (int qc = 0; qc < wx; ++qc) {
      const int c = col + qc;
      const int r = top + qr;
      const bool own = c == col && r == row;
      if (own || IsCoveredBy(grid, c, r, a)) painter.Piece(look, rows, wx, hy, qc, qr, c, r);
    }
  }
}

}  // namespace

RgbImage RasteriseScreen(const ScreenGrid& grid, const DisplayState& display,
                         const RenderOptions& options) {
  RgbImage image(PICTURE_WIDTH * options.scale, PICTURE_HEIGHT * options.scale);
  const Painter painter{image, options, options.reveal || !display.masked};
  // Covered halves first, as blanks of their own colours: the characters that
  // still cover them paint over them next.
  for (int row = 0; row < GRID_ROWS; ++row) {
    for (int col = 0; col < GRID_COLS; ++col) {
      const Cell& cell = grid.At(col, row);
      if (cell.ch != CHAR_COVERED) continue;
      const CellLook look = LookOfCell(cell, painter.showConcealed);
      painter.Piece(look, PatternOfLook(look), 1, 1, 0, 0, col, row);
    }
  }
  for (int row = 0; row < GRID_ROWS; ++row)
    for (int col = 0; col < GRID_COLS; ++col)
      if (grid.At(col, row).ch != CHAR_COVERED) PaintCharacter(painter, grid, col, row);
  return image;
}

RgbImage RasteriseGrid(const ScreenGrid& grid, const RenderOptions& options) {
  return RasteriseScreen(grid, DisplayState{}, options);
}

bool HasFlashingCell(const ScreenGrid& grid) {
  for (int row = 0; row < GRID_ROWS; ++row)
    for (int col = 0; col < GRID_COLS; ++col) {
      const Cell& cell = grid.At(col, row);
      if (cell.ch != CHAR_EMPTY && (Attr{cell.attr} & ATTR_STEADY) == 0) return true;
    }
  return false;
}

}  // namespace zepc
