/*
 * Writes small animations with GifWriter into a temporary directory and checks what is left there:
 * the pixels and delays that ReadGif gives back, the errors for a path or a file that cannot be
 * used, and the directory after a writer was dropped. Filled makes the one-colour pictures. The
 * calls go Open, AddFrame, Close, and a file is read back only after Close.
 */
#include "render/gif_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/test_paths.h"
#include "support/vdt_run.h"

namespace zepc {
namespace {

RgbImage Filled(int w, int h, Rgb c) {
  RgbImage image(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      image.Set(x, y, c);
  return image;
}

TEST(GifFile, FramesComeBackAndEqualFramesMerge) {
  testing::TempDir dir;
  const std::string path = dir.Path() + "/a.gif";
  // Differs from the first frame in two pixels, so the changed rectangle, x 3 to 9 and y 2 to 4,
  // also holds blue pixels that did not change.
  RgbImage second = Filled(12, 7, {0, 0, 255});
  second.Set(3, 4, {255, 255, 0});
  second.Set(9, 2, {255, 0, 0});
  GifWriter gif;
  std::string error;
  ASSERT_TRUE(gif.Open(path, 12, 7, error)) << error;
  ASSERT_TRUE(gif.AddFrame(Filled(12, 7, {0, 0, 255}), 10, error)) << error;
  ASSERT_TRUE(gif.AddFrame(second, 10, error)) << error;
  ASSERT_TRUE(gif.AddFrame(second, 25, error)) << error;
  ASSERT_TRUE(gif.AddFrame(Filled(12, 7, {128, 128, 128}), 5, error)) << error;
  ASSERT_TRUE(gif.Close(error)) << error;
  EXPECT_EQ(gif.FrameCount(), 3);
  std::vector<GifFrame> frames;
  ASSERT_TRUE(ReadGif(path, frames, error)) << error;
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_EQ(frames[0].image.pixels, Filled(12, 7, {0, 0, 255}).pixels);
  EXPECT_EQ(frames[1].image.pixels, second.pixels);
  EXPECT_EQ(frames[2].image.pixels, Filled(12, 7, {128, 128, 128}).pixels);
  EXPECT_EQ(frames[0].delayCs, 10);
  // The same picture was added for 10 and then for 25, so it is one frame shown for 35.
  EXPECT_EQ(frames[1].delayCs, 35);
  EXPECT_EQ(frames[2].delayCs, 5);
  // The modes the umask leaves, as for any other file the user writes.
  dir.WriteFile("other", "");
  EXPECT_EQ(std::filesystem::status(path).permissions(),
            std::filesystem::status(dir.Path() + "/other").permissions());
}

TEST(GifFile, UnwritablePathAndUnreadableFileFail) {
  testing::TempDir dir;
  GifWriter gif;
  std::string error;
  // The directory "none" does not exist, so the failure already shows at Open, before any frame.
  EXPECT_FALSE(gif.Open(dir.Path() + "/none/a.gif", 4, 4, error));
  EXPECT_EQ(error, "cannot write " + dir.Path() + "/none/a.gif: No such file or directory");
  dir.WriteFile("text.gif", "not a picture");
  std::vector<GifFrame> frames;
  EXPECT_FALSE(ReadGif(dir.Path() + "/text.gif", frames, error));
  EXPECT_TRUE(error.starts_with("cannot read " + dir.Path() + "/text.gif: ")) << error;
}

// The file takes the place of the old one only once closed: a writer that
// goes away unclosed (a play that failed half-way) leaves the old file.
TEST(GifFile, AnUnfinishedAnimationLeavesThePreviousFile) {
  testing::TempDir dir;
  dir.WriteFile("a.gif", "old");
  {
    // The inner block ends the writer's life without a Close, before the checks below.
    GifWriter gif;
    std::string error;
    ASSERT_TRUE(gif.Open(dir.Path() + "/a.gif", 4, 4, error)) << error;
    ASSERT_TRUE(gif.AddFrame(Filled(4, 4, {0, 0, 255}), 10, error)) << error;
    ASSERT_TRUE(gif.AddFrame(Filled(4, 4, {255, 0, 0}), 10, error)) << error;
  }
  EXPECT_EQ(testing::ReadText(dir.Path() + "/a.gif"), "old");
  // One entry, the old file: the dropped writer leaves no temporary file beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()),
                          std::filesystem::directory_iterator()),
            1);
}

}  // namespace
}  // namespace zepc
