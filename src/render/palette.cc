#include "render/palette.h"

namespace zepc {
namespace {

constexpr Rgb PALETTE_COLOUR[8] = {
    {0, 0, 0},   {0, 0, 255},   {255, 0, 0},   {255, 0, 255},
    {0, 255, 0}, {0, 255, 255}, {255, 255, 0}, {255, 255, 255},
};

}  // namespace

Rgb ColourOfRank(int rank, bool mono) {
  rank &= 7;
  if (!mono) return PALETTE_COLOUR[rank];
  const auto grey = static_cast<std::uint8_t>((255 * rank + 3) / 7);
  return {grey, grey, grey};
}

}  // namespace zepc
