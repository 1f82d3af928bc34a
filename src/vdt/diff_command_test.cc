// vdt diff, run as a user runs it.
#include <gtest/gtest.h>

#include "render/cell_marks.h"
#include "render/png_file.h"
#include "support/test_paths.h"
#include "support/vdt_run.h"

namespace zepc {
namespace {

// Runs every command line in one directory with the same three files, then checks that the input
// named as output in one of them kept its bytes.
TEST(DiffCommand, SameAndDifferentScreensAndTrouble) {
  testing::TempDir dir;
  // The literal is split because \x takes every hex digit that follows: "\x0cabc" would be read as
  // a single escape.
  dir.WriteFile("a.vdt",
                "\x0c"
                "abc");
  // Other bytes for the same screen: a cursor move to column 3, where the c would have gone
  // anyway.
  dir.WriteFile("same.vdt",
                "\x0c"
                "ab\x1b[0;3Hc");
  // 0x1f moves the cursor to the row and column given by the next two bytes less 0x40: 0x45 is row
  // 5 and 0x41 column 1, where the Z makes the second difference.
  dir.WriteFile("b.vdt",
                "\x0c"
                "aXc\x1f\x45\x41Z");
  const struct {
    std::string args;
    int status;
    std::string out;
  } cases[] = {
      {"diff a.vdt same.vdt", 0, "0 differing cells\n"},
      {"diff a.vdt b.vdt", 1, "row 1: column 2\nrow 5: column 1\n2 differing cells\n"},
      {"diff a.vdt none.vdt", 2, ""},
      {"diff a.vdt", 2, ""},
      {"diff -o b.vdt a.vdt b.vdt", 2, ""},  // the picture would replace an input
      {"diff - same.vdt < a.vdt", 0, "0 differing cells\n"},
      {"diff - - < a.vdt", 2, ""},  // standard input is read once only
  };
  for (const auto& c : cases) {
    const testing::VdtRun run = testing::RunVdt(dir, c.args);
    EXPECT_EQ(run.status, c.status) << c.args;
    EXPECT_EQ(run.out, c.out) << c.args;
  }
  EXPECT_EQ(testing::ReadText(dir.Path() + "/b.vdt"),
            "\x0c"
            "aXc\x1f\x45\x41Z");
  EXPECT_EQ(testing::RunVdt(dir, "diff - - < a.vdt").err,
            "vdt: standard input can be read only once: give '-' for one of A and B\n"
            "Try 'vdt diff --help'.\n");
}

TEST(DiffCommand, PictureOfBothScreensWithTheCellsBoxed) {
  testing::TempDir dir;
  dir.WriteFile("a.vdt",
                "\x0c"
                "abc");
  dir.WriteFile("b.vdt",
                "\x0c"
                "aXc");
  // Status 1 and not 0: writing the picture does not change the answer.
  ASSERT_EQ(testing::RunVdt(dir, "diff -o d.png a.vdt b.vdt").status, 1);
  RgbImage image;
  std::string error;
  ASSERT_TRUE(ReadPng(dir.Path() + "/d.png", image, error)) << error;
  // Two screens 640 pixels wide with a gap of 16 between them, so B starts at x = 656.
  ASSERT_EQ(image.width, 640 + 16 + 640);
  ASSERT_EQ(image.height, 500);
  // A cell is 640 / 40 = 16 pixels wide and 500 / 25 = 20 high. The X is in column 2 of row 1,
  // below row 0, so the box's top left corner is at (16, 20).
  EXPECT_EQ(image.At(16, 20), MARK_BOX_COLOUR);
  EXPECT_EQ(image.At(656 + 16, 20), MARK_BOX_COLOUR);
}

}  // namespace
}  // namespace zepc
