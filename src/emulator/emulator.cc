// The emulator's reset and the cursor context of the status row.
#include "emulator/emulator.h"

#include "emulator/screen_ops.h"

namespace zepc {

void ResetEmulator(Emulator& emu) {
  ScreenGrid* const grid = emu.grid;
  emu = Emulator{};
  emu.grid = grid;
  emu.state = DecoderState::Ground;
  emu.options = EMULATOR_RESET_OPTIONS;
  emu.pageMode = true;
  emu.row = 1;
  emu.attr = ATTR_DEFAULT;
}

void HomeCursor(Emulator& emu) {
  emu.col = 0;
  emu.row = 1;
  emu.attr = ATTR_DEFAULT;
  emu.pendingZone = 0;
  emu.savedValid = false;
}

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
