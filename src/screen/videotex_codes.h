// The videotex control bytes, by their videotex names.
#pragma once

#include <cstdint>

namespace zepc {

constexpr std::uint8_t CODE_BS = 0x08;   // cursor left
constexpr std::uint8_t CODE_HT = 0x09;   // cursor right
constexpr std::uint8_t CODE_LF = 0x0A;   // cursor down
constexpr std::uint8_t CODE_VT = 0x0B;   // cursor up
constexpr std::uint8_t CODE_FF = 0x0C;   // clear the screen
constexpr std::uint8_t CODE_CR = 0x0D;   // to column 0
constexpr std::uint8_t CODE_SO = 0x0E;   // mosaic mode
constexpr std::uint8_t CODE_SI = 0x0F;   // text mode
constexpr std::uint8_t CODE_CON = 0x11;  // cursor on
constexpr std::uint8_t CODE_REP = 0x12;  // repeat the last character; count 0x40 + n follows
constexpr std::uint8_t CODE_COF = 0x14;  // cursor off
constexpr std::uint8_t CODE_CAN = 0x18;  // clear to the end of the row
constexpr std::uint8_t CODE_SS2 = 0x19;  // announces one G2 character
constexpr std::uint8_t CODE_ESC = 0x1B;
constexpr std::uint8_t CODE_RS = 0x1E;  // home
constexpr std::uint8_t CODE_US = 0x1F;  // direct positioning; row and column follow

}  // namespace zepc
