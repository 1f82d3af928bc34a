// The cells that look as a target cell does: the target itself and its
// stand-ins (a blank drawn as a mosaic space, a text space, a zone delimiter,
// an inverse space or a full block; a mosaic's complement in exchanged
// colours; text in inverse with its colours exchanged). Each names the
// character and the drawing state to send it in; whether it really looks
// right in its place is decided by the emulator.
#pragma once

#include <cstdint>
#include <vector>

#include "optimise/beam_codes.h"
#include "screen/cell.h"

namespace zepc {

struct StandIn {
  std::uint8_t ch = CHAR_SPACE;  // the grid character it leaves
  bool mosaic = false;
  AttrNeed need;       // the drawing state it is sent in (mode included)
  bool space = false;  // a space, which CAN may draw as well
};

// The stand-ins for target, a cell that is not a covered half; next is the
// target cell on its right, or null in the last column.
std::vector<StandIn> StandInsFor(const Cell& target, const Cell* next);

}  // namespace zepc
