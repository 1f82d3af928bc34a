// The whole state a stream leaves the terminal in after its last byte, as the
// reference judge compares it: everything the emulator keeps that a later
// byte can notice, and what a terminal keeps beyond it (the cursor's
// visibility, the screen mask, the designations of the character sets),
// watched byte by byte. The fields are compared one by one, each under its
// own name, from one table: a field the terminal model gains is one more row.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "emulator/emulator.h"

namespace zepc {

enum class Toggle : std::uint8_t { UNTOUCHED, ON, OFF };

// What a terminal keeps that the emulator does not, from the bytes seen.
struct OrderWatch {
  Toggle cursor = Toggle::UNTOUCHED;  // CON, COF
  Toggle mask = Toggle::UNTOUCHED;    // ESC # SP X, ESC # SP _
  // For G0 to G3, the bytes of the last designation (ESC ( to ESC +, then
  // its intermediate and final bytes), packed; 0 while never designated.
  std::array<std::uint32_t, 4> designation{};
  // The ESC sequence being read: its bytes after ESC, packed, and how many.
  std::uint32_t sequence = 0;
  int sequenceBytes = 0;
};

// Notes what byte did; before is the decoder's state before the emulator was
// given it, after the emulator now.
void WatchOrder(OrderWatch& watch, DecoderState before, const Emulator& after, std::uint8_t byte);

// The terminal after a play. The emulator's grid pointer may outlive its
// grid: the downloaded patterns the play left are copied into glyphs.
struct EndOfPlay {
  Emulator emu;
  OrderWatch orders;
  GlyphMemory glyphs{};
};

// One named field of the state. Applies says when it counts (nullptr:
// always): the sequence being read only inside one, the status row's saved
// context only while the cursor rests there.
struct EndField {
  const char* name;
  std::int64_t (*value)(const EndOfPlay&);
  bool (*applies)(const EndOfPlay&);
};

// Every field compared, in order.
const std::vector<EndField>& EndFields();

// "name: a against b" for each field that differs; empty when none does.
std::vector<std::string> EndDifferences(const EndOfPlay& a, const EndOfPlay& b);

}  // namespace zepc
