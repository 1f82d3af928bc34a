// The optimiser: the shortest stream it can find that leaves the same
// picture (and, unless told otherwise, the same terminal state) as a given
// stream played from a cleared screen. Every candidate is replayed and judged
// before it may win, so the result is at worst the input itself.
#pragma once

#include <cstdint>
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
};

// The smallest stream a technique reached, judged the same; 0 when none of
// its candidates was.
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
};

// Optimises input (the bytes of the files in the order they are played).
void OptimiseStream(std::string_view input, const OptimiseOptions& options, OptimiseResult& result);

}  // namespace zepc
