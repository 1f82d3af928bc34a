// Page cells to videotex codes against the terminal model: the cursor move,
// the attribute codes, runs sent with REP, rows cleared with CAN, and the row
// flushes of the roll displays.
#pragma once

#include "codebuf/code_string.h"
#include "encoder/encoder.h"
#include "screen/cell.h"

namespace zepc {

// Keeps the grid link and clears everything else: cursor (0, 1), state
// ATTR_DEFAULT, position unknown, options CSI, OR and ORC on, others off.
void ResetEncoder(Encoder& encoder);

// The codes that make page cell (ch, attr) appear at (col, row), row 1..24.
// Updates the model and the grid; a character may only be counted into the
// pending run, its bytes sent by a later call or a flush. pageLeft is the page
// cell in the previous column of the same page row (CHAR_EMPTY in column 0):
// a covered cell right of a double-width character is its right half and is
// never sent, whatever the grid shows at that moment.
CodeString EncodeCell(Encoder& encoder, int col, int row, std::uint8_t ch, Attr attr,
                      const Cell& pageLeft);

// The codes of the pending run; empties it.
CodeString FlushPending(Encoder& encoder);

// FlushPending, then (unless on the status row) LF: the cursor one row down,
// or on row 24 in roll mode the page area scrolls up under it.
CodeString FlushThenLineFeed(Encoder& encoder);
// FlushPending, then (unless on the status row) VT: the cursor one row up, or
// on row 1 in roll mode the page area scrolls down under it.
CodeString FlushThenLineUp(Encoder& encoder);

// Moves (col, row) past one character written with `state` (AdvancePastChar),
// scrolling the grid in roll mode and noting the wrap in `wrapped`.
void AdvanceCursor(Encoder& encoder, int& col, int& row, Attr state);

}  // namespace zepc
