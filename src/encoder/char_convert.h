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

// At most three bytes; never empty.
CodeString ConvertChar(std::uint8_t ch, bool mosaic);

// The text conversion of every byte of text, concatenated; characters without
// a videotex form give nothing here.
CodeString ConvertText(std::string_view text);

}  // namespace zepc
