/*
 * Encodes small PNG and JPEG pictures in memory and checks what DecodePicture makes of them: the
 * pixels of good files, the messages for refused ones. One two-coloured picture serves the colour
 * JPEG checks and also the files that are then cut short or altered. PNG results may be one step
 * off in a channel; JPEG ones get more slack because the format is lossy. The last test moves the
 * pixel limit across the picture's exact size.
 */
#include "image/picture_decode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/picture_files.h"

namespace zepc {
namespace {

using testing::EncodeJpeg;
using testing::EncodePng;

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

// The slack applies to each channel on its own, not to the three together.
void ExpectPixel(const RgbImage& p, int x, int y, int r, int g, int b, int slack,
                 const std::string& what) {
  const Rgb px = p.At(x, y);
  EXPECT_NEAR(px.r, r, slack) << what << " at " << x << "," << y;
  EXPECT_NEAR(px.g, g, slack) << what << " at " << x << "," << y;
  EXPECT_NEAR(px.b, b, slack) << what << " at " << x << "," << y;
}

TEST(DecodePicture, EveryKindOfPngGivesRgb) {
  const std::vector<png_color> palette = {{10, 20, 30}, {200, 100, 50}};
  struct Case {
    std::string what;
    std::string file;
    int r, g, b;  // pixel (1, 0)
  };
  // Pixel 0 has zero samples in every case, so the checks look at pixel 1. The 16-bit grey sample
  // 0x807F keeps its high byte, 0x80 = 128. In the rgba case alpha 128 gives (200 * 128 + 127) /
  // 255 = 100, and likewise 50 and 25.
  const std::vector<Case> cases = {
      {"rgb", EncodePng(2, 1, PNG_COLOR_TYPE_RGB, 8, {0, 0, 0, 1, 2, 3}), 1, 2, 3},
      {"grey", EncodePng(2, 1, PNG_COLOR_TYPE_GRAY, 8, {0, 77}), 77, 77, 77},
      {"grey 16", EncodePng(2, 1, PNG_COLOR_TYPE_GRAY, 16, {0, 0, 0x80, 0x7F}), 128, 128, 128},
      {"palette", EncodePng(2, 1, PNG_COLOR_TYPE_PALETTE, 8, {0, 1}, palette), 200, 100, 50},
      // Half transparent over black: half the colour.
      {"rgba", EncodePng(2, 1, PNG_COLOR_TYPE_RGBA, 8, {0, 0, 0, 0, 200, 100, 50, 128}), 100, 50,
       25},
      {"grey alpha", EncodePng(2, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, {0, 0, 255, 0}), 0, 0, 0},
      {"interlaced", EncodePng(2, 1, PNG_COLOR_TYPE_RGB, 8, {0, 0, 0, 1, 2, 3}, {}, true), 1, 2, 3},
  };
  for (const Case& c : cases) {
    RgbImage p;
    std::string error;
    ASSERT_TRUE(DecodePicture(c.file, p, error)) << c.what << ": " << error;
    ASSERT_EQ(p.width, 2) << c.what;
    ASSERT_EQ(p.height, 1) << c.what;
    ExpectPixel(p, 1, 0, c.r, c.g, c.b, 1, c.what);
  }
}

TEST(DecodePicture, ColourAndGreyJpeg) {
  RgbImage p;
  std::string error;
  ASSERT_TRUE(DecodePicture(EncodeJpeg(16, 8, 3, HalvesRgb()), p, error)) << error;
  ASSERT_EQ(p.width, 16);
  ASSERT_EQ(p.height, 8);
  // Both points lie several columns from the edge at x = 8, where JPEG may blend the two colours.
  ExpectPixel(p, 2, 4, 255, 0, 0, 12, "red half");
  ExpectPixel(p, 13, 4, 0, 0, 255, 12, "blue half");
  ASSERT_TRUE(DecodePicture(EncodeJpeg(16, 8, 3, HalvesRgb(), 95, true), p, error)) << error;
  ExpectPixel(p, 13, 4, 0, 0, 255, 12, "progressive");
  // CMYK as Adobe stores it, inverted (255 no ink): red is no cyan, full
  // magenta and yellow, no black.
  std::vector<std::uint8_t> red;
  for (int i = 0; i < 64; ++i)
    red.insert(red.end(), {255, 0, 0, 255});
  ASSERT_TRUE(DecodePicture(EncodeJpeg(8, 8, 4, red), p, error)) << error;
  ExpectPixel(p, 3, 3, 255, 0, 0, 3, "cmyk");
  ASSERT_TRUE(DecodePicture(EncodeJpeg(8, 8, 1, std::vector<std::uint8_t>(64, 90)), p, error))
      << error;
  ExpectPixel(p, 3, 3, 90, 90, 90, 3, "grey");
}

TEST(DecodePicture, BadAndDamagedFilesAreRefused) {
  const std::string png = EncodePng(16, 8, PNG_COLOR_TYPE_RGB, 8, HalvesRgb());
  const std::string jpeg = EncodeJpeg(16, 8, 3, HalvesRgb());
  std::string badData = png;
  // The data follows the four letters of IDAT, so + 6 is its third byte. Flipping a bit there
  // makes the chunk's stored CRC wrong.
  badData[badData.find("IDAT") + 6] ^= 0x40;  // a byte of the compressed data
  std::string noHeight = jpeg;
  // Marker FF C0 opens a baseline frame header: two bytes of marker, two of length, one of
  // precision, then the height at offsets 5 and 6.
  const std::size_t frame = noHeight.find("\xFF\xC0");
  noHeight[frame + 5] = noHeight[frame + 6] = 0;  // the frame's height
  struct Case {
    std::string what;
    std::string bytes;
    std::string error;
  };
  // The last 12 bytes of a PNG are its IEND chunk: length, type and CRC, four bytes each, with no
  // data. Without them the rows are complete, and it is png_read_end that runs out of bytes.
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
    RgbImage p;
    std::string error;
    EXPECT_FALSE(DecodePicture(c.bytes, p, error)) << c.what;
    // Compares the start alone, so that libpng's own wording after "IDAT: " may vary.
    EXPECT_EQ(error.substr(0, c.error.size()), c.error) << c.what << ": " << error;
  }
}

TEST(DecodePicture, TooLargeIsRefusedBeforeItsPixels) {
  DecodeLimits limits;
  // 16 x 8 is 128 pixels, so 127 is the highest limit that refuses the picture; a limit of exactly
  // 128, set below, lets it pass.
  limits.maxPixels = 127;
  RgbImage p;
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
