// Streams made by zepc's encoder from a screen: the screen made into a page
// (as the import does), compiled with an option set, with the codes that
// write the status row put in front when the screen has one.
#pragma once

#include <string>

#include "optimise/replay.h"
#include "options/options.h"
#include "screen/screen_grid.h"

namespace zepc {

// The page of rows 1 to 24 of screen compiled with options; false when it
// does not compile. Without clearScreen the page is drawn over what the
// screen shows, its empty cells left alone.
bool CompileScreen(const ScreenGrid& screen, const ProgramOptions& options, std::string& stream,
                   bool clearScreen = true);

// The codes that write the cells of the original's status row that it wrote:
// for each stretch a direct positioning, then CAN (to the row's end) or
// spaces when they are all blanks, else each cell's attribute codes and
// character; then LF back to the page. False when a cell cannot be sent so
// (double size, a background, an accented letter); "" when the row is never
// written.
bool StatusRowCodes(const Replayed& original, std::string& codes);

}  // namespace zepc
