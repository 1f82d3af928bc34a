// Code page 437, the character set of the program's console text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zepc {

// The Unicode character of a code page 437 byte; bytes below 0x80 are ASCII.
char32_t Cp437ToUnicode(std::uint8_t b);

// The text in UTF-8: bytes below 0x80 unchanged (CR LF kept), the others as
// their code page 437 characters.
std::string Cp437ToUtf8(std::string_view cp437);

}  // namespace zepc
