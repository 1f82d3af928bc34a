// Cells of an imported page that zepc's encoder would draw other than the
// screen showed them, rewritten as cells that look the same and that it draws
// right.
#pragma once

#include "pagefile/page_image.h"
#include "screen/screen_grid.h"

namespace zepc {

// Makes mended a copy of page (imported from grid) in which:
// - a text space right of a separated mosaic, not underlined itself, becomes
//   a mosaic space of its colours: the terminal carries the separated bit
//   into the text as underline, which the encoder does not foresee, while a
//   plain mosaic space ends it;
// - a covered half whose character is gone (written over, so that nothing on
//   its left or below covers it) becomes a space in its attributes, as the
//   viewer draws it: the encoder never sends a covered half, which would
//   leave the position empty. (A terminal may still show there a piece of
//   the glyph that was written over, which no page cell can hold.)
// False, with mended an unchanged copy, when no cell needs either.
bool MendPage(const ScreenGrid& grid, const PageImage& page, PageImage& mended);

}  // namespace zepc
