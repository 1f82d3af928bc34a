// An encoder that searches for a short videotex stream leaving a given screen:
// a beam search over exact terminal states. Each state is a whole emulator
// with its grid; every candidate action (skip a cell that already looks
// right, move, change attributes, send a character or a stand-in that looks
// the same, repeat with REP, clear the row's end with CAN, there or just
// before a cell) is fed through the emulator, and only states whose cells look
// as the target's survive. States are ranked by bytes sent plus a move still
// owed; two states with the same future (terminal state and cells still to
// come) are one.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "emulator/emulator.h"
#include "screen/screen_grid.h"

namespace zepc {

enum class CursorShown : std::uint8_t {
  CURSOR_UNCHANGED,  // the stream says nothing about the cursor's visibility
  CURSOR_ON,         // ends with CON
  CURSOR_OFF,        // ends with COF
};

// What the terminal holds for what a service sends next.
struct BeamEndState {
  std::uint8_t col = 0;
  std::uint8_t row = 1;
  Attr attr = ATTR_DEFAULT;
  Attr pendingZone = 0;
  CursorShown cursor = CursorShown::CURSOR_UNCHANGED;
  // On the status row: the context a LF goes back to, which the terminal
  // saved when the cursor entered the row.
  bool saved = false;
  std::uint8_t savedCol = 0;
  std::uint8_t savedRow = 1;
  Attr savedAttr = ATTR_DEFAULT;
  Attr savedPending = 0;
  // The character a REP would repeat, 0 when any will do. A stream that
  // leaves another pays for codes that send it again afterwards.
  std::uint8_t lastChar = 0;
};

// One flag per cell of the screen, rows 0 to 24.
using CellMask = std::array<std::array<bool, GRID_COLS>, GRID_ROWS>;

struct BeamOptions {
  int width = 32;            // states kept after each cell
  bool csi = false;          // CSI cursor sequences may be used
  bool pictureOnly = false;  // true: only the picture counts, not `end`
  bool statusRow = true;     // draw row 0 as the target has it; false: never touch it
  bool clearScreen = true;   // start with FF, for a terminal that shows something else
  // The cells the stream must write, every other one to be left as the
  // terminal had it: a terminal keeps what it showed before in cells a
  // stream never reaches. With a mask, row 0 is drawn when the mask has any
  // of its cells, and FF is sent only when it has every cell of rows 1 to 24.
  std::optional<CellMask> written;
  BeamEndState end;  // the state to leave when not pictureOnly
  // True: a row already passed may end up looking otherwise (a double-height
  // character carries its zone into the row above, over what was drawn
  // there), for codes after the stream to draw again. Only the cells of the
  // row being drawn are checked, and the result is not replayed here.
  bool rowsAboveMayBreak = false;
  // The bytes the terminal received before the stream, played from a
  // cleared screen: the search starts from the screen and state they leave,
  // and may keep every cell that already looks right there.
  std::string before;
};

struct BeamResult {
  std::string bytes;
  bool pendingMatched = true;  // the pending zone changes of `end` were reached too
  // The stream of fewest bytes when it differs from `bytes`, which is the
  // cheapest once the character a REP repeats (end.lastChar) is weighed;
  // empty otherwise.
  std::string cheapest;
};

// The cursor, drawing state, pending zone changes and the character a REP
// would repeat that emu holds.
BeamEndState EndStateOf(const Emulator& emu, CursorShown cursor);

// Searches for a stream that, played from a cleared screen (after
// options.before) with the emulator's default options, leaves a screen that looks as target on rows
// 1 to 24 (and row 0 with statusRow) and, unless pictureOnly, the cursor and drawing state of
// options.end. Every result is replayed and checked before it is returned; false when no state
// survived (a screen that cells alone cannot draw, such as covered halves whose character is gone).
bool BeamEncode(const ScreenGrid& target, const BeamOptions& options, BeamResult& result);

}  // namespace zepc
