/*
 * Follows the screen mask and the cursor's visibility beside an emulator. For each byte, the
 * decoder state before and after EmulateByte shows whether it was an order, a parameter or part of
 * a designation, so the watcher needs no parser of its own. Bytes given straight to EmulateByte
 * bypass the watch.
 */
#include "emulator/display_watch.h"

#include "screen/videotex_codes.h"

namespace zepc {
namespace {

constexpr std::uint8_t MASK_INTRODUCER = 0x23;  // ESC # SP, then the final byte
constexpr std::uint8_t MASK_FINAL_MASK = 0x58;
constexpr std::uint8_t MASK_FINAL_UNMASK = 0x5F;

// The designation ended with final byte b.
void DesignationEnded(DisplayWatch& watch, std::uint8_t b) {
  if (watch.designationBytes != 2 || watch.designation[0] != MASK_INTRODUCER ||
      watch.designation[1] != ' ')
    return;
  if (b == MASK_FINAL_MASK) watch.state.masked = true;
  if (b == MASK_FINAL_UNMASK) watch.state.masked = false;
}

}  // namespace

void StartEmulator(Emulator& emu, ScreenGrid& grid) {
  ClearGrid(&grid);
  emu = Emulator{};
  // ResetEmulator keeps only the grid pointer, so the grid is set before it and the options after
  // it.
  emu.grid = &grid;
  ResetEmulator(emu);
  emu.options = PROGRAM_EMULATOR_OPTIONS;
}

void EmulateWatched(Emulator& emu, DisplayWatch& watch, std::uint8_t byte) {
  // Taken before the byte moves the decoder on: 0x11 is CON in Ground but a repeat count after
  // REP.
  const DecoderState before = emu.state;
  EmulateByte(emu, byte);
  const std::uint8_t b = byte & 0x7F;
  if (b == 0) return;  // NUL changes nothing, not even the decoder's state
  if (before == DecoderState::Ground) {
    if (b == CODE_CON) watch.state.cursorOn = true;
    if (b == CODE_COF) watch.state.cursorOn = false;
  } else if (before == DecoderState::AfterEsc && emu.state == DecoderState::Designation) {
    watch.designation[0] = b;
    watch.designationBytes = 1;
  } else if (before == DecoderState::Designation) {
    if (emu.state != DecoderState::Designation) {
      DesignationEnded(watch, b);
    } else if (watch.designationBytes < 2) {
      watch.designation[watch.designationBytes++] = b;
    } else {
      // ESC # SP SP _ ends with a count of 3, which DesignationEnded refuses.
      watch.designationBytes = 3;  // too long to be a mask order
    }
  }
}

void PlayWatched(std::string_view stream, ScreenGrid& grid, DisplayState& display) {
  Emulator emu;
  StartEmulator(emu, grid);
  DisplayWatch watch;
  for (const char b : stream)
    EmulateWatched(emu, watch, static_cast<std::uint8_t>(b));
  display = watch.state;
}

}  // namespace zepc
