#include "optimise/beam_look.h"

#include <utility>

namespace zepc {
namespace {

constexpr std::uint64_t KIND_BLANK = 1ull << 60;  // one colour over the whole cell
constexpr std::uint64_t KIND_GLYPH = 2ull << 60;  // a character drawn in its own cell
constexpr std::uint64_t KIND_PIECE = 3ull << 60;  // a piece of an enlarged character

// The attribute bits a covered half shares with the character that covers it.
constexpr Attr OWNER_BITS = static_cast<Attr>(~(ATTR_ZONE | ATTR_DELIMITER));
// What a drawn glyph shows besides its character and colours.
constexpr Attr GLYPH_BITS = ATTR_STEADY | ATTR_UNDERLINE | ATTR_CONCEAL | ATTR_SIZE;
constexpr int MOSAIC_ALL_BLOCKS = 0x5F;
constexpr std::uint8_t TEXT_FULL_BLOCK = 0x7F;

std::uint64_t Blank(int colour) {
  return KIND_BLANK | static_cast<std::uint64_t>(colour);
}

// The six blocks of a mosaic cell character, as bits 0..4 and 6.
int MosaicBlocks(std::uint8_t ch) {
  return ((ch & 0x7F) | 0x20) & MOSAIC_ALL_BLOCKS;
}

std::uint64_t Glyph(bool mosaic, int ch, int fg, int bg, Attr bits) {
  return KIND_GLYPH | (static_cast<std::uint64_t>(mosaic) << 40) |
         (static_cast<std::uint64_t>(ch) << 32) | (static_cast<std::uint64_t>(fg) << 24) |
         (static_cast<std::uint64_t>(bg) << 16) | bits;
}

std::uint64_t MosaicKey(std::uint8_t ch, Attr a, int fg, int bg) {
  int blocks = MosaicBlocks(ch);
  const bool line = (a & ATTR_UNDERLINE) != 0;
  if (blocks == 0) return Blank(bg);
  // Only a steady, contiguous, shown mosaic is the same as its complement in
  // exchanged colours: flashing, separated or hidden, the background shows.
  const bool plain = (a & ATTR_STEADY) && !line && !(a & ATTR_CONCEAL);
  if (plain) {
    if (blocks == MOSAIC_ALL_BLOCKS) return Blank(fg);
    const int complement = blocks ^ MOSAIC_ALL_BLOCKS;
    if (complement < blocks) {
      blocks = complement;
      std::swap(fg, bg);
    }
  }
  return Glyph(true, blocks, fg, bg, static_cast<Attr>(a & GLYPH_BITS));
}

// Whether the character at (oc, orow) is drawn over (col, row), as the
// rasteriser decides it, and which piece of it lands there.
bool Covers(const ScreenGrid& grid, int oc, int orow, int col, int row, int& qc, int& qr) {
  if (oc < 0 || orow >= GRID_ROWS) return false;
  const Cell& owner = grid.At(oc, orow);
  if (owner.ch == CHAR_COVERED) return false;
  const Attr a = owner.attr;
  const int wx = (a & ATTR_DOUBLE_WIDTH) ? 2 : 1;
  const int hy = (a & ATTR_DOUBLE_HEIGHT) ? 2 : 1;
  qc = col - oc;
  qr = row - (orow - (hy - 1));
  if (qc < 0 || qc >= wx || qr < 0 || qr >= hy) return false;
  return (grid.At(col, row).attr & OWNER_BITS) == (a & OWNER_BITS);
}

}  // namespace

std::uint64_t BeamOwnLookKey(const Cell& cell) {
  const Attr a = cell.attr;
  const bool mosaic = IsMosaic(a);
  const bool empty = cell.ch == CHAR_EMPTY || cell.ch == CHAR_COVERED || cell.ch == CHAR_UNWRITTEN;
  const std::uint8_t ch = empty ? CHAR_SPACE : cell.ch;
  int fg = FgRank(a);
  int bg = BgRank(a);
  if (fg == bg) return Blank(bg);
  if (mosaic) return MosaicKey(ch, a, fg, bg);
  if (a & ATTR_INVERSE) std::swap(fg, bg);
  if (ch == CHAR_SPACE && !(a & ATTR_UNDERLINE)) return Blank(bg);
  // The text full block covers its whole cell, underline included, when it
  // neither flashes nor hides.
  if (ch == TEXT_FULL_BLOCK && (a & ATTR_STEADY) && !(a & ATTR_CONCEAL)) return Blank(fg);
  return Glyph(false, ch, fg, bg, static_cast<Attr>(a & GLYPH_BITS));
}

bool BeamLookIsBlank(std::uint64_t key) {
  return (key & KIND_PIECE) == KIND_BLANK;
}

int BeamBlankColour(std::uint64_t key) {
  return static_cast<int>(key & ATTR_FG);
}

bool BeamIsOrphan(const ScreenGrid& grid, int col, int row) {
  if (grid.At(col, row).ch != CHAR_COVERED) return false;
  const int owners[3][2] = {{col, row + 1}, {col - 1, row + 1}, {col - 1, row}};
  for (const auto& o : owners) {
    int qc = 0;
    int qr = 0;
    if (Covers(grid, o[0], o[1], col, row, qc, qr)) return false;
  }
  return true;
}

std::uint64_t BeamLookKey(const ScreenGrid& grid, int col, int row) {
  const Cell& cell = grid.At(col, row);
  if (cell.ch != CHAR_COVERED) return BeamOwnLookKey(cell);
  // The rasteriser paints the owners in reading order, so the last of the
  // candidates that covers the cell is the one that shows.
  const int owners[3][2] = {{col, row + 1}, {col - 1, row + 1}, {col - 1, row}};
  for (const auto& o : owners) {
    int qc = 0;
    int qr = 0;
    if (!Covers(grid, o[0], o[1], col, row, qc, qr)) continue;
    const std::uint64_t key = BeamOwnLookKey(grid.At(o[0], o[1]));
    if ((key & KIND_PIECE) == KIND_BLANK) return key;
    return KIND_PIECE | (static_cast<std::uint64_t>(qc) << 58) |
           (static_cast<std::uint64_t>(qr) << 57) | (key & ((1ull << 57) - 1));
  }
  return BeamOwnLookKey(cell);
}

}  // namespace zepc
