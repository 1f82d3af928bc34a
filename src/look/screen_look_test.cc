#include "look/screen_look.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "emulator/emulator.h"
#include "support/picture_pairs.h"

namespace zepc {
namespace {

std::unique_ptr<ScreenGrid> Decoded(const std::string& stream) {
  auto grid = std::make_unique<ScreenGrid>();
  ClearGrid(grid.get());
  Emulator emu = EmulatorOn(*grid, EMULATOR_RESET_OPTIONS);
  EmulateBytes(emu, stream);
  return grid;
}

// Loads the text set G'0: '!' with its top row and a half set, '"' with the
// same pattern, '#' with one pixel; then back to row 1, G'0 in use.
const std::string LOAD_G0 =
    "\x1f#   BI\x1f#!0\x7f\x7f"
    "0\x7f\x7f"
    "0\x41"
    "0\x1f\x41\x41\x1b( B";

// On top of the pairs shared with the reference judge's tests.
TEST(ScreenLook, StreamsOfOnePictureAndOfTwo) {
  const testing::PicturePair cases[] = {
      {"a delimiter that starts no other zone",
       "\x0c"
       "a b",
       "\x0c"
       "a\x1bQ\x1bP b",
       true},
      {"double height, the same", "\x0c\x1f\x45\x41\x1bMA", "\x0c\x1f\x45\x41\x1bMA\x1bL", true},
      {"double height, another letter", "\x0c\x1f\x45\x41\x1bMA", "\x0c\x1f\x45\x41\x1bMB", false},
      {"double height against two normal halves", "\x0c\x1f\x45\x41\x1bMA",
       "\x0c\x1f\x44\x41 \x1f\x45\x41"
       "A",
       false},
      {"a flashing letter against a steady one",
       "\x0c\x1bH"
       "a",
       "\x0c"
       "a",
       false},
      {"one letter else on the last row",
       "\x1f\x58\x41"
       "a",
       "\x1f\x58\x41"
       "b",
       false},
      {"one letter else in the last column",
       "\x1f\x45\x68"
       "a",
       "\x1f\x45\x68"
       "b",
       false},
      {"a concealed letter against a blank",
       "\x0c\x1bX"
       "a",
       "\x0c ", false},
      {"a downloaded glyph against the standard character of its code", LOAD_G0 + "!", "!", false},
      {"the same pixels downloaded under another code", LOAD_G0 + "!", LOAD_G0 + "\"", true},
      {"one code downloaded with other pixels", LOAD_G0 + "!",
       "\x1f#   BI\x1f#!0\x41"
       "0\x1f\x41\x41\x1b( B!",
       false},
      {"a glyph never loaded against a space", LOAD_G0 + "$", " ", true},
      {"downloads that no cell shows", LOAD_G0 + "\x1b(@ab", "ab", true},
  };
  const auto judge = [](const testing::PicturePair& c) {
    SCOPED_TRACE(c.name);
    std::string where;
    EXPECT_EQ(SamePicture(*Decoded(c.a), *Decoded(c.b), 0, &where), c.same) << where;
    EXPECT_EQ(where.empty(), c.same);
  };
  for (const testing::PicturePair& c : testing::PICTURE_PAIRS)
    judge(c);
  for (const testing::PicturePair& c : cases)
    judge(c);
}

// The pixel pass, which settles characters of double size: each pair differs
// only where one way of cutting that pass short would not look: the status
// row, the last column, each of the four variants, orphan halves.
TEST(ScreenLook, PixelPassOverEveryRowColumnAndVariant) {
  for (const testing::PicturePair& c : testing::PIXEL_PASS_PAIRS) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(SamePicture(*Decoded(c.a), *Decoded(c.b)));
    EXPECT_FALSE(SamePicture(*Decoded(c.b), *Decoded(c.a)));
    EXPECT_TRUE(SamePicture(*Decoded(c.a), *Decoded(c.a)));
  }
}

TEST(ScreenLook, StatusRowLeftOutFromRowOne) {
  // The x goes to row 0 and the LF then leaves that row, so the grids differ in row 0 alone.
  const auto a = Decoded(
      "\x1f\x40\x41"
      "x\x0a");
  const auto b = Decoded("");
  EXPECT_FALSE(SamePicture(*a, *b));
  EXPECT_TRUE(SamePicture(*a, *b, 1));
}

}  // namespace
}  // namespace zepc
