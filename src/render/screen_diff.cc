#include "render/screen_diff.h"

#include <cstring>

#include "render/cell_marks.h"
#include "render/font.h"
#include "render/picture_layout.h"
#include "render/rasterise.h"
#include "screen/cell_ranges.h"

namespace zepc {
namespace {

bool CellPixelsDiffer(const RgbImage& a, const RgbImage& b, int col, int row) {
  const std::size_t from = static_cast<std::size_t>(col) * GLYPH_WIDTH * 3;
  for (int y = row * GLYPH_HEIGHT; y < (row + 1) * GLYPH_HEIGHT; ++y)
    if (std::memcmp(a.Row(y) + from, b.Row(y) + from, GLYPH_WIDTH * 3) != 0) return true;
  return false;
}

RgbImage SidePicture(const ShownScreen& s, const CellDiff& diff, const RenderOptions& options,
                     const PictureOptions& picture) {
  RgbImage image = RasteriseScreen(s.grid, s.display, options);
  for (int row = 0; row < GRID_ROWS; ++row)
    for (int col = 0; col < GRID_COLS; ++col)
      if (diff.differs[row][col]) DrawCellBox(image, col, row, options.scale);
  return FinishPicture(std::move(image), picture, options.scale);
}

// True when a cell of the grid, written or not, is drawn as flashing.
bool AnyFlashing(const ScreenGrid& grid) {
  for (const auto& row : grid.cells)
    for (const Cell& cell : row)
      if ((Attr{cell.attr} & ATTR_STEADY) == 0) return true;
  return false;
}

}  // namespace

CellDiff DiffScreens(const ShownScreen& a, const ShownScreen& b, const RenderOptions& options) {
  CellDiff diff;
  RenderOptions one = options;
  one.scale = 1;
  for (const FlashPhase phase : {FlashPhase::VISIBLE, FlashPhase::HIDDEN}) {
    // Without a flashing attribute on either screen both phases are one.
    if (phase == FlashPhase::HIDDEN && !AnyFlashing(a.grid) && !AnyFlashing(b.grid)) break;
    one.flash = phase;
    const RgbImage pa = RasteriseScreen(a.grid, a.display, one);
    const RgbImage pb = RasteriseScreen(b.grid, b.display, one);
    for (int row = 0; row < GRID_ROWS; ++row)
      for (int col = 0; col < GRID_COLS; ++col)
        if (!diff.differs[row][col] && CellPixelsDiffer(pa, pb, col, row)) {
          diff.differs[row][col] = true;
          ++diff.count;
        }
  }
  return diff;
}

RgbImage DiffPicture(const ShownScreen& a, const ShownScreen& b, const CellDiff& diff,
                     const RenderOptions& options, const PictureOptions& picture) {
  return SideBySide(SidePicture(a, diff, options, picture), SidePicture(b, diff, options, picture),
                    options.scale);
}

std::string DiffReport(const CellDiff& diff) {
  std::string report;
  for (const std::string& row :
       DescribeCellRows([&](int row, int col) { return diff.differs[row][col]; })) {
    report.append(row);
    report.push_back('\n');
  }
  report.append(std::to_string(diff.count));
  report.append(diff.count == 1 ? " differing cell\n" : " differing cells\n");
  return report;
}

}  // namespace zepc
