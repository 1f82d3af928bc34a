#include "look/screen_look.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "emulator/emulator.h"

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

TEST(ScreenLook, StreamsOfOnePictureAndOfTwo) {
  const struct {
    const char* name;
    std::string a;
    std::string b;
    bool same;
  } cases[] = {
      {"the same text by other moves",
       "\x0c"
       "ab",
       "\x0c"
       "a\x1f\x41\x42"
       "b",
       true},
      {"a delimiter that starts no other zone",
       "\x0c"
       "a b",
       "\x0c"
       "a\x1bQ\x1bP b",
       true},
      {"blue blanks by CAN or by spaces", "\x0c\x0e\x1bT\x18", "\x0c\x0e\x1bT \x12\x67", true},
      {"one letter else",
       "\x0c"
       "ab",
       "\x0c"
       "ac",
       false},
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
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string where;
    EXPECT_EQ(SamePicture(*Decoded(c.a), *Decoded(c.b), 0, &where), c.same) << where;
    EXPECT_EQ(where.empty(), c.same);
  }
}

// The pixel pass, which settles characters of double size: each pair differs
// only where one way of cutting that pass short would not look: the status
// row, the last column, each of the four variants, orphan halves.
TEST(ScreenLook, PixelPassOverEveryRowColumnAndVariant) {
  const struct {
    const char* name;
    std::string a;
    std::string b;
  } cases[] = {
      {"a double-width X on the status row, red against white", "\x1f\x40\x41\x1bN\x1b\x41X\x0a",
       "\x1f\x40\x41\x1bNX\x0a"},
      {"a double-height A on row 5, flashing against steady",
       "\x0c\x1f\x45\x41\x1bH\x1bM"
       "A",
       "\x0c\x1f\x45\x41\x1bM"
       "A"},
      {"a double-height A on row 5, concealed against shown",
       "\x0c\x1f\x45\x41\x1bX \x1bM"
       "A",
       "\x0c\x1f\x45\x41 \x1bM"
       "A"},
      {"double-height A against B, both flashing: the shown phase only",
       "\x0c\x1f\x45\x41\x1bH\x1bM"
       "A",
       "\x0c\x1f\x45\x41\x1bH\x1bM"
       "B"},
      {"double-height A against B, both concealed: revealed only",
       "\x0c\x1f\x45\x41\x1bX \x1bM"
       "A",
       "\x0c\x1f\x45\x41\x1bX \x1bM"
       "B"},
      {"a double-height X in column 39, red against white", "\x0c\x1f\x45\x68\x1bM\x1b\x41X",
       "\x0c\x1f\x45\x68\x1bMX"},
      {"a double-height B written over by a normal space, against a double-height space",
       "\x0c\x1f\x45\x44\x1bM"
       "B\x08\x1bL ",
       "\x0c\x1f\x45\x44\x1bM "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(SamePicture(*Decoded(c.a), *Decoded(c.b)));
    EXPECT_FALSE(SamePicture(*Decoded(c.b), *Decoded(c.a)));
    EXPECT_TRUE(SamePicture(*Decoded(c.a), *Decoded(c.a)));
  }
}

TEST(ScreenLook, StatusRowLeftOutFromRowOne) {
  const auto a = Decoded(
      "\x1f\x40\x41"
      "x\x0a");
  const auto b = Decoded("");
  EXPECT_FALSE(SamePicture(*a, *b));
  EXPECT_TRUE(SamePicture(*a, *b, 1));
}

}  // namespace
}  // namespace zepc
