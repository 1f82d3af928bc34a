// What a Minitel shows beyond its cells: whether the whole screen is masked
// and whether the cursor is on. The emulator consumes the orders that set
// them without effect on its grid; a watcher fed the same bytes keeps them.
#pragma once

#include <cstdint>
#include <string_view>

#include "emulator/emulator.h"

namespace zepc {

struct DisplayState {
  // A Minitel starts masked: cells with the conceal attribute are hidden
  // until ESC # SP _ unmasks the screen; ESC # SP X masks it again.
  bool masked = true;
  // CON turns the cursor on and COF off; it starts off.
  bool cursorOn = false;
};

struct DisplayWatch {
  DisplayState state;
  std::uint8_t designation[2] = {};  // the first bytes of an ESC designation
  int designationBytes = 0;
};

// Clears the grid and points a reset emulator at it, with the options zepc
// runs its emulator with (PROGRAM_EMULATOR_OPTIONS).
void StartEmulator(Emulator& emu, ScreenGrid& grid);

// Gives the byte to the emulator and notes what it changed of the display.
void EmulateWatched(Emulator& emu, DisplayWatch& watch, std::uint8_t byte);

// Plays the stream from a cleared grid on an emulator started as above,
// watched: the display state it leaves goes to display.
void PlayWatched(std::string_view stream, ScreenGrid& grid, DisplayState& display);

}  // namespace zepc
