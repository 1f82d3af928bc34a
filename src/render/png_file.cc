/*
 * Converts between RgbImage and PNG files through libpng, with 8-bit RGB in memory. WritePng sends
 * the encoder's bytes through a PngSink into a FileReplacement and commits it after the last row;
 * ReadPng decodes from a stdio file. The vectors and files belong to these outer functions,
 * because libpng leaves EncodePng and DecodePng by a jump that runs no destructors. File errors
 * are kept in the sink and libpng's own in PngFailure, which decides the message.
 */
#include "render/png_file.h"

#include <png.h>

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

// The libpng part of WritePng. True when every row went out.
bool EncodePng(PngSink& sink, const RgbImage& image, png_bytep* rowPointers, PngFailure& failure) {
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, &failure, OnPngError, OnPngWarning);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  // setjmp gives 0 at first and another value when OnPngError jumps back, so this branch cleans up
  // for every libpng call below it.
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &sink, WriteToSink, FlushSink);
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width),
               static_cast<png_uint_32>(image.height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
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
  FileReplacement file(replace);
  PngSink sink{&file, file.Open(path)};
  if (sink.failure == REPLACE_OK) {
    std::vector<png_bytep> rows(static_cast<std::size_t>(image.height));
    // libpng's row type is not const, though writing only reads the rows.
    for (int y = 0; y < image.height; ++y)
      rows[y] = const_cast<png_bytep>(&image.pixels[static_cast<std::size_t>(y) * image.width * 3]);
    PngFailure failure{};
    // Here the file took every byte and libpng itself gave up. "failed" stands in when no message
    // was left, and the return skips Commit.
    if (!EncodePng(sink, image, rows.data(), failure) && sink.failure == REPLACE_OK) {
      error = "cannot write " + path + ": " + (failure.message[0] ? failure.message : "failed");
      return false;
    }
  }
  // A failed Commit is reported like a failed Open or Write, by the text below.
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
