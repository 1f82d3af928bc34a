// The streams of the searching encoder (a beam search over exact terminal
// states), when it is built in; none otherwise.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "optimise/optimise_stream.h"
#include "optimise/replay.h"

namespace zepc {

// Appends the searching encoder's streams for the original's screen and end
// state to bodies (input is the stream the original was played from, for its
// orphan halves); each is still judged by the caller.
void SearchedStreams(const Replayed& original, std::string_view input,
                     const OptimiseOptions& options, std::vector<std::string>& bodies);

// Appends the searching encoder's stream for a terminal that shows the
// screen over leaves (played from a cleared screen) and is then to leave
// whole (over and the original played one after the other): it may keep
// every cell that already looks right. The stream is played after over; it
// is still judged by the caller.
void SearchedOverStreams(const Replayed& whole, const std::string& over,
                         const OptimiseOptions& options, std::vector<std::string>& bodies);

}  // namespace zepc
