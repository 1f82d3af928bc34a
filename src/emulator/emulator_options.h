// The emulator's option block: five bytes, copied whole from the program's
// options into the emulator at the start of a compilation.
#pragma once

#include <cstdint>

namespace zepc {

struct EmulatorOptions {
  std::uint8_t ET;        // emulate the transparency order
  std::uint8_t boxChars;  // text 0x60 and 0x7C kept as box lines; no option clears it
  std::uint8_t ER;        // emulate the M1B model RTIC
  std::uint8_t EI;        // emulate insertion from the bottom (M2)
  std::uint8_t EC;        // emulate the M2 underline fault
};
static_assert(sizeof(EmulatorOptions) == 5);

// What ResetEmulator sets: a terminal that emulates the transparency order and
// the RTIC of the M1B.
constexpr EmulatorOptions EMULATOR_RESET_OPTIONS{.ET = 1, .boxChars = 1, .ER = 1, .EI = 0, .EC = 0};

// zepc's default option bytes (options ET, ER, EI and EC all off), which a
// run copies over the reset ones; the viewer and the import decode with them
// too, so that they show what zepc's own replay sees.
constexpr EmulatorOptions PROGRAM_EMULATOR_OPTIONS{
    .ET = 0, .boxChars = 1, .ER = 0, .EI = 0, .EC = 0};

}  // namespace zepc
