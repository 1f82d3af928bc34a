// The pixels one cell shows, in each of the four ways a screen can be seen:
// both phases of flashing, with concealed characters hidden and revealed.
// Two screens are the same picture only when they agree in all four.
#pragma once

#include <array>
#include <cstdint>

#include "render/font.h"
#include "render/render_options.h"
#include "screen/cell.h"

namespace zepc {

struct LookVariant {
  FlashPhase phase;
  bool reveal;
};

constexpr LookVariant LOOK_VARIANTS[4] = {{FlashPhase::VISIBLE, false},
                                          {FlashPhase::VISIBLE, true},
                                          {FlashPhase::HIDDEN, false},
                                          {FlashPhase::HIDDEN, true}};

// The cell as the viewer's rasteriser should draw it in this variant (always
// without revealing): a flashing cell in its hidden phase, or a concealed cell
// not revealed, gets the conceal bit, every other cell loses it. Conceal is a
// zone bit, so a covered half still matches the character that covers it.
Cell CellForVariant(const Cell& cell, LookVariant variant);

// The colour rank of each of the 8 x 10 pixels, row after row.
struct CellPixels {
  std::array<std::uint8_t, GLYPH_WIDTH * GLYPH_HEIGHT> rank;

  friend bool operator==(const CellPixels&, const CellPixels&) = default;
};

// A cell that is drawn in its own position only, from the terminal's own
// sets: neither a covered half, nor a character of double height, width or
// size, nor one drawn with a downloaded set (whose pixels are in its grid).
bool IsSingleCell(const Cell& cell);

// What a single cell shows in the variant, as the rasteriser paints it.
CellPixels PixelsOfCell(const Cell& cell, LookVariant variant);

// True when two single cells show the same pixels in all four variants.
bool SameCellLook(const Cell& a, const Cell& b);

// True when the single cell shows one colour, the same, in all four variants;
// rank receives it.
bool IsOneColour(const Cell& cell, int& rank);

}  // namespace zepc
