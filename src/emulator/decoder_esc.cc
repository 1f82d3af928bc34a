// ESC and the byte after it: attribute codes act at once on the drawing
// state, from a table (zone attributes are also marked pending, to reach the
// screen at the next delimiter or mosaic character); other bytes open a
// sequence or end it.
#include <array>

#include "emulator/decoder_states.h"
#include "screen/videotex_codes.h"

namespace zepc {

namespace {

// What an attribute code does to the drawing state: the bits it clears and
// sets, the zone bits it marks pending, and whether it acts in text mode only.
struct AttributeAction {
  Attr clear = 0;
  Attr set = 0;
  Attr pending = 0;
  bool textOnly = false;
};

constexpr int ATTRIBUTE_CODES = ESC_REVEAL - ESC_FOREGROUND + 1;  // 0x40..0x5F

constexpr std::array<AttributeAction, ATTRIBUTE_CODES> MakeAttributeActions() {
  std::array<AttributeAction, ATTRIBUTE_CODES> table{};
  auto at = [&table](std::uint8_t letter) -> AttributeAction& {
    return table[letter - ESC_FOREGROUND];
  };
  for (int code = 0; code < 8; ++code) {
    const int rank = RANK_OF_COLOUR_CODE[code];
    at(static_cast<std::uint8_t>(ESC_FOREGROUND + code)) = {ATTR_FG, static_cast<Attr>(rank), 0};
    at(static_cast<std::uint8_t>(ESC_BACKGROUND + code)) = {ATTR_BG, static_cast<Attr>(rank << 3),
                                                            ATTR_BG};
  }
  // Mosaic characters have no size, and inverse is a text attribute only.
  for (int size = 0; size < 4; ++size)
    at(static_cast<std::uint8_t>(ESC_NORMAL_SIZE + size)) = {ATTR_SIZE,
                                                             static_cast<Attr>(size << 6), 0, true};
  at(ESC_NORMAL_POLARITY) = {ATTR_INVERSE, 0, 0, true};
  at(ESC_INVERSE) = {ATTR_INVERSE, ATTR_INVERSE, 0, true};
  at(ESC_FLASH) = {ATTR_STEADY, 0, 0};
  at(ESC_STEADY) = {ATTR_STEADY, ATTR_STEADY, 0};
  at(ESC_CONCEAL) = {ATTR_CONCEAL, ATTR_CONCEAL, ATTR_CONCEAL};
  at(ESC_REVEAL) = {ATTR_CONCEAL, 0, ATTR_CONCEAL};
  at(ESC_STOP_UNDERLINE) = {ATTR_UNDERLINE, 0, ATTR_UNDERLINE};
  at(ESC_START_UNDERLINE) = {ATTR_UNDERLINE, ATTR_UNDERLINE, ATTR_UNDERLINE};
  return table;  // the other letters change nothing
}

constexpr std::array<AttributeAction, ATTRIBUTE_CODES> ATTRIBUTE_ACTIONS = MakeAttributeActions();

// 0x40..0x5F: an attribute code (zone attributes are also marked pending),
// or CSI.
void AttributeCode(Emulator& emu, std::uint8_t b) {
  if (b == ESC_CSI) {
    emu.csiValue = emu.csiIndex = 0;
    emu.state = DecoderState::Csi;
    return;
  }
  const AttributeAction& action = ATTRIBUTE_ACTIONS[b - ESC_FOREGROUND];
  if (action.textOnly && IsMosaic(emu.attr)) return;
  emu.attr = static_cast<Attr>((emu.attr & ~action.clear) | action.set);
  emu.pendingZone |= action.pending;
}

}  // namespace

void EscByte(Emulator& emu, std::uint8_t b) {
  emu.state = DecoderState::Ground;
  if (b >= ESC_FOREGROUND && b <= ESC_REVEAL) {
    AttributeCode(emu, b);
  } else if (b >= ESC_DESIGNATION_FIRST && b <= ESC_DESIGNATION_LAST) {
    emu.seqCount = 0;
    emu.seqFirst = b;
    emu.seqSecond = 0;
    emu.state = DecoderState::Designation;
  } else if ((b >= ESC_SKIP_ONE_FIRST && b <= ESC_SKIP_ONE_LAST) || b == ESC_PRO1) {
    emu.state = DecoderState::SkipOne;
  } else if (b == ESC_PRO2 || b == ESC_PRO3) {
    emu.seqCount = 0;
    emu.state = b == ESC_PRO2 ? DecoderState::Pro2 : DecoderState::Pro3;
  }
}

}  // namespace zepc
