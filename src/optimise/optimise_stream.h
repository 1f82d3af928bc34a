// The optimiser: the shortest stream it can find that leaves the same
// picture (and, unless told otherwise, the same terminal state) as a given
// stream played from a cleared screen. Every candidate is replayed and judged
// before it may win, so the result is at worst the input itself.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zepc {

struct OptimiseOptions {
  bool pictureOnly = false;  // only the picture counts, not the state left for what follows
  bool csi = false;          // candidates may use CSI sequences
  int threads = 1;           // candidates judged in parallel
  bool prune = true;         // try deleting codes from the winner
  bool search = true;        // use the searching encoder when it is built in
  // The bytes that draw the screen the stream is drawn over (--over), played
  // from a cleared screen; without them the output must draw the input's
  // picture over any screen.
  std::optional<std::string> over;
};

// The smallest stream a technique reached, judged the same (meaningful only
// when one was: accepted > 0).
struct TechniqueBytes {
  std::string name;
  std::uint64_t bytes = 0;
  int candidates = 0;  // tried
  int accepted = 0;    // judged the same
};

struct OptimiseResult {
  std::string stream;                      // the winner
  std::string winner;                      // the technique that made it
  std::vector<TechniqueBytes> techniques;  // in the order they were tried
  std::vector<std::string> warnings;       // one English sentence each
  // The reference judge's certification of the winner: candidates it was
  // asked about, those it refused (each a fault of the optimiser's own judge,
  // also in warnings) and the time it took.
  int certified = 0;
  int refused = 0;
  double certifySeconds = 0;
};

// Optimises input (the bytes of the files in the order they are played).
// Before the winner is taken, the reference judge replays it and compares it
// with the input over every start screen; a candidate it refuses gives way to
// the next best, in the end to the input itself.
void OptimiseStream(std::string_view input, const OptimiseOptions& options, OptimiseResult& result);

}  // namespace zepc
