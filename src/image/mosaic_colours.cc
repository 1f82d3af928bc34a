#include "image/mosaic_colours.h"

#include <algorithm>
#include <limits>

#include "render/palette.h"

namespace zepc {
namespace {

// The blocks of a cell in the order they are chosen, and their areas.
constexpr int CELL_POINTS = 6;
constexpr float BLOCK_AREA[CELL_POINTS] = {3, 3, 4, 4, 3, 3};

// How far a dithered value may stray past black and white, so that a long
// run of errors in one direction cannot grow without bound.
constexpr float DITHER_OVERSHOOT = 128;

// Squared distance, green weighing most and blue least, as the eye sees.
float Distance(const Colour& a, const Colour& b) {
  const float dr = a.r - b.r;
  const float dg = a.g - b.g;
  const float db = a.b - b.b;
  return 2 * dr * dr + 4 * dg * dg + 3 * db * db;
}

Colour Minus(const Colour& a, const Colour& b) {
  return {a.r - b.r, a.g - b.g, a.b - b.b};
}

void AddScaled(Colour& to, const Colour& e, float w) {
  to.r += e.r * w;
  to.g += e.g * w;
  to.b += e.b * w;
}

Colour Clamped(Colour c) {
  const auto clamp = [](float v) {
    return std::clamp(v, -DITHER_OVERSHOOT, 255 + DITHER_OVERSHOOT);
  };
  return {clamp(c.r), clamp(c.g), clamp(c.b)};
}

// Floyd and Steinberg's neighbours of a point and their sixteenths.
struct Spread {
  int dx;
  int dy;
  float weight;
};
constexpr Spread SPREADS[4] = {{1, 0, 7}, {-1, 1, 3}, {0, 1, 5}, {1, 1, 1}};

// The cell being chosen and the dithering errors carried to its blocks.
class CellChooser {
 public:
  CellChooser(const MosaicGrid& grid, const MosaicPalette& palette, bool dither)
      : grid_(grid), palette_(palette), dither_(dither), carried_(grid.points.size()) {}

  CellColours Choose(int cellCol, int cellRow) {
    col_ = cellCol;
    row_ = cellRow;
    CellColours best;
    float bestError = std::numeric_limits<float>::max();
    for (int a = 0; a < 8; ++a)
      for (int b = a; b < 8; ++b) {
        CellColours c{static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(b), 0};
        const float error = Judge(c, false);
        if (error < bestError) {
          bestError = error;
          best = c;
        }
      }
    if (dither_) Judge(best, true);
    // A pair of which every block took one colour is that colour alone.
    if (best.blocks == 0) best.first = best.second;
    if (best.blocks == 0 || best.first == best.second) best = {best.first, best.first, BLOCKS_ALL};
    if (best.blocks == BLOCKS_ALL) best.second = best.first;
    return best;
  }

 private:
  int PointX(int i) const { return 2 * col_ + i % 2; }
  int PointY(int i) const { return 3 * row_ + i / 2; }
  std::size_t Index(int x, int y) const {
    return static_cast<std::size_t>(y) * grid_.PointCols() + x;
  }

  // Whether a block is still to be chosen when block i of this cell is: a
  // later block of this cell or a block of a later cell.
  bool Open(int i, int x, int y) const {
    if (x < 0 || x >= grid_.PointCols() || y >= 3 * grid_.cellRows) return false;
    const int cx = x / 2;
    const int cy = y / 3;
    if (cy != row_) return cy > row_;
    if (cx != col_) return cx > col_;
    return (y % 3) * 2 + x % 2 > i;
  }

  // The error of the cell in the pair of c, setting c.blocks. With commit,
  // the errors that leave the cell are added to the blocks they reach.
  float Judge(CellColours& c, bool commit) {
    Colour value[CELL_POINTS];
    for (int i = 0; i < CELL_POINTS; ++i) {
      const std::size_t at = Index(PointX(i), PointY(i));
      value[i] = grid_.points[at];
      if (dither_) AddScaled(value[i], carried_[at], 1);
    }
    float total = 0;
    c.blocks = 0;
    for (int i = 0; i < CELL_POINTS; ++i) {
      const Colour v = dither_ ? Clamped(value[i]) : value[i];
      const float toFirst = Distance(v, palette_[c.first]);
      const float toSecond = Distance(v, palette_[c.second]);
      const bool first = toFirst <= toSecond;
      if (first) c.blocks |= static_cast<std::uint8_t>(1 << i);
      total += BLOCK_AREA[i] * (first ? toFirst : toSecond);
      if (dither_) SpreadError(i, Minus(v, palette_[first ? c.first : c.second]), value, commit);
    }
    return total;
  }

  void SpreadError(int i, const Colour& error, Colour* value, bool commit) {
    const int x = PointX(i);
    const int y = PointY(i);
    float open = 0;
    for (const Spread& s : SPREADS)
      if (Open(i, x + s.dx, y + s.dy)) open += s.weight;
    if (open == 0) return;
    for (const Spread& s : SPREADS) {
      const int tx = x + s.dx;
      const int ty = y + s.dy;
      if (!Open(i, tx, ty)) continue;
      const float w = s.weight / open;
      if (tx / 2 == col_ && ty / 3 == row_)
        AddScaled(value[(ty % 3) * 2 + tx % 2], error, w);
      else if (commit)
        AddScaled(carried_[Index(tx, ty)], error, w);
    }
  }

  const MosaicGrid& grid_;
  const MosaicPalette& palette_;
  bool dither_;
  std::vector<Colour> carried_;
  int col_ = 0;
  int row_ = 0;
};

}  // namespace

MosaicPalette TerminalPalette(bool grey) {
  MosaicPalette palette;
  for (int rank = 0; rank < 8; ++rank) {
    const Rgb c = ColourOfRank(rank, grey);
    palette[rank] = {static_cast<float>(c.r), static_cast<float>(c.g), static_cast<float>(c.b)};
  }
  return palette;
}

void MakeGrey(MosaicGrid& grid) {
  for (Colour& c : grid.points) {
    const float y = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    c = {y, y, y};
  }
}

std::vector<CellColours> ChooseCellColours(const MosaicGrid& grid, const MosaicPalette& palette,
                                           bool dither) {
  CellChooser chooser(grid, palette, dither);
  std::vector<CellColours> cells;
  cells.reserve(static_cast<std::size_t>(grid.cellCols) * grid.cellRows);
  for (int r = 0; r < grid.cellRows; ++r)
    for (int c = 0; c < grid.cellCols; ++c)
      cells.push_back(chooser.Choose(c, r));
  return cells;
}

}  // namespace zepc
