/*
 * Works out what a cell shows by folding flashing and concealment into the conceal bit, then
 * spreading the renderer's glyph pattern and two colours over an array of pixels. The comparisons
 * repeat this for the four variants and stop at the first mismatch. Pair verdicts are kept per
 * thread, so a repeated pair costs one lookup.
 */
#include "look/cell_pixels.h"

#include <cstdint>
#include <unordered_map>

#include "render/cell_look.h"

namespace zepc {
namespace {

// Judging a stream compares the same few pairs of cells again and again:
// each thread keeps the answers it has worked out, up to a bound.
constexpr std::size_t LOOKS_REMEMBERED = 1 << 16;

std::uint64_t PairKey(const Cell& a, const Cell& b) {
  // Each field has its own bits (b from 0 and 16, a from 24 and 40); a swapped pair gets a
  // separate entry.
  return std::uint64_t{a.ch} << 40 | std::uint64_t{Attr{a.attr}} << 24 | std::uint64_t{b.ch} << 16 |
         Attr{b.attr};
}

bool SameCellLookWorkedOut(const Cell& a, const Cell& b) {
  for (const LookVariant v : LOOK_VARIANTS)
    if (!(PixelsOfCell(a, v) == PixelsOfCell(b, v))) return false;
  return true;
}

}  // namespace

Cell CellForVariant(const Cell& cell, LookVariant variant) {
  const Attr a = cell.attr;
  const bool flashing = (a & ATTR_STEADY) == 0;
  const bool concealed = (a & ATTR_CONCEAL) != 0;
  // Revealing lifts concealment only: a flashing cell stays hidden in the hidden phase.
  const bool hidden =
      (variant.phase == FlashPhase::HIDDEN && flashing) || (concealed && !variant.reveal);
  const Attr shown = static_cast<Attr>(hidden ? a | ATTR_CONCEAL : a & ~ATTR_CONCEAL);
  return Cell{cell.ch, shown};
}

bool IsSingleCell(const Cell& cell) {
  return cell.ch != CHAR_COVERED && (Attr{cell.attr} & (ATTR_SIZE | ATTR_DOWNLOADED)) == 0;
}

CellPixels PixelsOfCell(const Cell& cell, LookVariant variant) {
  const CellLook look = LookOfCell(CellForVariant(cell, variant), false);
  const GlyphRows rows = PatternOfLook(look);
  CellPixels pixels{};
  for (int y = 0; y < GLYPH_HEIGHT; ++y)
    for (int x = 0; x < GLYPH_WIDTH; ++x) {
      // The leftmost pixel is the highest bit: at width 8, x = 0 shifts by 7.
      const bool set = (rows[y] >> (GLYPH_WIDTH - 1 - x)) & 1;
      pixels.rank[y * GLYPH_WIDTH + x] = static_cast<std::uint8_t>(set ? look.fg : look.bg);
    }
  return pixels;
}

bool SameCellLook(const Cell& a, const Cell& b) {
  thread_local std::unordered_map<std::uint64_t, bool> known;
  const std::uint64_t key = PairKey(a, b);
  const auto found = known.find(key);
  if (found != known.end()) return found->second;
  // At 65536 answers the whole map is dropped, which costs only working them out again.
  if (known.size() >= LOOKS_REMEMBERED) known.clear();
  const bool same = SameCellLookWorkedOut(a, b);
  known.emplace(key, same);
  return same;
}

bool IsOneColour(const Cell& cell, int& rank) {
  const int first = PixelsOfCell(cell, LOOK_VARIANTS[0]).rank[0];
  for (const LookVariant v : LOOK_VARIANTS)
    for (const std::uint8_t r : PixelsOfCell(cell, v).rank)
      if (r != first) return false;
  // Written only on success, so a false return leaves the caller's value alone.
  rank = first;
  return true;
}

}  // namespace zepc
