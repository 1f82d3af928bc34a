#include "image/picture_decode.h"

#include <gtest/gtest.h>
#include <png.h>
// jpeglib.h needs FILE and size_t declared before it.
#include <jpeglib.h>
#include <cstdio>
#include <cstdlib>

#include <string>
#include <vector>

namespace zepc {
namespace {

// A PNG file in memory: rows of raw samples in the given colour type and
// depth (16-bit samples high byte first), with an optional palette.
std::string EncodePng(int width, int height, int colourType, int depth,
                      const std::vector<std::uint8_t>& samples,
                      const std::vector<png_color>& palette = {}) {
  std::string out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_set_write_fn(
      png, &out,
      [](png_structp p, png_bytep data, png_size_t n) {
        static_cast<std::string*>(png_get_io_ptr(p))->append(reinterpret_cast<char*>(data), n);
      },
      nullptr);
  png_set_IHDR(png, info, width, height, depth, colourType, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (!palette.empty()) png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
  png_write_info(png, info);
  const std::size_t stride = samples.size() / height;
  for (int y = 0; y < height; ++y)
    png_write_row(png, &samples[y * stride]);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

// A JPEG file in memory of 8-bit samples, 1 (grey) or 3 (RGB) a pixel.
std::string EncodeJpeg(int width, int height, int components,
                       const std::vector<std::uint8_t>& samples) {
  jpeg_compress_struct cinfo{};
  jpeg_error_mgr err{};
  cinfo.err = jpeg_std_error(&err);
  jpeg_create_compress(&cinfo);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = width;
  cinfo.image_height = height;
  cinfo.input_components = components;
  cinfo.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, 95, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(&samples[cinfo.next_scanline * width * components]);
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  std::string out(reinterpret_cast<char*>(buffer), size);
  std::free(buffer);
  return out;
}

// Left half red, right half blue, 16 x 8.
std::vector<std::uint8_t> HalvesRgb() {
  std::vector<std::uint8_t> s;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 16; ++x) {
      s.push_back(x < 8 ? 255 : 0);
      s.push_back(0);
      s.push_back(x < 8 ? 0 : 255);
    }
  return s;
}

void ExpectPixel(const Picture& p, int x, int y, int r, int g, int b, int slack,
                 const std::string& what) {
  const std::uint8_t* px = p.Pixel(x, y);
  EXPECT_NEAR(px[0], r, slack) << what << " at " << x << "," << y;
  EXPECT_NEAR(px[1], g, slack) << what << " at " << x << "," << y;
  EXPECT_NEAR(px[2], b, slack) << what << " at " << x << "," << y;
}

TEST(DecodePicture, EveryKindOfPngGivesRgb) {
  const std::vector<png_color> palette = {{10, 20, 30}, {200, 100, 50}};
  struct Case {
    std::string what;
    std::string file;
    int r, g, b;  // pixel (1, 0)
  };
  const std::vector<Case> cases = {
      {"rgb", EncodePng(2, 1, PNG_COLOR_TYPE_RGB, 8, {0, 0, 0, 1, 2, 3}), 1, 2, 3},
      {"grey", EncodePng(2, 1, PNG_COLOR_TYPE_GRAY, 8, {0, 77}), 77, 77, 77},
      {"grey 16", EncodePng(2, 1, PNG_COLOR_TYPE_GRAY, 16, {0, 0, 0x80, 0x7F}), 128, 128, 128},
      {"palette", EncodePng(2, 1, PNG_COLOR_TYPE_PALETTE, 8, {0, 1}, palette), 200, 100, 50},
      // Half transparent over black: half the colour.
      {"rgba", EncodePng(2, 1, PNG_COLOR_TYPE_RGBA, 8, {0, 0, 0, 0, 200, 100, 50, 128}), 100, 50,
       25},
      {"grey alpha", EncodePng(2, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, {0, 0, 255, 0}), 0, 0, 0},
  };
  for (const Case& c : cases) {
    Picture p;
    std::string error;
    ASSERT_TRUE(DecodePicture(c.file, p, error)) << c.what << ": " << error;
    ASSERT_EQ(p.width, 2) << c.what;
    ASSERT_EQ(p.height, 1) << c.what;
    ExpectPixel(p, 1, 0, c.r, c.g, c.b, 1, c.what);
  }
}

TEST(DecodePicture, ColourAndGreyJpeg) {
  Picture p;
  std::string error;
  ASSERT_TRUE(DecodePicture(EncodeJpeg(16, 8, 3, HalvesRgb()), p, error)) << error;
  ASSERT_EQ(p.width, 16);
  ASSERT_EQ(p.height, 8);
  ExpectPixel(p, 2, 4, 255, 0, 0, 12, "red half");
  ExpectPixel(p, 13, 4, 0, 0, 255, 12, "blue half");
  ASSERT_TRUE(DecodePicture(EncodeJpeg(8, 8, 1, std::vector<std::uint8_t>(64, 90)), p, error))
      << error;
  ExpectPixel(p, 3, 3, 90, 90, 90, 3, "grey");
}

TEST(DecodePicture, BadAndDamagedFilesAreRefused) {
  const std::string png = EncodePng(16, 8, PNG_COLOR_TYPE_RGB, 8, HalvesRgb());
  const std::string jpeg = EncodeJpeg(16, 8, 3, HalvesRgb());
  std::string badData = png;
  badData[badData.find("IDAT") + 6] ^= 0x40;  // a byte of the compressed data
  std::string noHeight = jpeg;
  const std::size_t frame = noHeight.find("\xFF\xC0");
  noHeight[frame + 5] = noHeight[frame + 6] = 0;  // the frame's height
  struct Case {
    std::string what;
    std::string bytes;
    std::string error;
  };
  const std::vector<Case> cases = {
      {"empty", "", "empty file, not a picture"},
      {"text", "GIF89a...", "not a PNG or JPEG picture"},
      {"png signature only", png.substr(0, 8), "PNG picture cut short"},
      {"png half", png.substr(0, png.size() / 2), "PNG picture cut short"},
      {"png without its end", png.substr(0, png.size() - 12), "PNG picture cut short"},
      {"png data", badData, "PNG picture damaged: IDAT: "},
      {"jpeg signature only", jpeg.substr(0, 3), "JPEG picture cut short"},
      {"jpeg half", jpeg.substr(0, jpeg.size() / 2), "JPEG picture cut short"},
      {"jpeg height 0", noHeight, "JPEG picture damaged: Empty JPEG image"},
  };
  for (const Case& c : cases) {
    Picture p;
    std::string error;
    EXPECT_FALSE(DecodePicture(c.bytes, p, error)) << c.what;
    EXPECT_EQ(error.substr(0, c.error.size()), c.error) << c.what << ": " << error;
  }
}

TEST(DecodePicture, TooLargeIsRefusedBeforeItsPixels) {
  DecodeLimits limits;
  limits.maxPixels = 127;
  Picture p;
  std::string error;
  EXPECT_FALSE(
      DecodePicture(EncodePng(16, 8, PNG_COLOR_TYPE_RGB, 8, HalvesRgb()), p, error, limits));
  EXPECT_EQ(error, "PNG picture too large: 16 x 8");
  EXPECT_FALSE(DecodePicture(EncodeJpeg(16, 8, 3, HalvesRgb()), p, error, limits));
  EXPECT_EQ(error, "JPEG picture too large: 16 x 8");
  limits.maxPixels = 128;
  EXPECT_TRUE(DecodePicture(EncodeJpeg(16, 8, 3, HalvesRgb()), p, error, limits)) << error;
}

}  // namespace
}  // namespace zepc
