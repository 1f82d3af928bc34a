// Which attribute codes a target cell needs, what they cost, the state they
// leave and the attribute word the cell really shows; and the codes themselves.
#pragma once

#include "codebuf/code_string.h"
#include "encoder/cell_plan.h"
#include "encoder/encoder.h"

namespace zepc {

// The drawing state after a home (RS) or direct positioning (US).
constexpr Attr StateAfterReset(Attr state) {
  return static_cast<Attr>((state & 0xDA07) | 0x0207);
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
