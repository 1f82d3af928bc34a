#include "render/screen_diff.h"

#include "render/cell_marks.h"
#include "render/font.h"
#include "render/picture_layout.h"
#include "render/rasterise.h"
#include "screen/cell_ranges.h"

namespace zepc {
namespace {

// True when two cells inked without marking show the same pixels at scale
// 1: for each of the four pairings of set and clear bits, either the two
// colours agree or no pixel of the cell pairs so.
bool SamePixels(const CellInk& a, const CellInk& b) {
  constexpr unsigned ALL = (1u << GLYPH_WIDTH) - 1;
  const bool fgFg = a.fg == b.fg;
  const bool fgBg = a.fg == b.bg;
  const bool bgFg = a.bg == b.fg;
  const bool bgBg = a.bg == b.bg;
  for (int py = 0; py < GLYPH_HEIGHT; ++py) {
    const unsigned x = a.bits[py];
    const unsigned y = b.bits[py];
    if ((!fgFg && (x & y) != 0) || (!fgBg && (x & ~y & ALL) != 0) ||
        (!bgFg && (~x & y & ALL) != 0) || (!bgBg && (~x & ~y & ALL) != 0))
      return false;
  }
  return true;
}

RgbImage SidePicture(const ShownScreen& s, const CellDiff& diff, const RenderOptions& options,
                     const PictureOptions& picture) {
  RgbImage image = RasteriseScreen(s.grid, s.display, options);
  for (int row = 0; row < GRID_ROWS; ++row)
    for (int col = 0; col < GRID_COLS; ++col)
      if (diff.differs[row][col]) DrawCellBox(image, col, row, options.scale);
  return FinishPicture(std::move(image), picture, options.scale);
}

// Paints a side of the diff picture straight into it, from cell column
// leftCol: the screen, its boxes, the indicator, as SidePicture draws them.
void PaintSide(const ShownScreen& s, const CellDiff& diff, const RenderOptions& options,
               const PictureOptions& picture, RgbImage& image, int leftCol) {
  ScreenInk ink;
  InkScreen(s.grid, s.display, options, ink);
  PaintScreen(ink, options.scale, image, leftCol);
  for (int row = 0; row < GRID_ROWS; ++row)
    for (int col = 0; col < GRID_COLS; ++col)
      if (diff.differs[row][col]) DrawCellBox(image, leftCol + col, row, options.scale);
  if (picture.indicator != '\0') DrawIndicator(image, picture.indicator, options.scale, leftCol);
}

// The diff picture when the sides are screens as they are drawn (neither
// stretched nor with a grid): one picture, each side painted into it, with no
// picture of a side to copy.
RgbImage DiffPictureInPlace(const ShownScreen& a, const ShownScreen& b, const CellDiff& diff,
                            const RenderOptions& options, const PictureOptions& picture) {
  RgbImage image =
      SideBySideGap(PICTURE_WIDTH * options.scale, PICTURE_HEIGHT * options.scale, options.scale);
  PaintSide(a, diff, options, picture, image, 0);
  PaintSide(b, diff, options, picture, image, SideBySideRightCol());
  return image;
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
  RenderOptions phaseOptions = options;
  ScreenInk inkA;
  ScreenInk inkB;
  for (const FlashPhase phase : {FlashPhase::VISIBLE, FlashPhase::HIDDEN}) {
    // Without a flashing attribute on either screen both phases are one.
    if (phase == FlashPhase::HIDDEN && !AnyFlashing(a.grid) && !AnyFlashing(b.grid)) break;
    phaseOptions.flash = phase;
    InkScreen(a.grid, a.display, phaseOptions, inkA);
    InkScreen(b.grid, b.display, phaseOptions, inkB);
    for (int row = 0; row < GRID_ROWS; ++row)
      for (int col = 0; col < GRID_COLS; ++col)
        if (!diff.differs[row][col] && !SamePixels(inkA.cells[row][col], inkB.cells[row][col])) {
          diff.differs[row][col] = true;
          ++diff.count;
        }
  }
  return diff;
}

RgbImage DiffPicture(const ShownScreen& a, const ShownScreen& b, const CellDiff& diff,
                     const RenderOptions& options, const PictureOptions& picture) {
  if (!picture.aspect43 && !picture.grid) return DiffPictureInPlace(a, b, diff, options, picture);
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
