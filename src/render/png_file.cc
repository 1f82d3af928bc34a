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
  // The code has to be stored before png_error, which does not return; WritePng later tells a file
  // error from a libpng error by it.
  sink->failure = sink->file->Write(bytes, n);
  if (sink->failure != REPLACE_OK) png_error(png, "write error");
}

// An empty function, not a null pointer: for null, libpng may install its own flush, which takes
// the io pointer for a FILE.
void FlushSink(png_structp) {}

// How the indices are compressed. On the 48 screens of the archive at scale
// 2, zlib's default level and strategy take 106 kB; level 9 saves a fifth
// more for three times the time, level 1 or run-length encoding alone take
// more than twice the bytes.
constexpr int PICTURE_STRATEGY = Z_DEFAULT_STRATEGY;
constexpr int PICTURE_LEVEL = 6;

// A screen holds at most eight colours, a finished view a few more (the grid,
// the diff's boxes and gap): such a picture is written as palette indices,
// in as few bits a pixel as its colours need, and RGB only past 256 colours.
constexpr std::size_t PALETTE_MAX = 256;

int BitDepthFor(std::size_t colours) {
  if (colours <= 2) return 1;
  if (colours <= 4) return 2;
  if (colours <= 16) return 4;
  return 8;
}

bool SameColour(const png_color& c, const std::uint8_t* p) {
  return c.red == p[0] && c.green == p[1] && c.blue == p[2];
}

bool SameRow(const std::uint8_t* above, const std::uint8_t* row, int width) {
  return above != nullptr && std::memcmp(above, row, static_cast<std::size_t>(width) * 3) == 0;
}

// The picture's colours in the order they first appear; false when it has
// more than PALETTE_MAX. Neighbouring pixels are mostly of one colour and an
// enlarged picture repeats its rows, so a pixel of the last colour and a row
// the same as the one above are passed over.
bool PaletteOf(PictureRows& image, std::vector<png_color>& palette) {
  const int width = image.Width();
  const std::uint8_t* above = nullptr;
  for (int y = 0; y < image.Height(); ++y) {
    const std::uint8_t* row = image.Row(y);
    const bool same = SameRow(above, row, width);
    above = row;
    if (same) continue;
    const std::uint8_t* p = row;
    for (int x = 0; x < width; ++x, p += 3) {
      if (!palette.empty() && SameColour(palette.back(), p)) continue;
      if (x > 0 && std::memcmp(p, p - 3, 3) == 0) continue;
      std::size_t k = 0;
      while (k < palette.size() && !SameColour(palette[k], p))
        ++k;
      if (k < palette.size()) continue;
      if (palette.size() == PALETTE_MAX) return false;
      palette.push_back({p[0], p[1], p[2]});
    }
  }
  return true;
}

// A row of width pixels as palette indices of depth bits each, the left
// pixel in the high bits of a byte. Every colour of the row is in the palette.
void PackRow(const std::uint8_t* p, int width, const std::vector<png_color>& palette, int depth,
             png_byte* to) {
  const int perByte = 8 / depth;
  unsigned index = 0;
  unsigned packed = 0;
  int count = 0;
  for (int x = 0; x < width; ++x, p += 3) {
    if (!SameColour(palette[index], p)) {
      index = 0;
      while (!SameColour(palette[index], p))
        ++index;
    }
    packed = (packed << depth) | index;
    if (++count == perByte) {
      *to++ = static_cast<png_byte>(packed);
      packed = 0;
      count = 0;
    }
  }
  if (count > 0) *to = static_cast<png_byte>(packed << (depth * (perByte - count)));
}

// The libpng part of WritePng: with a palette, the rows packed one at a time
// into row (its bytes the caller's, so that a jump out of libpng leaves
// nothing behind); else the RGB rows as they are. True when every row went out.
bool EncodePng(PngSink& sink, PictureRows& image, const std::vector<png_color>* palette,
               std::vector<png_byte>& row, PngFailure& failure) {
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, &failure, OnPngError, OnPngWarning);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &sink, WriteToSink, FlushSink);
  const auto width = static_cast<png_uint_32>(image.Width());
  const auto height = static_cast<png_uint_32>(image.Height());
  const int depth = palette != nullptr ? BitDepthFor(palette->size()) : 8;
  if (palette != nullptr) {
    png_set_IHDR(png, info, width, height, depth, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, palette->data(), static_cast<int>(palette->size()));
    // PackRow writes only indices of the palette: the check is turned off
    // (0), else libpng scans every row for larger ones whenever the palette
    // has fewer entries than the depth can name (3 colours in 2 bits).
    png_set_check_for_invalid_index(png, 0);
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
  const std::uint8_t* above = nullptr;
  for (int y = 0; y < image.Height(); ++y) {
    const std::uint8_t* pixels = image.Row(y);
    if (palette == nullptr) {
      png_write_row(png, pixels);
      continue;
    }
    if (!SameRow(above, pixels, image.Width()))
      PackRow(pixels, image.Width(), *palette, depth, row.data());
    above = pixels;
    png_write_row(png, row.data());
  }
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
  // These four bring palette, grey, 16-bit and transparent pictures to three bytes a pixel. They
  // must be set before png_read_update_info, so that the row size below is that of the converted
  // rows: 30 bytes for 10 pixels.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_strip_alpha(png);
  png_set_gray_to_rgb(png);
  png_read_update_info(png, info);
  width = png_get_image_width(png, info);
  height = png_get_image_height(png, info);
  if (png_get_rowbytes(png, info) != width * 3) png_error(png, "unexpected pixel layout");
  pixels.resize(static_cast<std::size_t>(width) * height * 3);
  // The row pointers are taken after pixels has its final size, since a later resize could move
  // the buffer.
  rowPointers.resize(height);
  for (png_uint_32 y = 0; y < height; ++y)
    rowPointers[y] = &pixels[y * width * 3];
  // Takes all rows at once, because an interlaced picture fills them in several passes.
  png_read_image(png, rowPointers.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

}  // namespace

bool WritePng(const std::string& path, const RgbImage& image, std::string& error,
              const ReplaceOptions& replace) {
  ImageRows rows(image);
  return WritePng(path, rows, error, replace);
}

bool WritePng(const std::string& path, PictureRows& image, std::string& error,
              const ReplaceOptions& replace) {
  FileReplacement file(replace);
  PngSink sink{&file, file.Open(path)};
  if (sink.failure == REPLACE_OK) {
    std::vector<png_color> palette;
    const bool fewColours = PaletteOf(image, palette);
    std::vector<png_byte> row(static_cast<std::size_t>(image.Width()));
    PngFailure failure{};
    if (!EncodePng(sink, image, fewColours ? &palette : nullptr, row, failure) &&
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
  // Reached only after a full decode, so a failed read leaves the caller's image as it was.
  image.width = static_cast<int>(width);
  image.height = static_cast<int>(height);
  image.pixels = std::move(pixels);
  return true;
}

}  // namespace zepc
