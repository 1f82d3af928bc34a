// Two decoded screens compared cell by cell, on what a terminal shows.
#pragma once

#include <string>

#include "screen/screen_grid.h"

namespace zepc {

// Attribute bits left out of the comparison: 0x4000 means nothing, and the
// delimiter bit tells how a space came to start its zone, not what the
// screen shows.
constexpr Attr COMPARE_IGNORED_BITS = 0xC000;

// The first cell (rows from firstRow, then columns) where the screens differ,
// as "row 3 col 7: 41/0207 against 20/2207" (character and attributes of a,
// then of b); empty when they show the same.
std::string FirstScreenDifference(const ScreenGrid& a, const ScreenGrid& b, int firstRow = 0);

}  // namespace zepc
