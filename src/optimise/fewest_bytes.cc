/*
 * Replays the empty stream, then each of the 256 one-byte streams, and stops at the first that
 * matches.
 */
#include "optimise/fewest_bytes.h"

#include <string>

namespace zepc {

std::size_t FewestBytesPossible(const Replayed& original, bool pictureOnly) {
  if (SameOutcome(original, Replay(""), pictureOnly)) return 0;
  for (int b = 0; b < 256; ++b)
    if (SameOutcome(original, Replay(std::string(1, static_cast<char>(b))), pictureOnly)) return 1;
  return FEWEST_BYTES_TRIED;
}

}  // namespace zepc
