// The records the attribute and cursor planners build for one target cell.
#pragma once

#include <cstdint>

#include "screen/cell.h"

namespace zepc {

// How the cursor reaches the target, and which prefix is sent for it.
enum class MoveKind : std::uint8_t {
  MOVE_RELATIVE,      // single steps from the cursor
  MOVE_CR,            // CR, then steps from column 0
  MOVE_HOME,          // RS, then steps from (0, 1); resets the state
  MOVE_DIRECT,        // US row col; resets the state
  MOVE_CSI_ABSOLUTE,  // ESC [ row ; col H
  MOVE_CSI_HOME,      // ESC [ H, then steps from (0, 1)
};

// Relative steps. A count n > 0 is n single-step codes; a count -n is one CSI
// sequence that moves n steps. At most one of left/right and of up/down is set.
struct MoveSet {
  std::int8_t left = 0;     // BS, or CSI n D
  std::int8_t right = 0;    // HT, or CSI n C
  std::int8_t down = 0;     // LF, or CSI n B
  std::int8_t up = 0;       // VT, or CSI n A
  std::uint16_t total = 0;  // bytes the moves take
};

struct CellPlan {
  std::uint8_t col = 0;
  std::uint8_t row = 0;
  std::uint8_t ch = 0;
  Attr cellAttr = 0;  // what the cell will carry on the screen once written
  MoveKind strategy = MoveKind::MOVE_RELATIVE;
  MoveSet moves;
  Attr mask = 0;  // change mask: every group that needs a code
  std::uint16_t attrCost = 0;
  std::uint16_t totalCost = 0;  // moves plus attribute codes
  Attr newState = 0;            // drawing state after the codes and the character
};

}  // namespace zepc
