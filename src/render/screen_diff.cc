#include "render/screen_diff.h"

#include <cstring>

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
  // The boxes go on before FinishPicture, which may stretch the picture, while cells still lie at
  // multiples of the scaled glyph size.
  for (int row = 0; row < GRID_ROWS; ++row)
    for (int col = 0; col < GRID_COLS; ++col)
      if (diff.differs[row][col]) DrawCellBox(image, col, row, options.scale);
  return FinishPicture(std::move(image), picture, options.scale);
}

// The diff picture of screens neither stretched nor gridded, painted a row
// of cells at a time into one of two bands in turn, so that the row above the
// one asked for is still there. The gap between the sides is painted once.
class DiffBands : public PictureRows {
 public:
  DiffBands(const ShownScreen& a, const ShownScreen& b, const CellDiff& diff,
            const RenderOptions& options, const PictureOptions& picture)
      : diff_(diff),
        scale_(options.scale),
        indicator_(picture.indicator),
        bandHeight_(GLYPH_HEIGHT * options.scale),
        bands_{SideBySideGap(PICTURE_WIDTH * scale_, bandHeight_, scale_),
               SideBySideGap(PICTURE_WIDTH * scale_, bandHeight_, scale_)} {
    InkScreen(a.grid, a.display, options, inks_[0]);
    InkScreen(b.grid, b.display, options, inks_[1]);
  }
  int Width() const override { return bands_[0].width; }
  int Height() const override { return PICTURE_HEIGHT * scale_; }
  const std::uint8_t* Row(int y) override {
    const int row = y / bandHeight_;
    RgbImage& band = bands_[row % 2];
    if (row != painted_[row % 2]) Paint(row, band);
    return band.Row(y - row * bandHeight_);
  }

 private:
  // Row `row` of cells of both sides into the band, boxed, with the
  // indicator on row 0, in the order SidePicture draws them.
  void Paint(int row, RgbImage& band) {
    const int leftCols[2] = {0, SideBySideRightCol()};
    for (int side = 0; side < 2; ++side) {
      PaintScreenRow(inks_[side], row, scale_, band, leftCols[side], 0);
      for (int col = 0; col < GRID_COLS; ++col)
        if (diff_.differs[row][col]) DrawCellBox(band, leftCols[side] + col, 0, scale_);
      if (row == 0 && indicator_ != '\0') DrawIndicator(band, indicator_, scale_, leftCols[side]);
    }
    painted_[row % 2] = row;
  }

  const CellDiff& diff_;
  int scale_;
  char indicator_;
  int bandHeight_;
  ScreenInk inks_[2];
  RgbImage bands_[2];
  int painted_[2] = {-1, -1};
};

// A finished picture handed over as rows.
class WholeRows : public PictureRows {
 public:
  explicit WholeRows(RgbImage image) : image_(std::move(image)) {}
  int Width() const override { return image_.width; }
  int Height() const override { return image_.height; }
  const std::uint8_t* Row(int y) override { return image_.Row(y); }

 private:
  RgbImage image_;
};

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
  if (!picture.aspect43 && !picture.grid) {
    DiffBands bands(a, b, diff, options, picture);
    RgbImage image(bands.Width(), bands.Height());
    const std::size_t bytes = static_cast<std::size_t>(image.width) * 3;
    for (int y = 0; y < image.height; ++y)
      std::memcpy(image.Row(y), bands.Row(y), bytes);
    return image;
  }
  return SideBySide(SidePicture(a, diff, options, picture), SidePicture(b, diff, options, picture),
                    options.scale);
}

std::unique_ptr<PictureRows> DiffPictureRows(const ShownScreen& a, const ShownScreen& b,
                                             const CellDiff& diff, const RenderOptions& options,
                                             const PictureOptions& picture) {
  if (picture.aspect43 || picture.grid)
    return std::make_unique<WholeRows>(DiffPicture(a, b, diff, options, picture));
  return std::make_unique<DiffBands>(a, b, diff, options, picture);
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
