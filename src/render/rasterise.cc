#include "render/rasterise.h"

#include <array>
#include <cstring>

#include "render/cell_look.h"
#include "render/palette.h"

namespace zepc {
namespace {

// The attribute bits a covered half shares with the character that covers it;
// the zone bits may have been changed since by a write to their left.
constexpr Attr RASTER_OWNER_BITS = static_cast<Attr>(~(ATTR_ZONE | ATTR_DELIMITER));

// Four pixels (bit 3 the leftmost) each repeated: eight pixels.
constexpr std::array<std::uint8_t, 16> WIDENED = [] {
  std::array<std::uint8_t, 16> widened{};
  for (unsigned n = 0; n < 16; ++n)
    for (int bit = 0; bit < 4; ++bit)
      if ((n >> bit) & 1) widened[n] |= static_cast<std::uint8_t>(3u << (2 * bit));
  return widened;
}();

struct Inker {
  ScreenInk& ink;
  const RenderOptions& options;
  bool showConcealed;

  // Inks the cell at (col, row) with the piece (qc, qr) of a glyph enlarged wx
  // by hy times.
  void Piece(const CellLook& look, const GlyphRows& rows, int wx, int hy, int qc, int qr, int col,
             int row) const {
    const FlashPhase phase = look.flashing ? options.flash : FlashPhase::VISIBLE;
    CellInk& cell = ink.cells[row][col];
    cell.bg = ColourOfRank(look.bg, options.grey);
    cell.fg = phase == FlashPhase::HIDDEN ? cell.bg : ColourOfRank(look.fg, options.grey);
    cell.marked = phase == FlashPhase::MARKED;
    for (int py = 0; py < GLYPH_HEIGHT; ++py) {
      const std::uint8_t glyphRow = rows[(qr * GLYPH_HEIGHT + py) / hy];
      // Twice as wide, the piece is half the glyph's row, each pixel twice.
      cell.bits[py] = wx == 1 ? glyphRow : WIDENED[qc == 0 ? glyphRow >> 4 : glyphRow & 0x0F];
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
void InkCharacter(const Inker& inker, const ScreenGrid& grid, int col, int row) {
  const Cell& cell = grid.At(col, row);
  const Attr a = cell.attr;
  const CellLook look = LookOfCell(cell, inker.showConcealed, &grid.glyphs);
  const GlyphRows rows = PatternOfLook(look);
  const int wx = (a & ATTR_DOUBLE_WIDTH) ? 2 : 1;
  const int hy = (a & ATTR_DOUBLE_HEIGHT) ? 2 : 1;
  const int top = row - (hy - 1);
  for (int qr = 0; qr < hy; ++qr) {
    for (int qc = 0; qc < wx; ++qc) {
      const int c = col + qc;
      const int r = top + qr;
      const bool own = c == col && r == row;
      if (own || IsCoveredBy(grid, c, r, a)) inker.Piece(look, rows, wx, hy, qc, qr, c, r);
    }
  }
}

// True when glyph row pa of cell a and row pb of cell b are the same pixels,
// neither marked.
bool SameGlyphRow(const CellInk& a, int pa, const CellInk& b, int pb) {
  return a.bits[pa] == b.bits[pb] && a.fg == b.fg && a.bg == b.bg && !a.marked && !b.marked;
}

// True when glyph row py of a row of cells shows the pixels of the one above.
bool SameAsAbove(const CellInk* cells, int py) {
  for (int col = 0; py > 0 && col < GRID_COLS; ++col)
    if (!SameGlyphRow(cells[col], py, cells[col], py - 1)) return false;
  return py > 0;
}

// Glyph row py of a row of cells as one picture row at the scale, the
// checkerboard aside.
void PaintGlyphRow(const CellInk* cells, int py, int s, std::uint8_t* out) {
  for (int col = 0; col < GRID_COLS; ++col) {
    const CellInk& cell = cells[col];
    const std::uint8_t bits = cell.bits[py];
    for (int px = 0; px < GLYPH_WIDTH; ++px) {
      const Rgb c = (bits >> (GLYPH_WIDTH - 1 - px)) & 1 ? cell.fg : cell.bg;
      for (int k = 0; k < s; ++k, out += 3) {
        out[0] = c.r;
        out[1] = c.g;
        out[2] = c.b;
      }
    }
  }
}

// On picture row y, a marked cell's set pixels show the background on every
// other pixel, as a checkerboard. Its parity is counted from the screen's top
// left corner: the picture row is row screenY of the screen, and the screen
// starts at column left.
void MarkGlyphRow(const CellInk* cells, int py, int s, RgbImage& image, int y, int screenY,
                  int left) {
  for (int col = 0; col < GRID_COLS; ++col) {
    const CellInk& cell = cells[col];
    if (!cell.marked) continue;
    const std::uint8_t bits = cell.bits[py];
    for (int px = 0; px < GLYPH_WIDTH; ++px) {
      if (!((bits >> (GLYPH_WIDTH - 1 - px)) & 1)) continue;
      for (int x = (col * GLYPH_WIDTH + px) * s; x < (col * GLYPH_WIDTH + px + 1) * s; ++x)
        if ((x + screenY) & 1) image.Set(left + x, y, cell.bg);
    }
  }
}

}  // namespace

void InkScreen(const ScreenGrid& grid, const DisplayState& display, const RenderOptions& options,
               ScreenInk& ink) {
  const Inker inker{ink, options, options.reveal || !display.masked};
  // Covered halves first, as blanks of their own colours: the characters that
  // still cover them ink over them next.
  for (int row = 0; row < GRID_ROWS; ++row) {
    for (int col = 0; col < GRID_COLS; ++col) {
      const Cell& cell = grid.At(col, row);
      if (cell.ch != CHAR_COVERED) continue;
      const CellLook look = LookOfCell(cell, inker.showConcealed);
      inker.Piece(look, PatternOfLook(look), 1, 1, 0, 0, col, row);
    }
  }
  for (int row = 0; row < GRID_ROWS; ++row)
    for (int col = 0; col < GRID_COLS; ++col)
      if (grid.At(col, row).ch != CHAR_COVERED) InkCharacter(inker, grid, col, row);
}

void PaintScreenRow(const ScreenInk& ink, int row, int scale, RgbImage& image, int leftCol,
                    int top) {
  const int s = scale;
  const std::size_t left = static_cast<std::size_t>(leftCol) * GLYPH_WIDTH * s * 3;
  const std::size_t span = static_cast<std::size_t>(PICTURE_WIDTH) * s * 3;
  const CellInk* cells = ink.cells[row];
  for (int py = 0; py < GLYPH_HEIGHT; ++py) {
    // A row of pixels is painted once, then copied: to the rows of its
    // enlarged pixels, and down for as long as the glyph rows repeat it.
    const int y0 = top + py * s;
    std::uint8_t* first = image.Row(y0) + left;
    if (SameAsAbove(cells, py))
      std::memcpy(first, image.Row(y0 - 1) + left, span);
    else
      PaintGlyphRow(cells, py, s, first);
    for (int y = y0 + 1; y < y0 + s; ++y)
      std::memcpy(image.Row(y) + left, first, span);
    for (int y = y0; y < y0 + s; ++y)
      MarkGlyphRow(cells, py, s, image, y, y - top + row * GLYPH_HEIGHT * s,
                   leftCol * GLYPH_WIDTH * s);
  }
}

RgbImage RasteriseScreen(const ScreenGrid& grid, const DisplayState& display,
                         const RenderOptions& options) {
  ScreenInk ink;
  InkScreen(grid, display, options, ink);
  RgbImage image(PICTURE_WIDTH * options.scale, PICTURE_HEIGHT * options.scale);
  for (int row = 0; row < GRID_ROWS; ++row)
    PaintScreenRow(ink, row, options.scale, image, 0, row * GLYPH_HEIGHT * options.scale);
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
