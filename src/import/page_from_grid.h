// The page that shows a decoded screen: rows 1 to 24 of the grid as the
// page's cells, under a header that clears the screen first.
#pragma once

#include "pagefile/page_image.h"
#include "screen/screen_grid.h"

namespace zepc {

// A fresh page image holding grid rows 1 to 24. A position never written
// since the screen was cleared stays an empty page cell; every other cell
// keeps its character (text in code page 437, mosaic codes, CHAR_COVERED for
// covered halves) and its attributes, but the delimiter bit, which the
// encoder decides for itself. A cell drawn with a downloaded set keeps its
// standard form (StandardFormOfDownloaded): CarryDownloads draws it again.
void PageFromGrid(const ScreenGrid& grid, PageImage& page);

// The cells of the status row (row 0) written since it was cleared, and
// those of them that are not spaces.
struct StatusRowCount {
  int written = 0;
  int visible = 0;
};
StatusRowCount CountStatusRow(const ScreenGrid& grid);

}  // namespace zepc
