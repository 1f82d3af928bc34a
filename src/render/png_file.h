// Pictures as PNG files through libpng: with a palette of their colours
// where they have at most 256, else as 8-bit RGB.
#pragma once

#include <string>

#include "platform/file_replacement.h"
#include "render/picture_rows.h"
#include "render/rgb_image.h"

namespace zepc {

// Writes the picture to path, replacing any file there whole or not at all
// (a device or pipe, such as /dev/stdout, is written as it is). False with a
// message in error ("cannot write out.png: Permission denied"); a failed write
// leaves any previous file as it was.
bool WritePng(const std::string& path, const RgbImage& image, std::string& error,
              const ReplaceOptions& replace = DevicesInPlace());

// The same for a picture handed over a row at a time.
bool WritePng(const std::string& path, PictureRows& image, std::string& error,
              const ReplaceOptions& replace = DevicesInPlace());

// Reads a PNG file into image as 8-bit RGB (any PNG: palettes, grey and alpha
// are converted, alpha dropped), so that tests can check a picture by its
// pixels. False with a message in error.
bool ReadPng(const std::string& path, RgbImage& image, std::string& error);

}  // namespace zepc
