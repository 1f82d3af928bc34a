#include "render/png_file.h"

#include <png.h>
#include <zlib.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include "render/png_failure.h"

namespace zepc {
namespace {

// Where libpng's output goes: the replacement file, and its first failure.
struct PngSink {
  FileReplacement* file;
  int failure;
};

void WriteToSink(png_structp png, png_bytep bytes, png_size_t n) {
  auto* sink = static_cast<PngSink*>(png_get_io_ptr(png));
  sink->failure = sink->file->Write(bytes, n);
  if (sink->failure != REPLACE_OK) png_error(png, "write error");
}

void FlushSink(png_structp) {}

// How the indices are compressed (set by trying them on the pages of the
// archive, doc/picture_sizes.md).
constexpr int PICTURE_STRATEGY = Z_DEFAULT_STRATEGY;
constexpr int PICTURE_LEVEL = 6;

// A screen holds at most eight colours, a finished view a few more (the grid,
// the diff's boxes and gap): such a picture is written as palette indices,
// in as few bits a pixel as its colours need, and RGB only past 256 colours.
constexpr std::size_t PALETTE_MAX = 256;

struct IndexedPicture {
  std::vector<png_color> palette;  // in the order the colours first appear
  int bitDepth = 8;                // 1, 2, 4 or 8
  std::size_t rowBytes = 0;
  std::vector<png_byte> rows;  // the indices, packed, left pixel in the high bits
};

int BitDepthFor(std::size_t colours) {
  if (colours <= 2) return 1;
  if (colours <= 4) return 2;
  if (colours <= 16) return 4;
  return 8;
}

// The palette index of the colour at p, added to the palette when new; false
// when the palette is full.
bool IndexOf(const std::uint8_t* p, std::vector<png_color>& palette, png_byte& index) {
  std::size_t k = 0;
  while (k < palette.size() &&
         !(palette[k].red == p[0] && palette[k].green == p[1] && palette[k].blue == p[2]))
    ++k;
  if (k == palette.size()) {
    if (k == PALETTE_MAX) return false;
    palette.push_back({p[0], p[1], p[2]});
  }
  index = static_cast<png_byte>(k);
  return true;
}

// The picture as palette indices; false when it has more than PALETTE_MAX
// colours. Neighbouring pixels are mostly of one colour, so the colour of the
// last pixel is tried first, and an enlarged picture repeats its rows, so a
// row the same as the one above takes its indices.
bool IndexPicture(const RgbImage& image, IndexedPicture& out) {
  const std::size_t width = static_cast<std::size_t>(image.width);
  const std::size_t rgbRow = width * 3;
  std::vector<png_byte> index(width * image.height);
  std::uint8_t last[3] = {};
  png_byte lastIndex = 0;
  bool any = false;
  for (int y = 0; y < image.height; ++y) {
    const std::uint8_t* p = &image.pixels[y * rgbRow];
    png_byte* to = &index[y * width];
    if (y > 0 && std::memcmp(p, p - rgbRow, rgbRow) == 0) {
      std::memcpy(to, to - width, width);
      continue;
    }
    for (std::size_t x = 0; x < width; ++x, p += 3) {
      if (!any || p[0] != last[0] || p[1] != last[1] || p[2] != last[2]) {
        if (!IndexOf(p, out.palette, lastIndex)) return false;
        std::memcpy(last, p, 3);
        any = true;
      }
      to[x] = lastIndex;
    }
  }
  out.bitDepth = BitDepthFor(out.palette.size());
  const std::size_t perByte = 8 / out.bitDepth;
  out.rowBytes = (width + perByte - 1) / perByte;
  out.rows.assign(out.rowBytes * image.height, 0);
  for (int y = 0; y < image.height; ++y) {
    const png_byte* from = &index[y * width];
    png_byte* to = &out.rows[y * out.rowBytes];
    for (std::size_t x = 0; x < width; x += perByte) {
      unsigned packed = 0;
      for (std::size_t k = 0; k < perByte; ++k)
        packed = (packed << out.bitDepth) | (x + k < width ? from[x + k] : 0u);
      *to++ = static_cast<png_byte>(packed);
    }
  }
  return true;
}

// The libpng part of WritePng: the indexed picture when there is one, else
// the RGB rows. True when every row went out.
bool EncodePng(PngSink& sink, const RgbImage& image, const IndexedPicture* indexed,
               png_bytep* rowPointers, PngFailure& failure) {
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, &failure, OnPngError, OnPngWarning);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &sink, WriteToSink, FlushSink);
  const auto width = static_cast<png_uint_32>(image.width);
  const auto height = static_cast<png_uint_32>(image.height);
  if (indexed != nullptr) {
    png_set_IHDR(png, info, width, height, indexed->bitDepth, PNG_COLOR_TYPE_PALETTE,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, indexed->palette.data(), static_cast<int>(indexed->palette.size()));
    // Rows of a few flat colours: a filter would only turn runs into noise,
    // and runs are what the compressor needs to find.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_strategy(png, PICTURE_STRATEGY);
    png_set_compression_level(png, PICTURE_LEVEL);
  } else {
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  }
  png_write_info(png, info);
  png_write_image(png, rowPointers);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

// The libpng part of ReadPng. The vectors are the caller's, so that a jump
// out of libpng leaves nothing behind.
bool DecodePng(std::FILE* file, png_uint_32& width, png_uint_32& height,
               std::vector<png_byte>& pixels, std::vector<png_bytep>& rowPointers,
               PngFailure& failure) {
  png_structp png =
      png_create_read_struct(PNG_LIBPNG_VER_STRING, &failure, OnPngError, OnPngWarning);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_init_io(png, file);
  png_read_info(png, info);
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_strip_alpha(png);
  png_set_gray_to_rgb(png);
  png_read_update_info(png, info);
  width = png_get_image_width(png, info);
  height = png_get_image_height(png, info);
  if (png_get_rowbytes(png, info) != width * 3) png_error(png, "unexpected pixel layout");
  pixels.resize(static_cast<std::size_t>(width) * height * 3);
  rowPointers.resize(height);
  for (png_uint_32 y = 0; y < height; ++y)
    rowPointers[y] = &pixels[y * width * 3];
  png_read_image(png, rowPointers.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

}  // namespace

bool WritePng(const std::string& path, const RgbImage& image, std::string& error,
              const ReplaceOptions& replace) {
  FileReplacement file(replace);
  PngSink sink{&file, file.Open(path)};
  if (sink.failure == REPLACE_OK) {
    IndexedPicture indexed;
    const bool fewColours = IndexPicture(image, indexed);
    std::vector<png_bytep> rows(static_cast<std::size_t>(image.height));
    for (int y = 0; y < image.height; ++y)
      rows[y] =
          fewColours
              ? &indexed.rows[y * indexed.rowBytes]
              : const_cast<png_bytep>(&image.pixels[static_cast<std::size_t>(y) * image.width * 3]);
    PngFailure failure{};
    if (!EncodePng(sink, image, fewColours ? &indexed : nullptr, rows.data(), failure) &&
        sink.failure == REPLACE_OK) {
      error = "cannot write " + path + ": " + (failure.message[0] ? failure.message : "failed");
      return false;
    }
  }
  if (sink.failure == REPLACE_OK) sink.failure = file.Commit();
  if (sink.failure == REPLACE_OK) return true;
  error = "cannot write " + path + ": " + ReplaceErrorText(sink.failure);
  return false;
}

bool ReadPng(const std::string& path, RgbImage& image, std::string& error) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    error = "cannot read " + path + ": " + std::strerror(errno);
    return false;
  }
  PngFailure failure{};
  png_uint_32 width = 0;
  png_uint_32 height = 0;
  std::vector<png_byte> pixels;
  std::vector<png_bytep> rowPointers;
  const bool ok = DecodePng(file, width, height, pixels, rowPointers, failure);
  std::fclose(file);
  if (!ok) {
    error = "cannot read " + path + ": " + failure.message;
    return false;
  }
  image.width = static_cast<int>(width);
  image.height = static_cast<int>(height);
  image.pixels = std::move(pixels);
  return true;
}

}  // namespace zepc
