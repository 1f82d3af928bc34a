// The colours of the eight colour ranks, as a colour Minitel shows them or as
// the grey levels of a monochrome one.
#pragma once

#include <cstdint>

namespace zepc {

struct Rgb {
  std::uint8_t r;
  std::uint8_t g;
  std::uint8_t b;

  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// rank 0..7: black, blue, red, magenta, green, cyan, yellow, white. Ranks are
// in grey-level order: a monochrome Minitel shows them as 0, 40, 50, 60, 70,
// 80, 90 and 100 % of white.
Rgb ColourOfRank(int rank, bool mono);

}  // namespace zepc
