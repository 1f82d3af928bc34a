// A screen grid drawn as a picture with the Minitel's proportions: 40 x 25
// cells of 8 x 10 pixels, the status row on top.
#pragma once

#include "emulator/display_watch.h"
#include "render/font.h"
#include "render/render_options.h"
#include "render/rgb_image.h"
#include "screen/screen_grid.h"

namespace zepc {

constexpr int PICTURE_WIDTH = GRID_COLS * GLYPH_WIDTH;    // at scale 1
constexpr int PICTURE_HEIGHT = GRID_ROWS * GLYPH_HEIGHT;  // at scale 1

// Every cell in its colours; a character of double height, width or size is
// enlarged over the cells it covers, as far as the grid still holds its
// covered halves (a half written over since shows what is there now). The
// upper half of a double-height character on row 1 would fall on the status
// row and is not drawn. Concealed characters are hidden while the screen is
// masked, unless revealed; flashing ones are drawn in the options' phase.
RgbImage RasteriseScreen(const ScreenGrid& grid, const DisplayState& display,
                         const RenderOptions& options);

// The same on a screen as a Minitel starts: masked.
RgbImage RasteriseGrid(const ScreenGrid& grid, const RenderOptions& options);

// What one cell of the picture shows, at scale 1: its 8 x 10 pixels, a set
// bit in the foreground colour and a clear one in the background. In a marked
// cell the set pixels whose coordinates on the screen's picture add up to an
// odd number show the background: the checkerboard of a flashing character.
struct CellInk {
  GlyphRows bits;
  Rgb fg;
  Rgb bg;
  bool marked;
};

struct ScreenInk {
  CellInk cells[GRID_ROWS][GRID_COLS];
};

// What every cell shows as RasteriseScreen draws it (the options' scale aside):
// each cell is painted whole by one piece of a character, the last of those
// that fall on it.
void InkScreen(const ScreenGrid& grid, const DisplayState& display, const RenderOptions& options,
               ScreenInk& ink);

// Paints a row of cells at the scale into image, its top at picture row top
// and its left edge at cell column leftCol of the image (a band of a picture
// that may hold more than one screen side by side).
void PaintScreenRow(const ScreenInk& ink, int row, int scale, RgbImage& image, int leftCol,
                    int top);

// True when some written cell flashes, so that its two phases differ.
bool HasFlashingCell(const ScreenGrid& grid);

}  // namespace zepc
