// The layout of a finished picture: the 4:3 stretch of the real screen, the
// grid of row and column numbers, two screens side by side.
#pragma once

#include "render/render_options.h"
#include "render/rgb_image.h"

namespace zepc {

// The picture widened to four thirds of its height, each pixel column
// repeated as a nearest neighbour would (a Minitel's pixels are wider than
// high).
RgbImage StretchTo43(const RgbImage& screen);

// A margin on the top and the left holding the column numbers 0, 5, .. 35
// and the row numbers 0, 5, .. 20, and a dotted line (each dot the inverse
// of the pixel under it) along the left edge of every fifth column and the
// top edge of every fifth row. The screen may have been stretched: the cells
// are screen.width / 40 pixels wide.
RgbImage AddGrid(const RgbImage& screen, int scale);

// The grid margin's size for a scale: the numbers are drawn at half the
// scale, at least 1.
int GridMarginLeft(int scale);
int GridMarginTop(int scale);

// The screen with the indicator, then stretched, then with its grid, as the
// options ask.
RgbImage FinishPicture(RgbImage screen, const PictureOptions& options, int scale);

// a and b side by side, with a gap of one cell's width in mid grey, and a
// band of the same grey where the heights differ.
RgbImage SideBySide(const RgbImage& a, const RgbImage& b, int scale);

// The picture SideBySide makes of two screens of the same height, with only
// its gap painted: the screens are to be painted into it, the second from
// cell column SideBySideRightCol() on.
RgbImage SideBySideGap(int screenWidth, int height, int scale);
int SideBySideRightCol();

}  // namespace zepc
