// Pictures as PNG files (8-bit RGB), through libpng.
#pragma once

#include <string>

#include "render/rgb_image.h"

namespace zepc {

// Writes the picture to path, replacing any file there. False with a message
// in error ("cannot write out.png: Permission denied"); a regular file left
// half written is removed.
bool WritePng(const std::string& path, const RgbImage& image, std::string& error);

// Reads a PNG file into image as 8-bit RGB (any PNG: palettes, grey and alpha
// are converted, alpha dropped), so that tests can check a picture by its
// pixels. False with a message in error.
bool ReadPng(const std::string& path, RgbImage& image, std::string& error);

}  // namespace zepc
