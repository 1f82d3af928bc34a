#include "look/look_rules.h"

#include "look/cell_pixels.h"
#include "screen/videotex_codes.h"

namespace zepc {
namespace {

constexpr int MOSAIC_BLOCK_BITS = 0x5F;  // bits 0 to 4 and 6 of G1Code(ch)
constexpr std::uint8_t MOSAIC_FULL_BITS = 0x7F;
constexpr std::uint8_t MOSAIC_FULL_CELL = 0x5F;  // how the grid stores the full block

}  // namespace

std::uint8_t ComplementMosaicCode(std::uint8_t ch) {
  const int bits = G1Code(ch) ^ MOSAIC_BLOCK_BITS;
  return bits == MOSAIC_FULL_BITS ? MOSAIC_FULL_CELL : static_cast<std::uint8_t>(bits);
}

bool ComplementedMosaic(const Cell& cell, Cell& out) {
  const Attr a = cell.attr;
  if (!IsMosaic(a) || !IsSingleCell(cell) || cell.ch == CHAR_EMPTY) return false;
  if ((a & ATTR_STEADY) == 0 || (a & (ATTR_UNDERLINE | ATTR_CONCEAL)) != 0) return false;
  const Attr colours = static_cast<Attr>(BgRank(a) | (FgRank(a) << 3));
  const Cell c{ComplementMosaicCode(cell.ch),
               static_cast<Attr>((a & ~(ATTR_FG | ATTR_BG)) | colours)};
  if (!SameCellLook(cell, c)) return false;
  out = c;
  return true;
}

bool ZoneSafe(const ScreenGrid& grid, int col, int row, Attr standIn) {
  const Attr own = grid.At(col, row).attr;
  // Conceal is carried through mosaic cells too, up to a delimiter.
  if ((own & ATTR_CONCEAL) != (standIn & ATTR_CONCEAL)) return false;
  if (ZoneBits(own) == ZoneBits(standIn) || col == GRID_COLS - 1) return true;
  // A mosaic neighbour (an empty cell is one) keeps its own background and
  // separation, and a delimiter starts its own zone: neither takes ours.
  const Attr next = grid.At(col + 1, row).attr;
  return IsMosaic(next) || (next & ATTR_DELIMITER) != 0;
}

}  // namespace zepc
