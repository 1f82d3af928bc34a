// Page characters to the videotex bytes that make the terminal show them:
// mosaic codes to G1, code page 437 text to G0 and SS2-announced G2.
#pragma once

#include <cstdint>
#include <string_view>

#include "codebuf/code_string.h"

namespace zepc {

// The mark sent for a text character that has no videotex form, so that
// every character written still moves the terminal's cursor by one.
constexpr std::uint8_t CHAR_SUBSTITUTE = 0x5F;

// The videotex bytes of one character: one to three, the rest zero.
struct CharCode {
  static constexpr int CAPACITY = 3;

  std::uint8_t length = 0;
  std::uint8_t bytes[CAPACITY] = {};

  const std::uint8_t* begin() const { return bytes; }
  const std::uint8_t* end() const { return bytes + length; }
  friend constexpr bool operator==(const CharCode&, const CharCode&) = default;
};

inline void AppendCode(CodeString& out, const CharCode& code) {
  for (const std::uint8_t b : code)
    out.Append(b);
}

// Never empty: a character with no videotex form gives CHAR_SUBSTITUTE. A
// look-up in a table made once, for the encoder compares and sends these for
// every cell.
CharCode ConvertChar(std::uint8_t ch, bool mosaic);

// The text conversion of every byte of text, concatenated; characters without
// a videotex form give nothing here.
CodeString ConvertText(std::string_view text);

}  // namespace zepc
