// The emulator's option block: five bytes, copied whole from the program's
// options into the emulator at the start of a compilation.
#pragma once

#include <cstdint>

namespace zepc {

struct EmulatorOptions {
  std::uint8_t ET;        // emulate the transparency order
  std::uint8_t boxChars;  // always 1
  std::uint8_t ER;        // emulate the M1B model RTIC
  std::uint8_t EI;        // emulate insertion from the bottom (M2)
  std::uint8_t EC;        // emulate the M2 underline fault
};
static_assert(sizeof(EmulatorOptions) == 5);

}  // namespace zepc
