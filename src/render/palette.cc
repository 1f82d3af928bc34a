#include "render/palette.h"

namespace zepc {
namespace {

constexpr Rgb PALETTE_COLOUR[8] = {
    {0, 0, 0},   {0, 0, 255},   {255, 0, 0},   {255, 0, 255},
    {0, 255, 0}, {0, 255, 255}, {255, 255, 0}, {255, 255, 255},
};

// The percentages of white, rounded to the nearest level.
constexpr std::uint8_t PALETTE_GREY[8] = {0, 102, 128, 153, 179, 204, 230, 255};

}  // namespace

Rgb ColourOfRank(int rank, bool grey) {
  rank &= 7;
  if (!grey) return PALETTE_COLOUR[rank];
  const std::uint8_t level = PALETTE_GREY[rank];
  return {level, level, level};
}

}  // namespace zepc
