// The emulator's option block: five bytes, copied whole from the program's
// options into the emulator at the start of a compilation.
#pragma once

#include <cstdint>

namespace zepc {

struct EmulatorOptions {
  std::uint8_t ET;        // emulate the transparency order
  std::uint8_t boxChars;  // text 0x60 and 0x7C show as box lines; no program option clears it
  std::uint8_t ER;        // emulate the M1B model RTIC
  std::uint8_t EI;        // emulate insertion from the bottom (M2)
  std::uint8_t EC;        // emulate the M2 underline fault
};
static_assert(sizeof(EmulatorOptions) == 5);

// The options ResetEmulator sets: a terminal that carries out the orders it
// receives (transparency, character insertion) without the M2 model's quirks.
constexpr EmulatorOptions EMULATOR_RESET_OPTIONS{.ET = 1, .boxChars = 1, .ER = 1, .EI = 0, .EC = 0};

}  // namespace zepc
