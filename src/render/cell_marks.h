// Marks drawn over the cells of a screen picture: the cursor, a box around a
// cell, the connection indicator. The picture is at the given scale, with no
// margin.
#pragma once

#include "render/palette.h"
#include "render/rgb_image.h"

namespace zepc {

// The colour of the boxes that mark differing cells: an orange that none of
// the eight colour ranks has, in dashes with black so that it shows on any
// background.
constexpr Rgb MARK_BOX_COLOUR{255, 128, 0};

// The cursor: every pixel of the cell in its inverse colour.
void DrawCursor(RgbImage& image, int col, int row, int scale);

// A box along the inner edge of the cell, one screen pixel wide, in dashes
// of MARK_BOX_COLOUR and black.
void DrawCellBox(RgbImage& image, int col, int row, int scale);

// The connection indicator a Minitel shows at the end of its status row
// (column 39 of row 0): the letter, white on black. The screen's left edge
// is at cell column leftCol of the picture.
void DrawIndicator(RgbImage& image, char letter, int scale, int leftCol = 0);

}  // namespace zepc
