#include "platform/cp437.h"

#include <gtest/gtest.h>

#include <set>

namespace zepc {
namespace {

TEST(Cp437, ToUtf8) {
  EXPECT_EQ(Cp437ToUtf8("caf\x82 \x85 20\xF8\r\n"), "caf\u00e9 \u00e0 20\u00b0\r\n");
  EXPECT_EQ(Cp437ToUtf8("\xC9\xCD\xBB\xB3\xC8\xBC"), "\u2554\u2550\u2557\u2502\u255a\u255d");
  EXPECT_EQ(Cp437ToUtf8("\x80\x9E\x9F\xE1\xFE\xFF"), "\u00c7\u20a7\u0192\u00df\u25a0\u00a0");
  EXPECT_EQ(Cp437ToUtf8(std::string("\x00\x1A\x7F", 3)), std::string("\x00\x1A\x7F", 3));
}

// What code page 437 has is converted (both halves of its table); any other
// character, or a byte that is not UTF-8, becomes one "?".
TEST(Cp437, FromUtf8) {
  EXPECT_EQ(Utf8ToCp437("\u00c9T\u00c9.VDT"), "\x90T\x90.VDT");
  EXPECT_EQ(Utf8ToCp437("\u00c7\u00a0\u2554\u03a3\r\n"), "\x80\xFF\xC9\xE4\r\n");
  EXPECT_EQ(Utf8ToCp437("\u00c8\u0152\u20ac-\xE9-\xC3"),
            "??"
            "?-?-?");
  for (int b = 0x80; b <= 0xFF; ++b) {
    const std::string byte(1, static_cast<char>(b));
    EXPECT_EQ(Utf8ToCp437(Cp437ToUtf8(byte)), byte) << b;
  }
}

// A row slipped by one in the table would repeat or leave out a character.
TEST(Cp437, UpperHalfHoldsDistinctPrintableCharacters) {
  std::set<char32_t> seen;
  for (int b = 0x80; b <= 0xFF; ++b) {
    const char32_t c = Cp437ToUnicode(static_cast<std::uint8_t>(b));
    EXPECT_GE(c, 0xA0u) << b;
    EXPECT_LT(c, 0x10000u) << b;
    seen.insert(c);
  }
  EXPECT_EQ(seen.size(), 128u);
  EXPECT_EQ(Cp437ToUnicode(0x41), U'A');
}

}  // namespace
}  // namespace zepc
