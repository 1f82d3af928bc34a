// Two final screens compared by what a Minitel shows of them: the cells
// whose pixels differ, a picture of both with those cells boxed, and a text
// report.
#pragma once

#include <memory>
#include <string>

#include "emulator/display_watch.h"
#include "render/picture_rows.h"
#include "render/render_options.h"
#include "render/rgb_image.h"
#include "screen/screen_grid.h"

namespace zepc {

struct ShownScreen {
  const ScreenGrid& grid;
  DisplayState display;
};

struct CellDiff {
  bool differs[GRID_ROWS][GRID_COLS] = {};
  int count = 0;
};

// A cell differs when its pixels differ in either phase of flashing, each
// screen drawn with its own mask state and the options' reveal and grey.
CellDiff DiffScreens(const ShownScreen& a, const ShownScreen& b, const RenderOptions& options);

// The two screens side by side (as the options draw them, flashing cells
// marked), every differing cell boxed on both, each finished as the picture
// options ask.
RgbImage DiffPicture(const ShownScreen& a, const ShownScreen& b, const CellDiff& diff,
                     const RenderOptions& options, const PictureOptions& picture);

// The same picture a band of rows at a time, for WritePng: when the sides are
// neither stretched nor gridded, a row of cells of both screens is painted
// when it is asked for, and the whole picture is never in memory. The screens
// and the diff outlive the rows.
std::unique_ptr<PictureRows> DiffPictureRows(const ShownScreen& a, const ShownScreen& b,
                                             const CellDiff& diff, const RenderOptions& options,
                                             const PictureOptions& picture);

// One line a row that differs, "row 3: columns 7-9, 12" ("column 4" for one cell; columns counted
// 1 to 40 as the terminal addresses them), then the count
// as the last line: "0 differing cells", "1 differing cell", "12 differing cells".
std::string DiffReport(const CellDiff& diff);

}  // namespace zepc
