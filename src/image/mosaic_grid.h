// Where a picture goes on the screen, and the colour of every mosaic block
// it covers: the points of 2 x 3 blocks of each character cell.
#pragma once

#include <cstdint>
#include <vector>

#include "render/rgb_image.h"

namespace zepc {

// A character cell is 8 x 10 pixels of a real screen, whose pixels are
// (near enough) square; its mosaic blocks are 4 pixels wide and 3, 4 and 3
// pixels high, top to bottom.
constexpr int CELL_WIDTH_PX = 8;
constexpr int CELL_HEIGHT_PX = 10;
constexpr int BLOCK_WIDTH_PX = 4;
constexpr int BLOCK_TOP_PX[3] = {0, 3, 7};
constexpr int BLOCK_HEIGHT_PX[3] = {3, 4, 3};

// How the picture is made to fill its rectangle of cells.
enum class FitMode {
  FIT,      // all of it, as large as the rectangle allows; black margins
  FILL,     // the whole rectangle, the picture's centre; its edges cut off
  STRETCH,  // the whole picture over the whole rectangle, its aspect changed
};

// A rectangle of page cells: page rows 0 to 23, columns 0 to 39.
struct CellRect {
  int row = 0;
  int col = 0;
  int rows = 24;
  int cols = 40;
};

// A colour in linear units of the picture's 8-bit values (0 to 255).
struct Colour {
  float r = 0;
  float g = 0;
  float b = 0;
};

// The blocks of the rectangle: 2 a cell across, 3 down. covered tells the
// cells the picture reaches (in FIT mode a cell wholly in the margin is not).
struct MosaicGrid {
  int cellCols = 0;
  int cellRows = 0;
  std::vector<Colour> points;         // (2 * cellCols) x (3 * cellRows), rows top to bottom
  std::vector<std::uint8_t> covered;  // cellCols x cellRows

  int PointCols() const { return 2 * cellCols; }
  Colour& Point(int x, int y) { return points[static_cast<std::size_t>(y) * PointCols() + x]; }
  const Colour& Point(int x, int y) const {
    return points[static_cast<std::size_t>(y) * PointCols() + x];
  }
  bool Covered(int cellCol, int cellRow) const {
    return covered[static_cast<std::size_t>(cellRow) * cellCols + cellCol] != 0;
  }
};

// Places the picture (at least one pixel) in a rectangle of cols x rows cells
// and gives every block the average colour of the part of the picture it
// shows, by area; what lies outside the picture counts as black.
MosaicGrid SampleMosaicGrid(const RgbImage& picture, int cols, int rows, FitMode fit);

}  // namespace zepc
