#include "platform/utf8_text.h"

#include <gtest/gtest.h>

#include <string>

namespace zepc {
namespace {

TEST(Utf8Text, UpperCaseOfNames) {
  const struct {
    std::string text;
    std::string upper;
  } cases[] = {
      {"page.vdt", "PAGE.VDT"},
      {"été", "ÉTÉ"},
      {"àçèêëîïôùûüÿæœ", "ÀÇÈÊËÎÏÔÙÛÜŸÆŒ"},
      {"ßµ÷×", "ßµ÷×"},                  // no capital of one character, or not a letter
      {"łńźžčšőı", "ŁŃŹŽČŠŐı"},          // Latin Extended-A, both parities; the dotless i stays
      {"ĸŉſ", "ĸŉſ"},                    // letters without a capital of their own
      {"αβγςωάέήίόύώ", "ΑΒΓΣΩΆΈΉΊΌΎΏ"},  // Greek, the final sigma and the accented vowels
      {"привет ёж", "ПРИВЕТ ЁЖ"},
      {"ÉTÉ\\Sub/€", "ÉTÉ\\SUB/€"},                      // capitals and other characters unchanged
      {"caf\xE9.zep", "CAF\xE9.ZEP"},                    // a byte that is not UTF-8 is kept
      {"\xC3", "\xC3"},                                  // a character cut short
      {"\xC3\xA9\xA9", "\xC3\x89\xA9"},                  // a stray continuation byte
      {"\xC0\xA9\xE0\x80\xA9", "\xC0\xA9\xE0\x80\xA9"},  // overlong forms are no letters
      {"\xED\xA0\x80", "\xED\xA0\x80"},                  // nor is a surrogate
  };
  for (const auto& c : cases) {
    EXPECT_EQ(UpperCaseUtf8(c.text), c.upper) << c.text;
    EXPECT_EQ(c.upper.size(), c.text.size()) << c.text;
  }
}

// Every letter keeps the length of its UTF-8 form, so that upper case never
// moves the bytes of a name.
TEST(Utf8Text, EveryCapitalTakesAsManyBytes) {
  for (char32_t c = 0; c < 0x800; ++c) {
    std::string lower, upper;
    AppendUtf8(lower, c);
    AppendUtf8(upper, UpperCaseLetter(c));
    EXPECT_EQ(lower.size(), upper.size()) << static_cast<unsigned>(c);
  }
}

TEST(Utf8Text, DecodesWellFormedCharactersOnly) {
  const struct {
    std::string bytes;
    bool ok;
    char32_t c;
    std::size_t length;
  } cases[] = {
      {"A", true, U'A', 1},
      {"é", true, U'é', 2},
      {"€", true, U'€', 3},
      {"\xF0\x9F\x98\x80", true, 0x1F600, 4},
      {"\x80", false, 0x80, 1},
      {"\xE2\x82", false, 0xE2, 1},          // cut short
      {"\xE2(\xAC", false, 0xE2, 1},         // not a continuation
      {"\xC1\xBF", false, 0xC1, 1},          // overlong
      {"\xF4\x90\x80\x80", false, 0xF4, 1},  // above U+10FFFF
      {"\xFF", false, 0xFF, 1},
  };
  for (const auto& c : cases) {
    char32_t got = 0;
    std::size_t length = 0;
    EXPECT_EQ(DecodeUtf8(c.bytes, 0, got, length), c.ok) << c.bytes;
    EXPECT_EQ(got, c.c) << c.bytes;
    EXPECT_EQ(length, c.length) << c.bytes;
    if (c.ok) {
      std::string back;
      AppendUtf8(back, got);
      EXPECT_EQ(back, c.bytes);
    }
  }
}

TEST(Utf8Text, PrefixCountsCharactersAndNeverCutsOne) {
  EXPECT_EQ(Utf8Prefix("étéprintemps", 8), "étéprint");
  EXPECT_EQ(Utf8Prefix("abc", 8), "abc");
  EXPECT_EQ(Utf8Prefix("a€b", 2), "a€");
  EXPECT_EQ(Utf8Prefix("\xE9t\xE9xyz", 3), "\xE9t\xE9");  // stray bytes count one each
  EXPECT_EQ(Utf8Length("été\xE9"), 4u);
}

}  // namespace
}  // namespace zepc
