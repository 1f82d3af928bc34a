// A stream put together from pieces of several candidate bodies: the screen is
// cut into bands of rows, each band drawn by whichever candidate draws it in
// the fewest bytes, with the codes that carry the terminal from one
// candidate's state to the next's where two pieces meet. Encoders win on
// different rows of one page, and the input itself can lend the rows that no
// encoder reproduces.
#pragma once

#include <string>
#include <vector>

#include "optimise/replay.h"

namespace zepc {

// The shortest body found by joining pieces of bodies, each piece drawing
// rows that its own body leaves as the original has them; false when no join
// beats the shortest body that draws every row right. The result is still to
// be judged by the caller.
bool SpliceRows(const std::vector<std::string>& bodies, const Replayed& original, std::string& out);

}  // namespace zepc
