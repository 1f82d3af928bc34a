// The import of videotex files as a page: the files decoded in order from a
// cleared screen, as a terminal receives them one after the other, and the
// screen they leave made into a page.
#pragma once

#include <string>
#include <vector>

#include "emulator/display_watch.h"
#include "pagefile/page_image.h"
#include "screen/screen_grid.h"

namespace zepc {

// Decodes the streams with zepc's default emulator options into grid (cleared
// first) and makes page from it. What the page cannot hold is told in
// warnings, one English sentence each: what the status row shows, a stream
// that used roll mode or insertions (the page keeps only the final screen).
// A screen left unmasked with concealed cells on it gets the unmasking order
// as the page's closing code literal, so that those cells show as they did.
// display, when given, receives the mask and cursor state the streams leave.
void ImportVideotex(const std::vector<std::string>& streams, ScreenGrid& grid, PageImage& page,
                    std::vector<std::string>& warnings, DisplayState* display = nullptr);

// The closing code literal that unmasks the screen: ESC # SP _.
inline constexpr char UNMASK_LITERAL[] = "#27'# _'";

}  // namespace zepc
