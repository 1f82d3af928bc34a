// The G2 character set received after SS2, as code page 437 bytes, and the
// letters composed with its accents. The tables are in charsets.cc.
#pragma once

#include <cstdint>

namespace zepc {

constexpr std::uint8_t G2_UNKNOWN = 0x5F;  // shown for a code with no character

constexpr std::uint8_t G2_GRAVE = 0x41;
constexpr std::uint8_t G2_ACUTE = 0x42;
constexpr std::uint8_t G2_CIRCUMFLEX = 0x43;
constexpr std::uint8_t G2_DIAERESIS = 0x48;
constexpr std::uint8_t G2_CEDILLA = 0x4B;

// The code page 437 byte shown for a G2 code (any byte below 0x80; the
// accents and marks have no entry of their own and give G2_UNKNOWN, as do
// the control bytes).
std::uint8_t G2ToCp437(std::uint8_t code);

// One of the five accents that compose with the next byte.
bool IsG2Accent(std::uint8_t code);

// A non-spacing mark that composes with nothing and is dropped with its SS2.
bool IsG2IgnoredMark(std::uint8_t code);

}  // namespace zepc
