// A decoded picture: 8-bit red, green and blue, row after row.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zepc {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;  // 3 bytes a pixel, rows top to bottom

  const std::uint8_t* Pixel(int x, int y) const {
    return &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
  }
};

}  // namespace zepc
