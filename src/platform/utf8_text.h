// Names as UTF-8 text: decoding, upper case and cutting to a number of
// characters. A byte that does not belong to a well-formed character counts as
// one character of its own and is never changed.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zepc {

// The character that starts at pos, and in length the bytes it takes; false
// (length 1) when the bytes there are not a well-formed character (a lone
// continuation byte, a sequence cut short, an overlong form, a surrogate).
bool DecodeUtf8(std::string_view text, std::size_t pos, char32_t& c, std::size_t& length);

void AppendUtf8(std::string& out, char32_t c);

// The upper case of a letter: a to z, the accented Latin letters (Latin-1 and
// Latin Extended-A), Greek and Cyrillic; any other character unchanged. Every
// pair takes as many bytes in UTF-8, so a name keeps its length.
char32_t UpperCaseLetter(char32_t c);

// The text with every letter in upper case (é becomes É).
std::string UpperCaseUtf8(std::string_view text);

// The number of characters of the text.
std::size_t Utf8Length(std::string_view text);

// The first maxChars characters of the text, never cut inside one.
std::string_view Utf8Prefix(std::string_view text, std::size_t maxChars);

}  // namespace zepc
