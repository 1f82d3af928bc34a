// How vdt import tells whether a recompiled page draws the imported screen:
// by the pixels a Minitel shows, masked and revealed.
#pragma once

#include "import/import_settings.h"

namespace zepc {

// The cells whose pixels differ in either phase of flashing, each screen
// drawn with its own mask state, or with every concealed cell revealed.
CellSet CellsShownDifferently(const ShownGrid& a, const ShownGrid& b);

}  // namespace zepc
