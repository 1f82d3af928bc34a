// ESC and the byte after it: attribute codes act at once on the drawing
// state (zone attributes are also marked pending, to reach the screen at the
// next delimiter or mosaic character); other bytes open a sequence or end it.
#include "emulator/decoder_states.h"

namespace zepc {

namespace {

constexpr std::uint8_t ESC_FOREGROUND = 0x40;  // .. 0x47: colour code 0..7
constexpr std::uint8_t ESC_FLASH = 0x48;
constexpr std::uint8_t ESC_STEADY = 0x49;
constexpr std::uint8_t ESC_NORMAL_SIZE = 0x4C;  // .. 0x4F: + size 0..3
constexpr std::uint8_t ESC_BACKGROUND = 0x50;   // .. 0x57: colour code 0..7
constexpr std::uint8_t ESC_CONCEAL = 0x58;
constexpr std::uint8_t ESC_STOP_UNDERLINE = 0x59;
constexpr std::uint8_t ESC_START_UNDERLINE = 0x5A;
constexpr std::uint8_t ESC_CSI = 0x5B;
constexpr std::uint8_t ESC_NORMAL_POLARITY = 0x5C;
constexpr std::uint8_t ESC_INVERSE = 0x5D;
constexpr std::uint8_t ESC_REVEAL = 0x5F;
constexpr std::uint8_t ESC_PRO1 = 0x39;
constexpr std::uint8_t ESC_PRO2 = 0x3A;
constexpr std::uint8_t ESC_PRO3 = 0x3B;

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
        emu.argA = emu.argB = emu.argCount = 0;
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
  if (b >= 0x20 && b <= 0x2F) {
    emu.argA = 0;
    emu.state = DecoderState::Designation;
  } else if ((b >= 0x35 && b <= 0x37) || b == ESC_PRO1) {
    emu.state = DecoderState::SkipOne;
  } else if (b == ESC_PRO2 || b == ESC_PRO3) {
    emu.argCount = 0;
    emu.state = b == ESC_PRO2 ? DecoderState::Pro2 : DecoderState::Pro3;
  } else if (b >= ESC_FOREGROUND && b <= ESC_REVEAL) {
    AttributeCode(emu, b);
  }
}

}  // namespace zepc
