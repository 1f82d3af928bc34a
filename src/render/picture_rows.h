// A picture handed to a writer a row at a time, so that a picture made of
// parts need not be put together whole in memory first.
#pragma once

#include <cstdint>

#include "render/rgb_image.h"

namespace zepc {

// Rows are asked for top to bottom, perhaps more than once from the top. The
// bytes of a row (3 a pixel, as in RgbImage) stay valid while the next row is
// asked for: a writer may compare a row with the one above it.
class PictureRows {
 public:
  virtual ~PictureRows() = default;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual const std::uint8_t* Row(int y) = 0;
};

// The rows of a picture in memory; the picture outlives them.
class ImageRows : public PictureRows {
 public:
  explicit ImageRows(const RgbImage& image) : image_(image) {}
  int Width() const override { return image_.width; }
  int Height() const override { return image_.height; }
  const std::uint8_t* Row(int y) override { return image_.Row(y); }

 private:
  const RgbImage& image_;
};

}  // namespace zepc
