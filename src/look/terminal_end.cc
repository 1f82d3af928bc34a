#include "look/terminal_end.h"

#include "screen/videotex_codes.h"

namespace zepc {
namespace {

constexpr std::uint8_t DRCS_HEADER = 0x23;  // US 0x23 starts a character download
constexpr std::uint8_t SCREEN_MASK = 0x23;  // ESC # SP X masks, ESC # SP _ unmasks
constexpr std::uint8_t MASK_ON = 0x58;
constexpr std::uint8_t MASK_OFF = 0x5F;

void EndDesignation(StreamMarks& marks) {
  const std::uint8_t* e = marks.escape;
  if (marks.escapeLength == 3 && e[0] == SCREEN_MASK && e[1] == 0x20) {
    if (e[2] == MASK_ON) marks.screenMasked = Switch::ON;
    if (e[2] == MASK_OFF) marks.screenMasked = Switch::OFF;
  }
  // ESC ( ) * + followed by SP designates a downloaded set as G0 to G3.
  if (marks.escapeLength >= 2 && e[0] >= 0x28 && e[0] <= 0x2B && e[1] == 0x20)
    marks.downloadsSets = true;
  marks.escapeLength = 0;
}

}  // namespace

void MarkByte(StreamMarks& marks, DecoderState before, const Emulator& after, std::uint8_t byte) {
  const std::uint8_t b = byte & 0x7F;
  switch (before) {
    case DecoderState::Ground:
      if (b == CODE_CON) marks.cursorShown = Switch::ON;
      if (b == CODE_COF) marks.cursorShown = Switch::OFF;
      break;
    case DecoderState::Addressing:
      if (after.state == DecoderState::Addressing && b == DRCS_HEADER) marks.downloadsSets = true;
      break;
    case DecoderState::AfterEsc:
      marks.escapeLength = 0;
      [[fallthrough]];
    case DecoderState::Designation:
      if (after.state != DecoderState::Designation && before == DecoderState::AfterEsc) break;
      if (marks.escapeLength < 3) marks.escape[marks.escapeLength] = b;
      ++marks.escapeLength;
      if (after.state != DecoderState::Designation) EndDesignation(marks);
      break;
    default:
      break;
  }
}

TerminalEnd TerminalEndOf(const Emulator& emu, const StreamMarks& marks) {
  TerminalEnd end;
  end.col = emu.col;
  end.row = emu.row;
  end.attr = emu.attr;
  end.pendingZone = emu.pendingZone;
  end.pageMode = emu.pageMode;
  end.insertMode = emu.insertMode;
  if (emu.row == 0 && emu.savedValid) {
    end.savedValid = true;
    end.savedCol = emu.savedCol;
    end.savedRow = emu.savedRow;
    end.savedAttr = emu.savedAttr;
    end.savedPending = emu.savedPending;
  }
  end.cursorShown = marks.cursorShown;
  end.screenMasked = marks.screenMasked;
  return end;
}

}  // namespace zepc
