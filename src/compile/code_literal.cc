#include "compile/code_literal.h"

#include <cstdint>

namespace zepc {
namespace {

constexpr std::uint8_t LITERAL_QUOTE = '\'';
constexpr std::uint8_t LITERAL_NUMBER = '#';
constexpr std::uint8_t LITERAL_HEX = '$';
constexpr std::uint8_t LITERAL_BINARY = '%';

// The decoding of one literal. Positions are 1-based as in the error result;
// decoded byte k overwrites character k, which stays behind readPos because no
// element yields more bytes than it occupies.
struct LiteralParser {
  StoredString& literal;
  int readPos = 1;
  int count = 0;

  bool AtEnd() const { return readPos > literal.length; }
  std::uint8_t Current() const { return literal.chars[readPos - 1]; }
  void Append(std::uint8_t b) { literal.chars[count++] = b; }

  bool ParseNumberElement();
  bool ParseQuotedElement();
};

// The value of a digit in the base, or -1 when the character is not one.
int DigitValue(std::uint8_t c, int base) {
  int value = -1;
  if (c >= '0' && c <= '9')
    value = c - '0';
  else if (c >= 'A' && c <= 'F')
    value = c - 'A' + 10;
  else if (c >= 'a' && c <= 'f')
    value = c - 'a' + 10;
  return value < base ? value : -1;
}

bool LiteralParser::ParseNumberElement() {
  ++readPos;
  if (AtEnd()) return false;
  int base = 10;
  if (Current() == LITERAL_HEX || Current() == LITERAL_BINARY) {
    base = Current() == LITERAL_HEX ? 16 : 2;
    ++readPos;
    if (AtEnd()) return false;
  }
  if (DigitValue(Current(), base) < 0) return false;
  int value = 0;
  do {
    value = value * base + DigitValue(Current(), base);
    if (value > LITERAL_BYTE_MAX) return false;
    ++readPos;
  } while (!AtEnd() && DigitValue(Current(), base) >= 0);
  Append(static_cast<std::uint8_t>(value));
  return true;
}

bool LiteralParser::ParseQuotedElement() {
  for (;;) {
    ++readPos;
    if (AtEnd()) return false;  // no closing quote
    const std::uint8_t c = Current();
    if (c > LITERAL_BYTE_MAX) return false;
    if (c == LITERAL_QUOTE) {
      ++readPos;
      // Anything but a second quote begins the next element.
      if (AtEnd() || Current() != LITERAL_QUOTE) return true;
    }
    Append(c);
  }
}

}  // namespace

int ParseCodeLiteral(StoredString& literal) {
  LiteralParser parser{literal};
  while (!parser.AtEnd()) {
    bool ok = false;
    if (parser.Current() == LITERAL_NUMBER)
      ok = parser.ParseNumberElement();
    else if (parser.Current() == LITERAL_QUOTE)
      ok = parser.ParseQuotedElement();
    if (!ok) return parser.readPos;
  }
  literal.length = static_cast<std::uint8_t>(parser.count);
  return 0;
}

bool AppendCodeLiteral(const StoredString& literal, CodeBuffer& codes) {
  StoredString copy = literal;
  if (ParseCodeLiteral(copy) != 0) return false;
  codes.AppendBlock(copy.chars, copy.length);
  return true;
}

}  // namespace zepc
