// The streams of the searching encoder (a beam search over exact terminal
// states), when it is built in; none otherwise.
#pragma once

#include <string>
#include <vector>

#include "optimise/optimise_stream.h"
#include "optimise/replay.h"

namespace zepc {

// Appends the searching encoder's streams for the original's screen and end
// state to bodies; each is still judged by the caller.
void SearchedStreams(const Replayed& original, const OptimiseOptions& options,
                     std::vector<std::string>& bodies);

}  // namespace zepc
