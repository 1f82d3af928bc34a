#include "render/picture_layout.h"

#include <gtest/gtest.h>

#include "render/cell_marks.h"

namespace zepc {
namespace {

RgbImage Blank(int scale) {
  return RgbImage(320 * scale, 250 * scale);
}

TEST(PictureLayout, FourThirdsWiderWithTheSameRows) {
  RgbImage screen = Blank(2);
  screen.Set(639, 10, {255, 0, 0});
  const RgbImage wide = StretchTo43(screen);
  EXPECT_EQ(wide.width, 667);
  EXPECT_EQ(wide.height, 500);
  EXPECT_EQ(wide.At(666, 10), (Rgb{255, 0, 0}));
  EXPECT_EQ(wide.At(664, 10), (Rgb{0, 0, 0}));
}

TEST(PictureLayout, GridAddsNumberedMarginsAndDottedLines) {
  const RgbImage grid = AddGrid(Blank(2), 2);
  const int left = GridMarginLeft(2);
  const int top = GridMarginTop(2);
  EXPECT_EQ(left, 15);
  EXPECT_EQ(top, 11);
  ASSERT_EQ(grid.width, 640 + left);
  ASSERT_EQ(grid.height, 500 + top);
  // Columns counted as the terminal counts them: the "5" over column 5 (the
  // fifth cell, x 64 of the screen) has its top bar on row 1; nothing is
  // drawn over the sixth cell.
  EXPECT_EQ(grid.At(left + 64 + 1, 1), (Rgb{224, 224, 224}));
  EXPECT_EQ(grid.At(left + 80 + 1, 1), (Rgb{48, 48, 48}));
  // Column 5's line on its left edge: every other pixel inverted; row 10's
  // line likewise.
  EXPECT_EQ(grid.At(left + 64, top), (Rgb{255, 255, 255}));
  EXPECT_EQ(grid.At(left + 64, top + 1), (Rgb{0, 0, 0}));
  EXPECT_EQ(grid.At(left + 80, top), (Rgb{0, 0, 0}));
  EXPECT_EQ(grid.At(left + 2, top + 200), (Rgb{255, 255, 255}));
  EXPECT_EQ(grid.At(left + 1, top + 199), (Rgb{0, 0, 0}));
}

TEST(PictureLayout, IndicatorAtTheEndOfTheStatusRow) {
  PictureOptions options;
  options.indicator = 'C';
  const RgbImage picture = FinishPicture(Blank(1), options, 1);
  // The 'C' of the font: its top bar on row 1 from column 2.
  EXPECT_EQ(picture.At(312 + 2, 1), (Rgb{255, 255, 255}));
  EXPECT_EQ(picture.At(312, 0), (Rgb{0, 0, 0}));
}

}  // namespace
}  // namespace zepc
