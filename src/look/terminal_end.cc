#include "look/terminal_end.h"

#include "screen/videotex_codes.h"

namespace zepc {
namespace {

void EndDesignation(StreamMarks& marks) {
  const std::uint8_t* e = marks.escape;
  if (marks.escapeLength == 3 && e[0] == ESC_SCREEN_MASK && e[1] == SCREEN_MASK_WHOLE) {
    if (e[2] == SCREEN_MASK_ON) marks.screenMasked = Switch::ON;
    if (e[2] == SCREEN_MASK_OFF) marks.screenMasked = Switch::OFF;
  }
  if (marks.escapeLength >= 2 && e[0] >= ESC_DESIGNATE_G0 && e[0] <= ESC_DESIGNATE_G3 &&
      e[1] == DESIGNATE_DOWNLOADED)
    marks.downloadsSets = true;
  if (marks.escapeLength >= 1 && e[0] >= ESC_DESIGNATE_G0 && e[0] <= ESC_DESIGNATE_G3) {
    std::uint32_t packed = static_cast<std::uint32_t>(marks.escapeLength) << 24;
    for (int i = 0; i < marks.escapeLength && i < 3; ++i)
      packed |= static_cast<std::uint32_t>(e[i]) << (8 * (2 - i));
    marks.designations[e[0] - ESC_DESIGNATE_G0] = packed;
  }
  marks.escapeLength = 0;
}

}  // namespace

void MarkByte(StreamMarks& marks, DecoderState before, const Emulator& after, std::uint8_t byte) {
  const std::uint8_t b = byte & CODE_DATA_BITS;
  switch (before) {
    case DecoderState::Ground:
      if (b == CODE_CON) marks.cursorShown = Switch::ON;
      if (b == CODE_COF) marks.cursorShown = Switch::OFF;
      break;
    case DecoderState::Addressing:
      if (after.state == DecoderState::DownloadOpen) marks.downloadsSets = true;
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

// Every field of the emulator counts below but its grid and its options (no
// byte changes them): a field added to it changes its size, and must be
// taken into the end state here too before this builds.
static_assert(sizeof(Emulator) == 64, "take the emulator's new field into TerminalEnd");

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
  end.g0Downloaded = emu.g0Downloaded;
  end.g1Downloaded = emu.g1Downloaded;
  end.cursorShown = marks.cursorShown;
  end.screenMasked = marks.screenMasked;
  end.designations = marks.designations;
  // G0 and G1 are the emulator's own (a US or a form feed gives back the
  // standard sets whatever was designated last); G2 and G3 are known only by
  // the bytes of their last designation.
  end.designations[0] = end.designations[1] = 0;
  end.lastChar = emu.lastChar;
  end.lastCharRom = emu.lastCharRom;
  end.state = emu.state;
  if (emu.state != DecoderState::Ground) {
    std::uint32_t s = static_cast<std::uint32_t>(emu.seqCount) << 24 |
                      static_cast<std::uint32_t>(emu.seqFirst) << 16 |
                      static_cast<std::uint32_t>(emu.accent) << 8 | emu.transparentLeft;
    s = s * 31 + emu.seqSecond;
    // A download under way: the set and the code the next groups go to.
    s = s * 31 + (emu.loading ? 1u + emu.loadingMosaic : 0u);
    s = s * 31 + emu.loadCode;
    s = s * 31 + emu.loadGroups;
    s = s * 31 + emu.csiValue;
    s = s * 31 + emu.csiIndex;
    for (const std::uint8_t v : emu.csiParams)
      s = s * 31 + v;
    end.sequence = s * 31 + static_cast<std::uint32_t>(marks.escapeLength);
  }
  return end;
}

}  // namespace zepc
