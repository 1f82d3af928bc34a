// PNG and JPEG files made in memory, for the picture tests, the fuzz seeds
// and the example picture.
#pragma once

#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

namespace zepc::testing {

// A PNG file: rows of raw samples in the given colour type and depth (16-bit
// samples high byte first), with an optional palette, interlaced if asked.
std::string EncodePng(int width, int height, int colourType, int depth,
                      const std::vector<std::uint8_t>& samples,
                      const std::vector<png_color>& palette = {}, bool interlaced = false);

// A JPEG file of 8-bit samples, 1 (grey), 3 (RGB) or 4 (CMYK, stored as
// given) a pixel, progressive if asked.
std::string EncodeJpeg(int width, int height, int components,
                       const std::vector<std::uint8_t>& samples, int quality = 95,
                       bool progressive = false);

}  // namespace zepc::testing
