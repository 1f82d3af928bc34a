// Whether two screens are the same picture: the same pixels as the viewer's
// rasteriser draws them, in both phases of flashing and with concealed cells
// hidden and revealed.
#pragma once

#include <string>

#include "screen/screen_grid.h"

namespace zepc {

// True when rows firstRow to 24 of a and b look the same. Cells that are
// equal (but for bits that mean nothing on screen) or single cells of equal
// pixels are settled cell by cell; when a character of double size or a
// covered half differs, both screens are rasterised in the four variants and
// compared pixel by pixel. A covered half whose character was written over
// (an orphan) shows on a terminal a piece of a glyph the grid no longer holds:
// it counts as the same only facing the same orphan. When where is given and
// the screens differ, it receives the first differing cell as "row R col C".
bool SamePicture(const ScreenGrid& a, const ScreenGrid& b, int firstRow = 0,
                 std::string* where = nullptr);

// True when the covered half at (col, row) is still drawn by the character
// that covers it, as the rasteriser decides it.
bool IsOwnedCoveredHalf(const ScreenGrid& grid, int col, int row);

}  // namespace zepc
