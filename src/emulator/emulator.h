// A model of a Minitel terminal receiving videotex: its cursor, drawing
// attributes, modes and decoder state, drawing into a ScreenGrid it does not own.
//
// Use: point `grid` at a cleared grid, call ResetEmulator, copy the five
// option bytes into `options`, call EmulateByte for every byte received, then
// read `col`, `row` and `attr`. Every byte sequence is accepted; nothing fails.
#pragma once

#include <cstdint>

#include "emulator/emulator_options.h"
#include "screen/cell.h"
#include "screen/screen_grid.h"

namespace zepc {

// Where the decoder stands inside a sequence, kept between bytes so that a
// sequence split across calls completes.
enum class DecoderState : std::uint8_t {
  Ground,       // no sequence open
  AfterRep,     // REP: the count byte follows
  AfterSep,     // SEP: one byte follows
  AfterSs2,     // SS2 in text mode: a G2 code follows
  AfterAccent,  // an SS2 accent: the letter follows (argA = accent)
  SkipOne,      // SS3, PRO1, ESC 0x35..0x37: one byte to consume
  Addressing,   // US: row and column follow (argCount, argA, argB)
  AfterEsc,     // ESC
  Pro2,         // ESC 0x3A: two parameters (argCount, argA, argB)
  Pro3,         // ESC 0x3B: three parameters (argCount)
  Csi,          // ESC 0x5B: parameters then a final byte (argA, argB, csiParams)
  Designation,  // ESC 0x20..0x2F: up to the final byte (argA = bytes so far)
  Transparent,  // PRO2 transparency: argB bytes still to skip
};

constexpr int EMU_CSI_PARAMS = 10;  // CSI parameters kept; later ones overwrite the last

struct Emulator {
  DecoderState state;
  EmulatorOptions options;
  std::uint8_t lastChar;  // last character given to DisplayChar, before mapping; 0: none
  bool insertMode;        // CSI 4h .. CSI 4l
  bool pageMode;          // true: page mode (wraps); false: roll mode (scrolls)
  std::uint8_t col;       // cursor column, 0..39
  std::uint8_t row;       // cursor row, 0..24; 0 is the status row
  Attr attr;              // current drawing attributes; never holds ATTR_DELIMITER
  Attr pendingZone;       // zone bits (ATTR_BG, ATTR_UNDERLINE, ATTR_CONCEAL) changed since
                          // the last delimiter
  bool savedValid;        // a context was saved when the cursor entered the status row
  std::uint8_t savedCol;
  std::uint8_t savedRow;
  Attr savedAttr;
  Attr savedPending;
  ScreenGrid* grid;  // drawn into; not owned, kept by ResetEmulator
  std::uint16_t argA;
  std::uint16_t argB;
  std::uint16_t argCount;
  std::uint8_t csiParams[EMU_CSI_PARAMS];
};

// Every field to its starting value except `grid`, which is kept: Ground,
// options ET 1, boxChars 1, ER 1, EI 0, EC 0, cursor at column 0 of row 1,
// attr ATTR_DEFAULT, page mode, no insert mode, nothing saved, no last character.
void ResetEmulator(Emulator& emu);

// The terminal receiving one byte. Any byte in any state is accepted.
void EmulateByte(Emulator& emu, std::uint8_t byte);

}  // namespace zepc
