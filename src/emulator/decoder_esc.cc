// ESC and the byte after it: attribute codes act at once on the drawing
// state (zone attributes are also marked pending, to reach the screen at the
// next delimiter or mosaic character); other bytes open a sequence or end it.
#include "emulator/decoder_states.h"
#include "screen/videotex_codes.h"

namespace zepc {

namespace {

void SetBits(Emulator& emu, Attr bits, bool on) {
  emu.attr = static_cast<Attr>(on ? emu.attr | bits : emu.attr & ~bits);
}

void MarkPending(Emulator& emu, Attr zoneBits) {
  emu.pendingZone |= zoneBits;
}

// 0x40..0x5F: an attribute code, or CSI.
void AttributeCode(Emulator& emu, std::uint8_t b) {
  const bool text = !IsMosaic(emu.attr);
  if (b < ESC_FOREGROUND + 8) {
    const int rank = RANK_OF_COLOUR_CODE[b - ESC_FOREGROUND];
    emu.attr = static_cast<Attr>((emu.attr & ~ATTR_FG) | rank);
  } else if (b >= ESC_BACKGROUND && b < ESC_BACKGROUND + 8) {
    const int rank = RANK_OF_COLOUR_CODE[b - ESC_BACKGROUND];
    emu.attr = static_cast<Attr>((emu.attr & ~ATTR_BG) | (rank << 3));
    MarkPending(emu, ATTR_BG);
  } else if (b >= ESC_NORMAL_SIZE && b < ESC_NORMAL_SIZE + 4) {
    // Mosaic characters have no size.
    if (text) emu.attr = static_cast<Attr>((emu.attr & ~ATTR_SIZE) | ((b - ESC_NORMAL_SIZE) << 6));
  } else {
    switch (b) {
      case ESC_FLASH:
        SetBits(emu, ATTR_STEADY, false);
        break;
      case ESC_STEADY:
        SetBits(emu, ATTR_STEADY, true);
        break;
      case ESC_CONCEAL:
        SetBits(emu, ATTR_CONCEAL, true);
        MarkPending(emu, ATTR_CONCEAL);
        break;
      case ESC_REVEAL:
        SetBits(emu, ATTR_CONCEAL, false);
        MarkPending(emu, ATTR_CONCEAL);
        break;
      case ESC_STOP_UNDERLINE:
      case ESC_START_UNDERLINE:
        SetBits(emu, ATTR_UNDERLINE, b == ESC_START_UNDERLINE);
        MarkPending(emu, ATTR_UNDERLINE);
        break;
      case ESC_NORMAL_POLARITY:
      case ESC_INVERSE:
        // Inverse is a text attribute only.
        if (text) SetBits(emu, ATTR_INVERSE, b == ESC_INVERSE);
        break;
      case ESC_CSI:
        emu.csiValue = emu.csiIndex = 0;
        emu.state = DecoderState::Csi;
        break;
      default:
        break;
    }
  }
}

}  // namespace

void EscByte(Emulator& emu, std::uint8_t b) {
  emu.state = DecoderState::Ground;
  if (b >= ESC_DESIGNATION_FIRST && b <= ESC_DESIGNATION_LAST) {
    emu.seqCount = 0;
    emu.state = DecoderState::Designation;
  } else if ((b >= ESC_SKIP_ONE_FIRST && b <= ESC_SKIP_ONE_LAST) || b == ESC_PRO1) {
    emu.state = DecoderState::SkipOne;
  } else if (b == ESC_PRO2 || b == ESC_PRO3) {
    emu.seqCount = 0;
    emu.state = b == ESC_PRO2 ? DecoderState::Pro2 : DecoderState::Pro3;
  } else if (b >= ESC_FOREGROUND && b <= ESC_REVEAL) {
    AttributeCode(emu, b);
  }
}

}  // namespace zepc
