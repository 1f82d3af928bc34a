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

// What a character that code page 437 lacks becomes.
constexpr char CP437_MISSING = '?';

// UTF-8 text in code page 437: every character the code page has as its byte,
// any other (and any byte that is not well-formed UTF-8) as CP437_MISSING.
std::string Utf8ToCp437(std::string_view utf8);

}  // namespace zepc
