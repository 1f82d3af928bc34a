// The state a stream leaves the terminal in for whatever a service sends
// next: cursor position and visibility, character set and attributes, modes
// and the screen mask. Two streams that leave the same picture and the same
// end state are interchangeable.
#pragma once

#include <array>
#include <cstdint>

#include "emulator/emulator.h"

namespace zepc {

enum class Switch : std::uint8_t { UNTOUCHED, ON, OFF };

// What the emulator does not keep but a terminal does, noted byte by byte.
struct StreamMarks {
  Switch cursorShown = Switch::UNTOUCHED;   // CON, COF
  Switch screenMasked = Switch::UNTOUCHED;  // ESC # SP X, ESC # SP _
  bool downloadsSets = false;   // a DRCS download (US 0x23) or a designation of a downloaded set
  // The last designation of each of G0 to G3: its bytes after ESC, packed
  // with their count; 0 while never designated.
  std::array<std::uint32_t, 4> designations{};
  std::uint8_t escape[3] = {};  // the bytes of the designation being read
  int escapeLength = 0;
};

// Notes what byte does; before is the emulator's decoder state before it was
// given the byte, after its state now.
void MarkByte(StreamMarks& marks, DecoderState before, const Emulator& after, std::uint8_t byte);

struct TerminalEnd {
  std::uint8_t col = 0;
  std::uint8_t row = 0;
  Attr attr = 0;         // drawing attributes, the character set in ATTR_MOSAIC
  Attr pendingZone = 0;  // zone changes waiting for a delimiter
  bool pageMode = true;
  bool insertMode = false;
  // On the status row, the context a LF goes back to (zero elsewhere).
  bool savedValid = false;
  std::uint8_t savedCol = 0;
  std::uint8_t savedRow = 0;
  Attr savedAttr = 0;
  Attr savedPending = 0;
  Switch cursorShown = Switch::UNTOUCHED;
  Switch screenMasked = Switch::UNTOUCHED;
  // The character sets in use: the downloaded ones or the standard ones.
  bool g0Downloaded = false;
  bool g1Downloaded = false;
  std::array<std::uint32_t, 4> designations{};  // of G0 to G3, as StreamMarks notes them
  std::uint8_t lastChar = 0;                    // what a REP would repeat
  bool lastCharRom = false;                     // ... from the standard sets whatever is in use
  // Inside a sequence, the next byte means another thing: the decoder's
  // state, and the emulator's sequence fields while it is not Ground.
  DecoderState state = DecoderState::Ground;
  std::uint32_t sequence = 0;

  friend bool operator==(const TerminalEnd&, const TerminalEnd&) = default;
};

TerminalEnd TerminalEndOf(const Emulator& emu, const StreamMarks& marks);

}  // namespace zepc
