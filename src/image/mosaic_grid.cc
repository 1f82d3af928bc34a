#include "image/mosaic_grid.h"

#include <algorithm>
#include <cmath>

namespace zepc {
namespace {

// One source pixel's share of a block, along one axis.
struct Share {
  int index;
  float weight;
};

// The picture's place in the rectangle, in screen pixels: its origin and the
// screen pixels one picture pixel spans, across and down.
struct Placement {
  double x0;
  double y0;
  double scaleX;
  double scaleY;
};

Placement Place(const RgbImage& picture, int widthPx, int heightPx, FitMode fit) {
  const double sx = static_cast<double>(widthPx) / picture.width;
  const double sy = static_cast<double>(heightPx) / picture.height;
  if (fit == FitMode::STRETCH) return {0, 0, sx, sy};
  const double s = fit == FitMode::FIT ? std::min(sx, sy) : std::max(sx, sy);
  return {(widthPx - picture.width * s) / 2, (heightPx - picture.height * s) / 2, s, s};
}

// The pixels of a picture line of length n that the span [from, to) of screen
// pixels covers, each with the part of it covered.
std::vector<Share> SharesOf(double from, double to, double origin, double scale, int n) {
  const double a = std::max(0.0, (from - origin) / scale);
  const double b = std::min(static_cast<double>(n), (to - origin) / scale);
  std::vector<Share> shares;
  for (int i = static_cast<int>(std::floor(a)); i < b; ++i) {
    const double w = std::min(b, i + 1.0) - std::max(a, static_cast<double>(i));
    if (w > 0) shares.push_back({i, static_cast<float>(w)});
  }
  return shares;
}

bool Overlaps(double from, double to, double origin, double scale, int n) {
  return std::min(to, origin + n * scale) > std::max(from, origin);
}

}  // namespace

MosaicGrid SampleMosaicGrid(const RgbImage& picture, int cols, int rows, FitMode fit) {
  MosaicGrid grid;
  grid.cellCols = cols;
  grid.cellRows = rows;
  grid.points.resize(static_cast<std::size_t>(cols) * 2 * rows * 3);
  grid.covered.resize(static_cast<std::size_t>(cols) * rows);
  const Placement at = Place(picture, cols * CELL_WIDTH_PX, rows * CELL_HEIGHT_PX, fit);

  std::vector<std::vector<Share>> across(2 * cols);
  for (int x = 0; x < 2 * cols; ++x)
    across[x] =
        SharesOf(x * BLOCK_WIDTH_PX, (x + 1) * BLOCK_WIDTH_PX, at.x0, at.scaleX, picture.width);
  const double blockArea = BLOCK_WIDTH_PX / at.scaleX;  // times the block's height
  for (int y = 0; y < 3 * rows; ++y) {
    const double top = (y / 3) * CELL_HEIGHT_PX + BLOCK_TOP_PX[y % 3];
    const double height = BLOCK_HEIGHT_PX[y % 3];
    const std::vector<Share> down = SharesOf(top, top + height, at.y0, at.scaleY, picture.height);
    const float area = static_cast<float>(blockArea * height / at.scaleY);
    for (int x = 0; x < 2 * cols; ++x) {
      Colour sum;
      for (const Share& v : down) {
        Colour line;
        for (const Share& u : across[x]) {
          const Rgb p = picture.At(u.index, v.index);
          line.r += u.weight * p.r;
          line.g += u.weight * p.g;
          line.b += u.weight * p.b;
        }
        sum.r += v.weight * line.r;
        sum.g += v.weight * line.g;
        sum.b += v.weight * line.b;
      }
      grid.Point(x, y) = {sum.r / area, sum.g / area, sum.b / area};
    }
  }
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c)
      grid.covered[static_cast<std::size_t>(r) * cols + c] =
          Overlaps(c * CELL_WIDTH_PX, (c + 1) * CELL_WIDTH_PX, at.x0, at.scaleX, picture.width) &&
          Overlaps(r * CELL_HEIGHT_PX, (r + 1) * CELL_HEIGHT_PX, at.y0, at.scaleY, picture.height);
  return grid;
}

}  // namespace zepc
