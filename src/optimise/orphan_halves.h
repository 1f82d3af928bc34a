// Covered halves whose double-size owner the stream later wrote over (orphans)
// show a piece of a glyph that no cell holds any more, so no page can draw
// them. They can be kept only as the input made them: the page is drawn
// without them, then the characters of double size that covered them are
// sent again, each from the cursor and attributes the input sent it with,
// and the cells those wrote over are drawn again as the screen ends.
#pragma once

#include <string>
#include <string_view>

#include "optimise/replay.h"
#include "screen/screen_grid.h"

namespace zepc {

// For an input whose screen holds orphans: into rest, the original's screen
// with every orphan left empty, for the page; into codes, what follows the
// page: the characters that made the orphans (a positioning, the attributes
// and the character each), then the cells they wrote over, each stretch from
// a positioning. False when there is no orphan, or when one was made in a way
// that cannot be sent again alone (on the status row, across a row's end).
bool OrphanMakers(std::string_view input, const Replayed& original, std::string& codes,
                  ScreenGrid& rest);

}  // namespace zepc
