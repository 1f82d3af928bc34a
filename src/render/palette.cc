#include "render/palette.h"

namespace zepc {
namespace {

constexpr Rgb PALETTE_COLOUR[8] = {
    {0, 0, 0},   {0, 0, 255},   {255, 0, 0},   {255, 0, 255},
    {0, 255, 0}, {0, 255, 255}, {255, 255, 0}, {255, 255, 255},
};

// What a monochrome Minitel shows for each rank: 0, 40, 50, 60, 70, 80, 90
// and 100 % of white.
constexpr int GREY_PERCENT[8] = {0, 40, 50, 60, 70, 80, 90, 100};

}  // namespace

Rgb ColourOfRank(int rank, bool mono) {
  rank &= 7;
  if (!mono) return PALETTE_COLOUR[rank];
  const auto grey = static_cast<std::uint8_t>((255 * GREY_PERCENT[rank] + 50) / 100);
  return {grey, grey, grey};
}

}  // namespace zepc
