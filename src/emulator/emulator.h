// A model of a Minitel terminal receiving videotex: its cursor, drawing
// attributes, modes and decoder state, drawing into a ScreenGrid it does not own.
//
// Use: EmulatorOn a grid (cleared, or holding the screen to start from) with
// the five option bytes, EmulateBytes or EmulateByte for every byte received,
// then read `col`, `row` and `attr`. Every byte sequence is accepted; nothing
// fails.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "codebuf/code_buffer.h"
#include "emulator/emulator_options.h"
#include "screen/cell.h"
#include "screen/screen_grid.h"

namespace zepc {

// Where the decoder stands inside a sequence, kept between bytes so that a
// sequence split across calls completes.
enum class DecoderState : std::uint8_t {
  Ground,        // no sequence open
  AfterRep,      // REP: the count byte follows
  AfterSep,      // SEP: one byte follows
  AfterSs2,      // SS2 in text mode: a G2 code follows
  AfterAccent,   // an SS2 accent: the letter follows (accent)
  SkipOne,       // SS3, PRO1, ESC 0x35..0x37: one byte to consume
  Addressing,    // US: row and column follow (seqCount, seqFirst)
  AfterEsc,      // ESC
  Pro2,          // ESC 0x3A: two parameters (seqCount, seqFirst)
  Pro3,          // ESC 0x3B: three parameters (seqCount)
  Csi,           // ESC 0x5B: parameters then a final byte (csiValue, csiIndex, csiParams)
  Designation,   // ESC 0x20..0x2F: up to the final byte (seqCount)
  Transparent,   // PRO2 transparency: transparentLeft bytes still to skip
  DownloadOpen,  // US 0x23: a download's header or its first code follows (seqCount, seqFirst)
  Downloading,   // the patterns of a download (loadCode, loadGroups)
};

constexpr int EMU_CSI_PARAMS = 10;  // CSI parameters kept; later ones overwrite the last

struct Emulator {
  DecoderState state;
  EmulatorOptions options;
  std::uint8_t lastChar;  // last character given to DisplayChar, before mapping; 0: none
  bool lastCharRom;       // lastChar came through SS2: always from the terminal's own sets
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
  // The character sets in use: G0 (text) is G'0 rather than the standard set,
  // G1 (mosaic) is G'1 rather than the standard mosaics.
  bool g0Downloaded;
  bool g1Downloaded;
  // A download under way (after its header, until a US row column or a
  // control byte): the set it loads, the code of the pattern being read
  // (0 before the first code is named and past 0x7E) and the 6-bit groups
  // of that pattern read so far. The patterns go to grid->glyphs.
  bool loading;
  bool loadingMosaic;
  std::uint8_t loadCode;
  std::uint8_t loadGroups;
  ScreenGrid* grid;  // drawn into; not owned, kept by ResetEmulator
  // The sequence being read; each state uses the fields named beside it above.
  std::uint8_t accent;           // the SS2 accent that composes with the next letter
  std::uint8_t seqCount;         // bytes of the sequence read so far
  std::uint8_t seqFirst;         // the first of them: US's row byte, PRO2's order, the
                                 // byte after ESC of a designation
  std::uint8_t seqSecond;        // a designation's first intermediate byte
  std::uint8_t transparentLeft;  // bytes of a transparency still to skip
  std::uint8_t csiValue;         // the CSI parameter being read, capped at 250
  std::uint8_t csiIndex;         // which CSI parameter it is, at most EMU_CSI_PARAMS - 1
  std::uint8_t csiParams[EMU_CSI_PARAMS];
};

// Every field to its starting value except `grid`, which is kept: Ground,
// options ET 1, boxChars 1, ER 1, EI 0, EC 0, cursor at column 0 of row 1,
// attr ATTR_DEFAULT, page mode, no insert mode, nothing saved, no last character,
// the standard character sets, no download under way.
void ResetEmulator(Emulator& emu);

// The terminal receiving one byte. Any byte in any state is accepted.
void EmulateByte(Emulator& emu, std::uint8_t byte);

// An emulator just reset, drawing into grid (which is left as it is), with
// the given options.
Emulator EmulatorOn(ScreenGrid& grid, const EmulatorOptions& options);

// The terminal receiving every byte, in order.
void EmulateBytes(Emulator& emu, std::span<const std::uint8_t> bytes);
void EmulateBytes(Emulator& emu, std::string_view bytes);
// Every byte stored in codes, from the first; the buffer's read position is
// not used.
void EmulateCodes(Emulator& emu, const CodeBuffer& codes);

}  // namespace zepc
