/*
 * Checks the decoding of files into a grid: that a second file carries on from the first, that
 * page files are compiled before they are drawn, and that the first failing file ends the run with
 * its message. The tests write their inputs to a temporary directory, decode them, then look at
 * the cells or at the error text.
 */
#include "vdt/screen_source.h"

#include <gtest/gtest.h>

#include "support/page_builder.h"
#include "support/test_paths.h"

namespace zepc {
namespace {

std::string RowText(const ScreenGrid& grid, int row, int col, int n) {
  std::string text;
  for (int c = col; c < col + n; ++c)
    text.push_back(static_cast<char>(grid.At(c, row).ch));
  return text;
}

TEST(ScreenSource, FilesDecodeInOrderOnOneScreen) {
  testing::TempDir dir;
  // The second file goes on where the first left the cursor and its colour.
  const std::string first = dir.WriteFile("first.vdt",
                                          "\x0c"
                                          "HELLO\x1b"
                                          "A");
  // HELLO fills columns 0 to 4, so the space lands at 5 and the W at 6, the cell whose colour is
  // checked.
  const std::string second = dir.WriteFile("second.VDT", " WORLD");
  ScreenGrid grid;
  std::string error;
  ASSERT_TRUE(DecodeFiles({first, second}, grid, error)) << error;
  EXPECT_EQ(RowText(grid, 1, 0, 11), "HELLO WORLD");
  EXPECT_EQ(FgRank(Attr{grid.At(4, 1).attr}), 7);
  EXPECT_EQ(FgRank(Attr{grid.At(6, 1).attr}), 2);
}

TEST(ScreenSource, PageFilesAreCompiledFirst) {
  testing::TempDir dir;
  PageImage page = testing::DefaultPage();
  // Page row 2 is grid row 3, below the status row; the double height covers the row above it,
  // grid row 2.
  testing::PutText(page, 3, 2, "PAGE", static_cast<Attr>(ATTR_DEFAULT | ATTR_DOUBLE_HEIGHT));
  const std::string bytes = testing::PageFileOf(page);
  // Told by the extension in any case, or by the signature.
  const std::string named = dir.WriteFile("home.Zep", bytes);
  const std::string signed_ = dir.WriteFile("home.bin", bytes);
  const std::string before = dir.WriteFile("before.vdt", "\x0cOLD TEXT");
  for (const std::string& path : {named, signed_}) {
    ScreenGrid grid;
    std::string error;
    ASSERT_TRUE(DecodeFiles({before, path}, grid, error)) << error;
    // The page clears the screen first, as its header asks.
    EXPECT_EQ(RowText(grid, 1, 0, 8), std::string(8, CHAR_EMPTY)) << path;
    EXPECT_EQ(RowText(grid, 3, 3, 4), "PAGE") << path;
    EXPECT_EQ(grid.At(3, 2).ch, CHAR_COVERED) << path;
  }
}

TEST(ScreenSource, StopsAtTheFirstFileThatFails) {
  testing::TempDir dir;
  const std::string good = dir.WriteFile("good.vdt", "A");
  // The .zep name alone makes it a page file, so the lack of a signature is an error and not plain
  // text.
  const std::string junk = dir.WriteFile("junk.zep", "no page here");
  ScreenGrid grid;
  std::string error;
  // none.vdt comes before junk, so its message is the one kept.
  EXPECT_FALSE(DecodeFiles({good, dir.Path() + "/none.vdt", junk}, grid, error));
  EXPECT_EQ(error, "cannot read " + dir.Path() + "/none.vdt: No such file or directory");
  EXPECT_FALSE(DecodeFiles({good, junk}, grid, error));
  EXPECT_EQ(error, "cannot load " + junk + ": not a page file (no page file signature)");
}

}  // namespace
}  // namespace zepc
