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

// rank 0..7: black, blue, red, magenta, green, cyan, yellow, white. In grey,
// a monochrome Minitel's levels: black 0 %, blue 40 %, red 50 %, magenta
// 60 %, green 70 %, cyan 80 %, yellow 90 %, white 100 % of white.
Rgb ColourOfRank(int rank, bool grey);

}  // namespace zepc
