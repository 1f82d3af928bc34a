#include "render/font.h"

#include <gtest/gtest.h>

namespace zepc {
namespace {

TEST(Font, EveryGlyphIsItsOwnAndOnlyTheSpaceIsBlank) {
  const GlyphRows blank{};
  for (int a = 0; a < 256; ++a) {
    if (!HasTextGlyph(a)) continue;
    EXPECT_EQ(TextGlyph(a) == blank, a == ' ') << a;
    for (int b = a + 1; b < 256; ++b) {
      if (HasTextGlyph(b)) {
        EXPECT_NE(TextGlyph(a), TextGlyph(b)) << a << " and " << b;
      }
    }
  }
}

TEST(Font, MissingCodesShowOneMark) {
  EXPECT_FALSE(HasTextGlyph(0x07));
  EXPECT_FALSE(HasTextGlyph(0xE0));
  EXPECT_EQ(TextGlyph(0x07), TextGlyph(0xE0));
  EXPECT_NE(TextGlyph(0x07), TextGlyph(' '));
  for (int ch = 0x20; ch <= 0x7F; ++ch)
    EXPECT_TRUE(HasTextGlyph(ch)) << ch;
}

}  // namespace
}  // namespace zepc
