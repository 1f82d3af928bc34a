// PNG and JPEG files decoded into an RgbImage, through libpng and libjpeg-turbo.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "render/rgb_image.h"

namespace zepc {

// The largest picture decoded; a bigger one is refused before its pixels are
// read, so that a header claiming a huge size cannot exhaust the memory.
struct DecodeLimits {
  std::uint64_t maxPixels = 64ull * 1024 * 1024;
};

// Decodes the bytes of a PNG or JPEG file, told apart by their signature.
// Every kind of PNG (palette, grey, 16 bits, alpha: dropped, interlaced) and
// of JPEG (grey, colour, CMYK, progressive) gives 8-bit RGB. False with a
// message in error for anything else, a damaged file or one cut short
// ("PNG picture damaged: IDAT: CRC error", "JPEG picture cut short").
bool DecodePicture(std::string_view bytes, RgbImage& picture, std::string& error,
                   const DecodeLimits& limits = {});

// The two formats alone, for DecodePicture.
bool DecodePng(std::string_view bytes, RgbImage& picture, std::string& error,
               const DecodeLimits& limits);
bool DecodeJpeg(std::string_view bytes, RgbImage& picture, std::string& error,
                const DecodeLimits& limits);

}  // namespace zepc
