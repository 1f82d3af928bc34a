/*
 * Writes small pictures into a temporary directory and reads them back, then makes each direction
 * fail and checks the message left in error.
 */
#include "render/png_file.h"

#include <gtest/gtest.h>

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
