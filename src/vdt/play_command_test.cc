// vdt play, run as a user runs it.
#include <gtest/gtest.h>

#include <filesystem>

#include "render/cell_marks.h"
#include "render/gif_file.h"
#include "render/png_file.h"
#include "support/test_paths.h"
#include "support/vdt_run.h"
#include "vdt/command_line.h"

namespace zepc {
namespace {

// Runs the vdt program in a temporary directory and checks its exit status, its messages and the
// GIF it leaves. The helpers read the GIF and PNG files back, so that the last frame of play can
// be compared pixel by pixel with the picture show makes from the same input. A failed read is
// recorded with EXPECT, since ASSERT cannot be used in a function that returns a value.
class PlayCommand : public ::testing::Test {
 protected:
  testing::TempDir dir_;
  testing::VdtRun Vdt(const std::string& args) { return testing::RunVdt(dir_, args); }
  std::vector<GifFrame> Frames(const std::string& name) {
    std::vector<GifFrame> frames;
    std::string error;
    EXPECT_TRUE(ReadGif(dir_.Path() + "/" + name, frames, error)) << error;
    return frames;
  }
  RgbImage Png(const std::string& name) {
    RgbImage image;
    std::string error;
    EXPECT_TRUE(ReadPng(dir_.Path() + "/" + name, image, error)) << error;
    return image;
  }
};

// 240 bytes at 1200 baud: 20 pictures while they arrive, then the final
// screen, which is what vdt show draws.
TEST_F(PlayCommand, FramesOfTheArrivalThenTheScreenThatShowDraws) {
  dir_.WriteFile("a.vdt", "\x0c" + std::string(239, 'A'));
  const testing::VdtRun play = Vdt("play -o a.gif a.vdt");
  ASSERT_EQ(play.status, VDT_OK) << play.err;
  // 240 bytes of 10 bits at 1200 baud take 2.0 s, and the final screen adds 3.1 s.
  EXPECT_EQ(play.out, "a.gif: 21 frames, 5.1 s\n");
  // Standard error is captured here, not a terminal, so no progress line is drawn.
  EXPECT_EQ(play.err, "");
  ASSERT_EQ(Vdt("show -o a.png a.vdt").status, VDT_OK);
  const std::vector<GifFrame> frames = Frames("a.gif");
  // Stops the test on a wrong count, so front and back are never called on an empty list.
  ASSERT_EQ(frames.size(), 21u);
  EXPECT_EQ(frames.front().delayCs, 10);
  // The delays are in hundredths: 20 pictures of 10 and this 310 make 510, the 5.1 s of the
  // summary.
  EXPECT_EQ(frames.back().delayCs, 310);
  EXPECT_EQ(frames.back().image.pixels, Png("a.png").pixels);
  // Twice the speed: half the pictures.
  ASSERT_EQ(Vdt("play --baud 2400 --scale 1 -o fast.gif a.vdt").status, VDT_OK);
  // 240 bytes at 2400 baud take 1.0 s: ten pictures, then the final screen.
  EXPECT_EQ(Frames("fast.gif").size(), 11u);
}

// The title page ends by turning the cursor on at column 18 of row 23.
TEST_F(PlayCommand, ExamplePageEndsOnItsShownScreenWithTheCursor) {
  const std::string page = testing::SourceDir() + "/examples/title.zep";
  ASSERT_EQ(Vdt("play --scale 1 -o t.gif '" + page + "'").status, VDT_OK);
  // The animation ends with its flashing cells visible, so show is asked for that phase instead of
  // its usual marked cells.
  ASSERT_EQ(Vdt("show --scale 1 --flash visible -o t.png '" + page + "'").status, VDT_OK);
  const std::vector<GifFrame> frames = Frames("t.gif");
  ASSERT_GT(frames.size(), 10u);
  RgbImage shown = Png("t.png");
  // The picture from show has no cursor, so it is added before comparing.
  DrawCursor(shown, 18, 23, 1);
  EXPECT_EQ(frames.back().image.pixels, shown.pixels);
}

TEST_F(PlayCommand, WrongCommandLinesAndUnwritableOutput) {
  dir_.WriteFile("a.vdt", "\x0c");
  // Videotex bytes under a .gif name: the file passes the output name check and can then serve as
  // both input and output in the last case.
  dir_.WriteFile("b.gif", "\x0c");
  const struct {
    std::string args;
    int status;
    std::string err;
  } cases[] = {
      {"play a.vdt", VDT_USAGE,
       "vdt: give the GIF file to write with -o\nTry 'vdt play --help'.\n"},
      {"play -o a.gif", VDT_USAGE, "vdt: no file to play\nTry 'vdt play --help'.\n"},
      {"play --baud 10 -o a.gif a.vdt", VDT_USAGE,
       "vdt: option '--baud' needs a whole number from 50 to 1000000\nTry 'vdt play --help'.\n"},
      {"play -o none/a.gif a.vdt", VDT_FAILED,
       "vdt: cannot write none/a.gif: No such file or directory\n"},
      {"play -o a.gif none.vdt", VDT_FAILED,
       "vdt: cannot read none.vdt: No such file or directory\n"},
      {"play -o b.gif b.gif", VDT_FAILED, "vdt: cannot write b.gif: it is one of the files read\n"},
  };
  for (const auto& c : cases) {
    const testing::VdtRun run = Vdt(c.args);
    EXPECT_EQ(run.status, c.status) << c.args;
    EXPECT_EQ(run.err, c.err) << c.args;
  }
  // None of the refused or failed runs that named a.gif may leave one behind.
  EXPECT_FALSE(std::filesystem::exists(dir_.Path() + "/a.gif"));
  EXPECT_EQ(testing::ReadText(dir_.Path() + "/a.vdt"), "\x0c");
}

}  // namespace
}  // namespace zepc
