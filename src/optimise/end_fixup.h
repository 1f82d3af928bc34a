// The codes appended to a stream that already shows the right picture so
// that it also leaves the terminal as the original did: the mode, the cursor
// position and drawing attributes, the cursor's visibility and the screen
// mask. Each is only a proposal: the caller replays it before it counts.
#pragma once

#include <string>
#include <vector>

#include "look/terminal_end.h"

namespace zepc {

// The codes that take the drawing state from attributes from (no pending zone
// change) to to, with a zone code sent for each group that differs or that
// toPending holds: a mode change first, then one ESC code per group.
std::string AttributeCodes(Attr from, Attr to, Attr toPending);

// A direct positioning to (col, row); it resets the drawing state.
std::string PositionCodes(int col, int row);

// CON or COF and the screen mask order where wanted differs from now;
// reachable is false when wanted leaves one untouched that now has touched.
std::string SwitchCodes(const TerminalEnd& now, const TerminalEnd& wanted, bool& reachable);

// Proposals, shortest first, to go from the end state now to the end state
// wanted; empty when nothing would reach it (a switch the stream must leave
// untouched has been touched, or the cursor rests on the status row).
std::vector<std::string> EndFixups(const TerminalEnd& now, const TerminalEnd& wanted);

}  // namespace zepc
