// A picture in memory: 8-bit red, green and blue, row after row.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "render/palette.h"

namespace zepc {

struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // 3 bytes a pixel, rows top to bottom

  RgbImage() = default;
  RgbImage(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h * 3) {}

  Rgb At(int x, int y) const {
    const std::uint8_t* p = &pixels[Offset(x, y)];
    return {p[0], p[1], p[2]};
  }
  // The first byte of row y, for writers that fill a run of pixels.
  std::uint8_t* Row(int y) { return &pixels[Offset(0, y)]; }
  const std::uint8_t* Row(int y) const { return &pixels[Offset(0, y)]; }
  void Set(int x, int y, Rgb c) {
    std::uint8_t* p = &pixels[Offset(x, y)];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
  }

 private:
  std::size_t Offset(int x, int y) const { return (static_cast<std::size_t>(y) * width + x) * 3; }
};

}  // namespace zepc
