// A stream that downloads characters, taken apart for the optimiser: the
// stream without its downloads and designations (which draws the screen with
// the standard sets), to be optimised like any other; and the whole made
// again from the glyphs' loading, that body and the cells drawn again with
// the downloaded sets.
#pragma once

#include <string>
#include <string_view>

#include "screen/screen_grid.h"

namespace zepc {

// The stream less every download (US 0x23 to the end of its patterns; a US
// with a row that ends one stays) and every designation of G0 or G1 (ESC (
// and ESC ) sequences). Every other byte is kept, in order; with blanks, a
// character drawn with a downloaded set becomes a space, which the cell
// drawn again covers.
std::string WithoutDownloads(std::string_view stream, bool blanks = false);

// The glyphs with every pattern that no cell of the screen shows cleared.
GlyphMemory GlyphsShown(const ScreenGrid& screen);

}  // namespace zepc
