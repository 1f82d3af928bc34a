// PNG pictures through libpng, read from memory.
#include <png.h>

#include <csetjmp>
#include <cstring>
#include <vector>

#include "image/picture_decode.h"
#include "render/png_failure.h"

namespace zepc {
namespace {

// The bytes libpng reads, and what it reports on failure (libpng's error
// pointer is the failure member, its reading pointer the whole).
struct PngSource {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t pos;
  std::uint64_t maxPixels;
  bool tooLarge;
  PngFailure failure;
};

void ReadBytes(png_structp png, png_bytep out, png_size_t length) {
  auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
  if (source->size - source->pos < length) png_error(png, "cut short");
  std::memcpy(out, source->data + source->pos, length);
  source->pos += length;
}

// Sets the reader to give 8-bit RGBA rows (an opaque alpha added when the
// file has none) and checks the size. The vectors are the caller's, so that a
// jump out of libpng leaves nothing behind.
bool DecodeRows(PngSource& source, png_uint_32& width, png_uint_32& height,
                std::vector<png_byte>& pixels, std::vector<png_bytep>& rows) {
  png_structp png =
      png_create_read_struct(PNG_LIBPNG_VER_STRING, &source.failure, OnPngError, OnPngWarning);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_set_read_fn(png, &source, ReadBytes);
  png_read_info(png, info);
  width = png_get_image_width(png, info);
  height = png_get_image_height(png, info);
  if (static_cast<std::uint64_t>(width) * height > source.maxPixels) {
    source.tooLarge = true;
    png_error(png, "too large");
  }
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != static_cast<png_size_t>(width) * 4)
    png_error(png, "unexpected pixel layout");
  pixels.resize(static_cast<std::size_t>(width) * height * 4);
  rows.resize(height);
  for (png_uint_32 y = 0; y < height; ++y)
    rows[y] = &pixels[static_cast<std::size_t>(y) * width * 4];
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

}  // namespace

bool DecodePng(std::string_view bytes, RgbImage& picture, std::string& error,
               const DecodeLimits& limits) {
  PngSource source{reinterpret_cast<const std::uint8_t*>(bytes.data()),
                   bytes.size(),
                   0,
                   limits.maxPixels,
                   false,
                   {}};
  png_uint_32 width = 0;
  png_uint_32 height = 0;
  std::vector<png_byte> pixels;
  std::vector<png_bytep> rows;
  if (!DecodeRows(source, width, height, pixels, rows)) {
    if (source.tooLarge)
      error = "PNG picture too large: " + std::to_string(width) + " x " + std::to_string(height);
    else if (std::strcmp(source.failure.message, "cut short") == 0)
      error = "PNG picture cut short";
    else
      error = std::string("PNG picture damaged: ") +
              (source.failure.message[0] != 0 ? source.failure.message : "cannot be read");
    return false;
  }
  // Transparent parts show the black of an empty screen.
  picture.width = static_cast<int>(width);
  picture.height = static_cast<int>(height);
  picture.pixels.resize(static_cast<std::size_t>(width) * height * 3);
  for (std::size_t i = 0, n = static_cast<std::size_t>(width) * height; i < n; ++i) {
    const unsigned alpha = pixels[i * 4 + 3];
    for (int c = 0; c < 3; ++c)
      picture.pixels[i * 3 + c] =
          static_cast<std::uint8_t>((pixels[i * 4 + c] * alpha + 127) / 255);
  }
  return true;
}

}  // namespace zepc
