#include "render/png_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/test_paths.h"

namespace zepc {
namespace {

TEST(PngFile, PicturesReadBackPixelForPixel) {
  testing::TempDir dir;
  RgbImage image(7, 5);
  // Each channel has its own formula and stays within 0 to 255, so swapped channels or axes would
  // show: pixel (6, 1) is 240, 60, 249.
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      image.Set(x, y,
                {static_cast<std::uint8_t>(x * 40), static_cast<std::uint8_t>(y * 60),
                 static_cast<std::uint8_t>(255 - x * y)});
  const std::string path = dir.Path() + "/picture.png";
  std::string error;
  ASSERT_TRUE(WritePng(path, image, error)) << error;
  RgbImage back;
  ASSERT_TRUE(ReadPng(path, back, error)) << error;
  EXPECT_EQ(back.width, 7);
  EXPECT_EQ(back.height, 5);
  EXPECT_EQ(back.pixels, image.pixels);
}

// The bit depth and colour type from the file's header.
void HeaderOf(const std::string& path, int& depth, int& colourType) {
  std::ifstream in(path, std::ios::binary);
  std::string head(26, '\0');
  in.read(head.data(), 26);
  depth = static_cast<unsigned char>(head[24]);
  colourType = static_cast<unsigned char>(head[25]);
}

// A picture of a few colours (a screen's eight and a view's few more) is
// written as palette indices in as few bits as they need, RGB only past 256
// colours; odd widths leave part of a row's last byte unused.
TEST(PngFile, FewColoursAreWrittenAsAPalette) {
  constexpr int PALETTE = 3;
  constexpr int RGB = 2;
  struct Case {
    int width;
    int colours;
    int depth;
    int colourType;
  } const cases[] = {
      {9, 1, 1, PALETTE},  {7, 2, 1, PALETTE},   {5, 3, 2, PALETTE},     {11, 8, 4, PALETTE},
      {3, 16, 4, PALETTE}, {13, 17, 8, PALETTE}, {640, 256, 8, PALETTE}, {640, 257, 8, RGB},
  };
  testing::TempDir dir;
  for (const Case& c : cases) {
    RgbImage image(c.width, 6);
    // Colours in runs along the rows, each row starting one colour on.
    for (int y = 0; y < image.height; ++y)
      for (int x = 0; x < image.width; ++x) {
        const int k = (x / 2 + y * (c.width / 2 + 1)) % c.colours;
        image.Set(x, y, {static_cast<std::uint8_t>(k), static_cast<std::uint8_t>(255 - k / 2), 7});
      }
    const std::string path = dir.Path() + "/few.png";
    std::string error;
    ASSERT_TRUE(WritePng(path, image, error)) << error;
    int depth = 0;
    int colourType = 0;
    HeaderOf(path, depth, colourType);
    EXPECT_EQ(depth, c.depth) << c.colours << " colours";
    EXPECT_EQ(colourType, c.colourType) << c.colours << " colours";
    RgbImage back;
    ASSERT_TRUE(ReadPng(path, back, error)) << error;
    EXPECT_EQ(back.width, image.width);
    EXPECT_EQ(back.pixels, image.pixels) << c.colours << " colours";
  }
}

TEST(PngFile, FailuresAreReportedWithTheReason) {
  testing::TempDir dir;
  const RgbImage image(2, 2);
  std::string error;
  EXPECT_FALSE(WritePng(dir.Path() + "/missing/out.png", image, error));
  EXPECT_EQ(error, "cannot write " + dir.Path() + "/missing/out.png: No such file or directory");
  // The path is the directory itself, which exists but cannot be replaced by a picture.
  EXPECT_FALSE(WritePng(dir.Path(), image, error));
  EXPECT_EQ(error, "cannot write " + dir.Path() + ": Is a directory");

  RgbImage back;
  const std::string text = dir.WriteFile("not.png", "not a picture");
  EXPECT_FALSE(ReadPng(text, back, error));
  // Only the prefix with the path is compared, which leaves the wording of the reason open.
  EXPECT_TRUE(error.starts_with("cannot read " + text + ": ")) << error;
  EXPECT_FALSE(ReadPng(dir.Path() + "/none.png", back, error));
  EXPECT_EQ(error, "cannot read " + dir.Path() + "/none.png: No such file or directory");
}

}  // namespace
}  // namespace zepc
