// A picture made into a page of mosaic characters: a rectangle of the
// screen's cells, each in two of the eight colours.
#pragma once

#include <vector>

#include "image/mosaic_colours.h"
#include "image/mosaic_grid.h"
#include "pagefile/page_image.h"
#include "render/rgb_image.h"
#include "screen/screen_grid.h"

namespace zepc {

struct ImageOptions {
  CellRect area;               // the cells the picture goes in; the rest stay empty
  FitMode fit = FitMode::FIT;  // how it fills them
  bool grey = false;           // for a monochrome terminal: the palette holds grey levels
  bool dither = false;         // error diffusion
};

// The mosaic code (as a page and the screen store it: 0x20 to 0x3F, 0x5F for
// the full block, 0x60 to 0x7E) whose set blocks are those of blocks.
std::uint8_t MosaicCode(std::uint8_t blocks);

// The page cells of a row of chosen colours, left to right. Each cell's pair
// is shown as foreground and background the way that changes the fewest
// colours from the cell before it (the first from white on black, as after a
// reset), and a cell of one colour as a full block or a space likewise; at a
// tie, the same character as before (for the repetition code), then the
// first colour as foreground.
std::vector<Cell> MosaicCells(const std::vector<CellColours>& row, Cell before);

// Clears the page (its header clears the screen first) and fills the cells of
// options.area that the picture reaches; the palette gives the colour of each
// rank as the terminal shows it (grey levels with options.grey).
void PictureToPage(const RgbImage& picture, const ImageOptions& options,
                   const MosaicPalette& palette, PageImage& page);

// The screen the page means: a cleared grid with every cell of the page that
// is not empty written on it, page row r on screen row r + 1. The preview is
// drawn from it.
void PageToGrid(const PageImage& page, ScreenGrid& grid);

}  // namespace zepc
