#include "look/screen_look.h"

#include <array>
#include <cstring>
#include <iterator>
#include <memory>
#include <optional>

#include "look/cell_pixels.h"
#include "render/rasterise.h"
#include "screen/cell_ranges.h"

namespace zepc {
namespace {

// Bits that change nothing on screen: an unused one and how a zone began,
// that is every bit but the colours, size, inverse, flashing, underline,
// conceal, mode and downloaded set.
constexpr Attr LOOK_IGNORED_BITS =
    static_cast<Attr>(~(ATTR_FG | ATTR_BG | ATTR_SIZE | ATTR_INVERSE | ATTR_STEADY |
                        ATTR_UNDERLINE | ATTR_CONCEAL | ATTR_MOSAIC | ATTR_DOWNLOADED));
static_assert(LOOK_IGNORED_BITS == 0xC000);
// The bits a covered half shares with the character that covers it (the
// rasteriser's rule).
constexpr Attr OWNER_BITS = static_cast<Attr>(~(ATTR_ZONE | ATTR_DELIMITER));

bool SameCell(const Cell& x, const Cell& y) {
  return x.ch == y.ch && (Attr{x.attr} & ~LOOK_IGNORED_BITS) == (Attr{y.attr} & ~LOOK_IGNORED_BITS);
}

// The cell at (col, row) is drawn with a downloaded set on either screen.
bool EitherDownloaded(const ScreenGrid& a, const ScreenGrid& b, int col, int row) {
  return ((Attr{a.At(col, row).attr} | Attr{b.At(col, row).attr}) & ATTR_DOWNLOADED) != 0;
}

std::string CellName(int col, int row) {
  return "row " + std::to_string(row) + " column " + std::to_string(TerminalColumn(col));
}

// The grid with every cell as CellForVariant gives it.
std::unique_ptr<ScreenGrid> GridForVariant(const ScreenGrid& grid, LookVariant variant) {
  auto out = std::make_unique<ScreenGrid>();
  for (int r = 0; r < GRID_ROWS; ++r)
    for (int c = 0; c < GRID_COLS; ++c)
      out->At(c, r) = CellForVariant(grid.At(c, r), variant);
  out->glyphs = grid.glyphs;
  return out;
}

// The pictures of the last few first grids compared on this thread, drawn
// when first asked for: a search compares one screen with many candidates
// (the original's play over each start screen, one after the other), and
// drawing it each time was half the work.
struct KeptPictures {
  ScreenGrid grid;
  bool valid = false;
  std::array<std::optional<RgbImage>, std::size(LOOK_VARIANTS)> images;
};

// More than the start screens a candidate is judged over.
constexpr std::size_t GRIDS_KEPT = 24;

const RgbImage& PictureOf(const ScreenGrid& grid, std::size_t variant) {
  thread_local std::array<KeptPictures, GRIDS_KEPT> keptGrids;
  thread_local std::size_t nextReplaced = 0;
  KeptPictures* found = nullptr;
  for (KeptPictures& k : keptGrids)
    if (k.valid && std::memcmp(&k.grid, &grid, sizeof grid) == 0) found = &k;
  if (found == nullptr) {
    found = &keptGrids[nextReplaced];
    nextReplaced = (nextReplaced + 1) % GRIDS_KEPT;
    found->grid = grid;
    found->valid = true;
    for (auto& image : found->images)
      image.reset();
  }
  KeptPictures& kept = *found;
  auto& image = kept.images[variant];
  if (!image) image = RasteriseGrid(*GridForVariant(grid, LOOK_VARIANTS[variant]), RenderOptions{});
  return *image;
}

bool SamePixels(const ScreenGrid& a, const ScreenGrid& b, int firstRow, std::string* where) {
  for (std::size_t v = 0; v < std::size(LOOK_VARIANTS); ++v) {
    const RgbImage& x = PictureOf(a, v);
    const RgbImage y = RasteriseGrid(*GridForVariant(b, LOOK_VARIANTS[v]), RenderOptions{});
    for (int py = firstRow * GLYPH_HEIGHT; py < x.height; ++py)
      for (int px = 0; px < x.width; ++px)
        if (!(x.At(px, py) == y.At(px, py))) {
          if (where) *where = CellName(px / GLYPH_WIDTH, py / GLYPH_HEIGHT);
          return false;
        }
  }
  return true;
}

bool IsOrphan(const ScreenGrid& grid, int col, int row) {
  return grid.At(col, row).ch == CHAR_COVERED && !IsOwnedCoveredHalf(grid, col, row);
}

}  // namespace

bool IsOwnedCoveredHalf(const ScreenGrid& grid, int col, int row) {
  const Cell& half = grid.At(col, row);
  if (half.ch != CHAR_COVERED) return false;
  // The owner is the lower left cell: left of us, below us, or both.
  for (int dc = 0; dc <= 1; ++dc)
    for (int dr = 0; dr <= 1; ++dr) {
      const int c = col - dc;
      const int r = row + dr;
      if ((dc == 0 && dr == 0) || c < 0 || r >= GRID_ROWS) continue;
      const Cell& owner = grid.At(c, r);
      const Attr a = owner.attr;
      if (owner.ch == CHAR_COVERED) continue;
      if (dc == 1 && (a & ATTR_DOUBLE_WIDTH) == 0) continue;
      if (dr == 1 && (a & ATTR_DOUBLE_HEIGHT) == 0) continue;
      if ((Attr{half.attr} & OWNER_BITS) == (a & OWNER_BITS)) return true;
    }
  return false;
}

bool SamePicture(const ScreenGrid& a, const ScreenGrid& b, int firstRow, std::string* where) {
  bool needPixels = false;
  const bool sameGlyphs = a.glyphs == b.glyphs;
  for (int r = firstRow; r < GRID_ROWS; ++r)
    for (int c = 0; c < GRID_COLS; ++c) {
      const Cell& x = a.At(c, r);
      const Cell& y = b.At(c, r);
      const bool orphan = IsOrphan(a, c, r) || IsOrphan(b, c, r);
      // Downloaded glyphs are judged by their pixels unless both screens
      // hold the same glyphs.
      if (!sameGlyphs && EitherDownloaded(a, b, c, r)) {
        needPixels = true;
        continue;
      }
      if (SameCell(x, y) && (!orphan || (IsOrphan(a, c, r) && IsOrphan(b, c, r)))) continue;
      if (!orphan && IsSingleCell(x) && IsSingleCell(y) && SameCellLook(x, y)) continue;
      if (orphan || (IsSingleCell(x) && IsSingleCell(y))) {
        if (where) *where = CellName(c, r);
        return false;
      }
      needPixels = true;
    }
  return !needPixels || SamePixels(a, b, firstRow, where);
}

}  // namespace zepc
