// The bytes the beam encoder sends: attribute codes that bring the drawing
// state to what a cell needs, the bytes that show a grid character, and the
// cursor moves of the encoder's planner from any position to any other.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "screen/cell.h"

namespace zepc {

// The drawing state a cell needs: the bits of `mask` equal to those of
// `value`. With forcePending a zone code is sent even when the zone bits
// already match, so that the next space starts a zone: the background's, or
// with leanPending only when no underline or conceal code is sent anyway
// (which starts the zone as well).
struct AttrNeed {
  Attr mask = 0;
  Attr value = 0;
  bool forcePending = false;
  bool leanPending = false;
};

// Appends the codes from drawing state `state` (with the zone changes
// `pending`) to `need`: SO or SI first when the mode changes, or SI again in
// text mode when it ends every inverse and size in force and no underline is
// in force, pending or wanted (terminals differ on whether SI sent again
// keeps the underline; SO is never sent again); then one ESC code per group
// that differs. Size and inverse are text-only and are not asked of a mosaic
// state.
void AppendAttrCodes(Attr state, Attr pending, const AttrNeed& need, std::string& out);

// The shortest bytes that show grid character ch in the given mode, from a
// table made by feeding every candidate through the emulator; empty when no
// byte sequence shows it.
std::string_view GlyphBytes(std::uint8_t ch, bool mosaic);

// A cursor move and whether it resets the drawing state (home or direct
// positioning do).
struct BeamMove {
  std::string bytes;
  bool resets = false;
};

// The cheapest move from (fromCol, fromRow) to (col, row) that keeps the
// drawing state, when one exists (false from the status row to the page or
// from the page to the status row), and the cheapest that resets it.
bool KeepingMove(int fromCol, int fromRow, int col, int row, bool csi, BeamMove& move);
BeamMove ResettingMove(int fromCol, int fromRow, int col, int row, bool csi);

}  // namespace zepc
