// The emulator's reset, the feeding of byte streams, and the cursor context
// of the status row.
#include "emulator/emulator.h"

#include "emulator/screen_ops.h"

namespace zepc {

void ResetEmulator(Emulator& emu) {
  // Saved first, as assigning Emulator{} nulls the pointer.
  ScreenGrid* const grid = emu.grid;
  emu = Emulator{};
  emu.grid = grid;
  emu.state = DecoderState::Ground;
  emu.options = EMULATOR_RESET_OPTIONS;
  emu.pageMode = true;
  emu.row = 1;
  emu.attr = ATTR_DEFAULT;
}

Emulator EmulatorOn(ScreenGrid& grid, const EmulatorOptions& options) {
  Emulator emu{};
  emu.grid = &grid;
  ResetEmulator(emu);
  emu.options = options;
  return emu;
}

void EmulateBytes(Emulator& emu, std::string_view bytes) {
  EmulateBytes(emu, std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

void EmulateCodes(Emulator& emu, const CodeBuffer& codes) {
  CodeReader reader(codes);
  // An empty piece marks the end of the buffer.
  for (auto piece = reader.NextPiece(); !piece.empty(); piece = reader.NextPiece())
    EmulateBytes(emu, piece);
}

void HomeCursor(Emulator& emu) {
  emu.col = 0;
  emu.row = 1;
  emu.attr = ATTR_DEFAULT;
  emu.pendingZone = 0;
  // Drops the saved context too, so a later LeaveStatusRow homes again rather than going back to
  // the old position.
  emu.savedValid = false;
  UseStandardSets(emu);
}

void UseStandardSets(Emulator& emu) {
  emu.g0Downloaded = false;
  emu.g1Downloaded = false;
}

// Returns to the context saved on entering the status row, but only once: savedValid is cleared,
// so a second call homes the cursor. Only the homing path puts the standard character sets back; a
// restored context leaves the sets as they are.
void LeaveStatusRow(Emulator& emu) {
  if (!emu.savedValid) {
    HomeCursor(emu);
    return;
  }
  emu.col = emu.savedCol;
  emu.row = emu.savedRow;
  emu.attr = emu.savedAttr;
  emu.pendingZone = emu.savedPending;
  emu.savedValid = false;
}

}  // namespace zepc
