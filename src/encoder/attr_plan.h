// Which attribute codes a target cell needs, what they cost, the state they
// leave and the attribute word the cell really shows; and the codes themselves.
#pragma once

#include "codebuf/code_string.h"
#include "encoder/cell_plan.h"
#include "encoder/encoder.h"

namespace zepc {

// What a home (RS) or direct positioning (US) leaves of the drawing state:
// the foreground and flashing are reset too, but the encoder keeps conceal
// (and bits that mean nothing), where the emulator resets everything.
constexpr Attr ATTR_KEPT_BY_RESET =
    static_cast<Attr>(~(ATTR_BG | ATTR_SIZE | ATTR_INVERSE | ATTR_UNDERLINE | ATTR_MOSAIC));
static_assert(ATTR_KEPT_BY_RESET == 0xDA07);

// The drawing state after a home (RS) or direct positioning (US).
constexpr Attr StateAfterReset(Attr state) {
  return static_cast<Attr>((state & ATTR_KEPT_BY_RESET) | ATTR_DEFAULT);
}

// Plans the codes for page cell (ch, target) at (col, row) from the drawing
// state `state`. Reads only the grid cell left of the target. Fills col, row,
// ch, cellAttr, mask, attrCost and newState; every other field is zero.
CellPlan PlanAttributes(const Encoder& encoder, const ScreenGrid& grid, int col, int row,
                        std::uint8_t ch, Attr target, Attr state);

// Appends the codes of every group in mask, values from cellAttr, in the fixed
// order mode, conceal, background, underline, foreground, steady, size, inverse.
void EmitAttributes(Attr cellAttr, Attr mask, CodeString& out);

}  // namespace zepc
