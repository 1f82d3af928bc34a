// The emulator's screen operations: what the terminal does to its cursor and
// its screen for each thing the decoder recognises. Each keeps the cursor
// inside the grid and writes only inside it; counts are clipped to the row.
#pragma once

#include <cstdint>

#include "emulator/emulator.h"

namespace zepc {

// Characters: glyph_ops.cc.

// The terminal receiving one displayable character, from the set in use
// (downloaded or not).
void DisplayChar(Emulator& emu, std::uint8_t ch);

// The same for a character of the terminal's own sets whatever is in use:
// the G2 characters after SS2, given as code page 437 bytes.
void DisplayRomChar(Emulator& emu, std::uint8_t ch);

// REP: n (0..63) more copies of lastChar; nothing when lastChar is 0.
void RepeatLastChar(Emulator& emu, int n);

// CAN: spaces from the cursor to the end of its row; the cursor stays.
void ClearToEndOfRow(Emulator& emu);

// Insert mode: shifts the row (and the row above for a double-height glyph,
// unless EI) right by the glyph's width at col. Never called on row 0.
void OpenGapForGlyph(Emulator& emu, int col, int row, Attr a);

// Cursor: cursor_moves.cc.

// Moves (col, row) past a glyph drawn with a, by the rule of AdvancePastChar;
// in roll mode the grid scrolls as it says.
void AdvanceAfterGlyph(Emulator& emu, int& col, int& row, Attr a);

// BS, HT, LF, VT: one step, wrapping or scrolling at the page area's edges.
void CursorBack(Emulator& emu);
void CursorForward(Emulator& emu);
void CursorDown(Emulator& emu);
void CursorUp(Emulator& emu);

// Column 0 of row 1 with the default drawing state and the standard
// character sets; the saved status-row context is dropped. Modes, lastChar
// and the grid are kept.
void HomeCursor(Emulator& emu);

// The standard text and mosaic sets as G0 and G1, as after a cursor move by
// US, RS or FF.
void UseStandardSets(Emulator& emu);

// LF on the status row: back to the saved context, or to HomeCursor's
// position and state when none was saved.
void LeaveStatusRow(Emulator& emu);

// Rows and cells: edit_ops.cc. Row operations act on rows 1..23 only.

// Rows r..23 down by one (row 24 lost), row r blank.
void InsertRow(Emulator& emu, int r);
// Rows r+1..24 up by one, row 24 blank.
void DeleteRow(Emulator& emu, int r);
// Blank cells at first..last of the row; the one at first propagates.
void EraseInRow(Emulator& emu, int row, int first, int last);
// EraseInRow(r, 0, 39) for each row first..last.
void EraseRows(Emulator& emu, int first, int last);
// Removes n cells at col, the rest of the row moving left.
void DeleteChars(Emulator& emu, int col, int row, int n);
// Inserts n blank cells at col, the rest of the row moving right.
void InsertChars(Emulator& emu, int col, int row, int n);

// Character sets: charsets.cc.

// The letter composed with an SS2 accent code, as a code page 437 byte; a
// letter with no composed form is returned unchanged.
std::uint8_t ComposeAccent(std::uint8_t accent, std::uint8_t letter);

}  // namespace zepc
