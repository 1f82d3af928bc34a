/*
 * Feeds literal texts to the decoder and compares the outcome with tables of expected bytes or
 * error positions. A text is first packed into a stored string, decoded in place, then read back
 * as a std::string. The last test goes through the appending function instead, which decodes a
 * copy.
 */
#include "compile/code_literal.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace zepc {
namespace {

StoredString Stored(std::string_view text) {
  // The length is one byte, so a text here must not exceed 255 characters; 256 would be stored as
  // length 0.
  StoredString s{};
  s.length = static_cast<std::uint8_t>(text.size());
  for (std::size_t i = 0; i < text.size(); ++i)
    s.chars[i] = static_cast<std::uint8_t>(text[i]);
  return s;
}

// Built from pointer and length, so a decoded zero byte counts: "#0" reads back as one byte, not
// as an empty string.
std::string Chars(const StoredString& s) {
  return std::string(reinterpret_cast<const char*>(s.chars), s.length);
}

struct LiteralCase {
  std::string_view text;
  int result;              // 0 or the error position
  std::string_view bytes;  // decoded bytes when result is 0
};

// Positions count from 1. In "#00000128" the value runs 0, 1, 12, then 128 at character 9, so
// decoding stops there. In "'ab''" the two last quotes make a pair, and the missing closing quote
// is noticed at 6, one past the end.
TEST(CodeLiteral, DecodesOrLocatesTheFault) {
  const LiteralCase cases[] = {
      {"", 0, ""},
      {"'AB c'", 0, "AB c"},
      {"#27'['", 0, "\x1b["},
      {"#$1B'['", 0, "\x1b["},
      {"#$1b'['", 0, "\x1b["},
      {"#%11011'['", 0, "\x1b["},
      {"#0065", 0, "A"},
      {"#0", 0, std::string_view("\0", 1)},
      {"#127", 0, "\x7f"},
      {"#$7F", 0, "\x7f"},
      {"#$7f", 0, "\x7f"},
      {"#%1111111", 0, "\x7f"},
      {"#1#2#3", 0, "\x01\x02\x03"},
      {"#27#$5B'2J'", 0, "\x1b[2J"},
      {"''", 0, ""},
      {"''''", 0, "'"},
      {"'ab''cd'", 0, "ab'cd"},
      {"'a''''b'", 0, "a''b"},
      {"'a''b'''", 0, "a'b'"},
      {"'\x01\x1f'", 0, "\x01\x1f"},
      {"'\x7f'", 0, "\x7f"},
      {"'x'#65", 0, "xA"},
      // A character that begins no element.
      {"'A' 'B'", 4, ""},
      {"A", 1, ""},
      {" ", 1, ""},
      {"#65,", 4, ""},
      // A number sign or a base with nothing after it.
      {"#", 2, ""},
      {"#$", 3, ""},
      {"#%", 3, ""},
      {"'a'#", 5, ""},
      // Not a digit of the base.
      {"#x", 2, ""},
      {"#A", 2, ""},
      {"#$G", 3, ""},
      {"#$'a'", 3, ""},
      {"#%2", 3, ""},
      // A digit after which the value exceeds 127.
      {"#128", 4, ""},
      {"#300", 4, ""},
      {"#$80", 4, ""},
      {"#%10000000", 10, ""},
      {"#00000128", 9, ""},
      // No closing quote.
      {"'abc", 5, ""},
      {"'", 2, ""},
      {"'ab''", 6, ""},
      // A character above 127 inside a quoted part.
      {"'a\x80'", 3, ""},
      {"'\xff", 2, ""},
  };
  for (const LiteralCase& c : cases) {
    SCOPED_TRACE(std::string(c.text));
    StoredString s = Stored(c.text);
    EXPECT_EQ(ParseCodeLiteral(s), c.result);
    if (c.result == 0) {
      EXPECT_EQ(Chars(s), c.bytes);
    } else {
      EXPECT_EQ(s.length, c.text.size()) << "the length stays on a fault";
    }
  }
}

// At 255 characters the position can still reach 256, more than the length byte could hold. After
// #39 the 252 quotes are an opening one, 125 pairs and a closing one, giving 126 quotes in all.
TEST(CodeLiteral, FullLengthLiterals) {
  std::string ones;
  for (int i = 0; i < 126; ++i)
    ones += "#1";
  struct {
    std::string text;
    int result;
    std::string bytes;
  } const cases[] = {
      {"'" + std::string(253, 'x') + "'", 0, std::string(253, 'x')},
      {"#39" + std::string(252, '\''), 0, std::string(126, '\'')},
      {ones + "#$7", 0, std::string(126, '\x01') + "\x07"},
      {std::string(255, '\''), 256, ""},  // the last quote opens a pair
      {ones + "#$G", 255, ""},
      {ones + "#1#", 256, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    StoredString s = Stored(c.text);
    // Stops the test if a text is not exactly full length, since the cases would then no longer
    // reach the limit.
    ASSERT_EQ(s.length, 255);
    EXPECT_EQ(ParseCodeLiteral(s), c.result);
    if (c.result == 0) {
      EXPECT_EQ(Chars(s), c.bytes);
    }
  }
}

TEST(CodeLiteral, AppendsOnlyAWellFormedLiteralAndLeavesTheOriginal) {
  CodeBuffer codes;
  const StoredString good = Stored("#27'[2J'");
  EXPECT_TRUE(AppendCodeLiteral(good, codes));
  EXPECT_EQ(Chars(good), "#27'[2J'");
  // The A is decoded before the fault at position 4 but stays in the discarded copy.
  EXPECT_FALSE(AppendCodeLiteral(Stored("'A' 'B'"), codes));
  // An empty literal is well formed: it succeeds and adds no bytes.
  EXPECT_TRUE(AppendCodeLiteral(Stored(""), codes));
  EXPECT_EQ(CodeBytes(codes), "\x1b[2J");
}

}  // namespace
}  // namespace zepc
