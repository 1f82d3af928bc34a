// vdt image run as a user runs it: a picture (PNG, or JPEG on standard input)
// made into a page file, a videotex stream and a preview, and vdt show of
// each against the preview.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "render/png_file.h"
#include "support/picture_files.h"
#include "support/program_run.h"
#include "support/test_paths.h"
#include "support/vdt_run.h"
#include "vdt/command_line.h"

namespace zepc {
namespace {

using testing::RunVdt;
using testing::VdtRun;

// A picture of the eight colours in bands at the top, a grey gradient in
// the middle and a diagonal edge at the bottom: a bit of everything a
// picture holds.
RgbImage TestPicture() {
  // 160 by 120 has the 4:3 shape of the whole screen (40 x 8 by 24 x 10 is 320 by 240), so fitting
  // it whole fills all the cells.
  RgbImage image(160, 120);
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      // Eight bands of 20 pixels, whose rank from 0 to 7 gives a bit each to red, green and blue:
      // x = 100 is rank 5, so red and blue.
      const int rank = x / 20;
      const auto full = [](bool on) { return static_cast<std::uint8_t>(on ? 255 : 0); };
      Rgb c{};
      if (y < 40)
        c = {full(rank & 1), full(rank & 2), full(rank & 4)};
      else if (y < 80)
        c = {static_cast<std::uint8_t>(x * 255 / 159), static_cast<std::uint8_t>(x * 255 / 159),
             static_cast<std::uint8_t>(x * 255 / 159)};
      else
        c = x > 2 * (y - 80) + 40 ? Rgb{255, 255, 0} : Rgb{0, 0, 255};
      // In the bottom part the edge moves two pixels right a row, from x = 40 at y = 80 to x = 118
      // at y = 119.
      image.Set(x, y, c);
    }
  return image;
}

// A missing file makes file_size throw, which fails the test.
std::size_t FileSize(const testing::TempDir& dir, const std::string& name) {
  return static_cast<std::size_t>(std::filesystem::file_size(dir.Path() + "/" + name));
}

// The check is an EXPECT because gtest's ASSERT macros need a function that returns nothing; after
// a failure the caller goes on with the image as it stands.
RgbImage Png(const testing::TempDir& dir, const std::string& name) {
  RgbImage image;
  std::string error;
  EXPECT_TRUE(ReadPng(dir.Path() + "/" + name, image, error)) << error;
  return image;
}

// Each case writes the same picture as a page, a stream and a preview, then has vdt show draw the
// page and the stream. Both drawings must equal the preview pixel for pixel, so the three ways out
// cannot drift apart.
TEST(ImageCommand, EveryOutputShowsAsThePreview) {
  testing::TempDir dir;
  std::string error;
  const RgbImage source = TestPicture();
  ASSERT_TRUE(WritePng(dir.Path() + "/picture.png", source, error)) << error;
  // JPEG loses detail, which does no harm here: its outputs are compared with each other and never
  // with those of the PNG.
  dir.WriteFile("picture.jpg", testing::EncodeJpeg(source.width, source.height, 3, source.pixels));
  struct Case {
    std::string imageOptions;  // the picture included
    std::string showOptions;
  };
  // A picture made with --grey has to be shown with --mono, or the colours would differ from the
  // grey preview.
  const Case cases[] = {{"picture.png", ""},
                        {"--grey --dither picture.png", "--mono"},
                        {"--rows 3-20 --fill picture.png", ""},
                        {"- < picture.jpg", ""}};
  for (const Case& c : cases) {
    std::size_t streamBytes = 0;
    for (const std::string out : {"page.zep", "page.vdt", "preview.png"}) {
      // --force is needed from the second case on, when page.zep is there already.
      const VdtRun run = RunVdt(dir, "image --force " + c.imageOptions + " -o " + out);
      ASSERT_EQ(run.status, VDT_OK) << c.imageOptions << " " << out << ": " << run.err;
      // These names are ones zepc can load, so no warning may appear.
      EXPECT_EQ(run.err, "");
      // The line tells the stream's bytes whatever is written.
      if (streamBytes == 0) streamBytes = std::stoul(run.out.substr(out.size() + 2));
      // 1200 baud counts as 120 bytes a second, and the 60 rounds to the nearest hundredth: 1003
      // bytes give 100360 / 120 = 836, told as 8.36 s.
      const std::uint64_t hundredths = (100 * streamBytes + 60) / 120;
      char line[128];
      std::snprintf(line, sizeof line, "%s: %zu bytes, %llu.%02llu s at 1200 baud\n", out.c_str(),
                    streamBytes, static_cast<unsigned long long>(hundredths / 100),
                    static_cast<unsigned long long>(hundredths % 100));
      EXPECT_EQ(run.out, line) << c.imageOptions;
    }
    EXPECT_EQ(FileSize(dir, "page.vdt"), streamBytes) << c.imageOptions;
    const RgbImage preview = Png(dir, "preview.png");
    for (const std::string shown : {"page.zep", "page.vdt"}) {
      const VdtRun run = RunVdt(dir, "show " + c.showOptions + " -o shown.png " + shown);
      ASSERT_EQ(run.status, VDT_OK) << run.err;
      const RgbImage picture = Png(dir, "shown.png");
      EXPECT_EQ(picture.width, preview.width);
      // Compared inside EXPECT_TRUE, so that a failure does not print every pixel.
      EXPECT_TRUE(picture.pixels == preview.pixels) << c.imageOptions << ": " << shown;
    }
  }
}

TEST(ImageCommand, BadPicturesAndWrongCommandLines) {
  testing::TempDir dir;
  std::string error;
  const std::string good = dir.Path() + "/good.png";
  ASSERT_TRUE(WritePng(good, TestPicture(), error)) << error;
  std::string bytes = testing::ReadText(good);
  // Half a file keeps its PNG beginning, so this one fails while being decoded, unlike text.png,
  // which is no picture from its first byte.
  dir.WriteFile("cut.png", bytes.substr(0, bytes.size() / 2));
  dir.WriteFile("text.png", "not a picture at all");
  dir.WriteFile("cut.jpg", "\xff\xd8\xff\xe0");
  std::filesystem::create_directory(dir.Path() + "/folder.png");
  // Its extension is a valid one, so the command gets as far as writing and fails there.
  std::filesystem::create_directory(dir.Path() + "/folder.vdt");
  struct Case {
    std::string args;
    int status;
    std::string err;  // its start
  };
  // Messages that end in ": " here leave the rest open, as it comes from the decoder or the
  // system. The usage cases name a good picture where they name one, so the command line alone is
  // at fault.
  const std::vector<Case> cases = {
      {"none.png -o a.vdt", VDT_FAILED, "vdt: cannot read none.png: No such file or directory\n"},
      {"folder.png -o a.vdt", VDT_FAILED, "vdt: cannot read folder.png: Is a directory\n"},
      {"cut.png -o a.vdt", VDT_FAILED, "vdt: cannot read cut.png: "},
      {"text.png -o a.vdt", VDT_FAILED, "vdt: cannot read text.png: "},
      {"cut.jpg -o a.vdt", VDT_FAILED, "vdt: cannot read cut.jpg: "},
      {"good.png -o nowhere/a.vdt", VDT_FAILED, "vdt: cannot write nowhere/a.vdt: "},
      {"good.png -o folder.vdt", VDT_FAILED, "vdt: cannot write folder.vdt: "},
      {"good.png", VDT_USAGE, "vdt: no output: give it with -o\n"},
      {"-o a.vdt", VDT_USAGE, "vdt: no picture\n"},
      {"good.png good.png -o a.vdt", VDT_USAGE, "vdt: one picture only\n"},
      {"good.png -o a.txt", VDT_USAGE, "vdt: the output's extension must be .zep, .vdt or .png\n"},
      {"good.png -o a.vdt --fill --stretch", VDT_USAGE,
       "vdt: give only one of --fill and --stretch\n"},
      {"good.png -o a.vdt --rows 5-3", VDT_USAGE, "vdt: option '--rows' needs two rows"},
      {"good.png -o a.vdt --rows 1-25", VDT_USAGE, "vdt: option '--rows' needs two rows"},
      {"good.png -o a.vdt --rows 1-2 --at 1,1", VDT_USAGE,
       "vdt: give --rows or --at and --size, not both\n"},
      {"good.png -o a.vdt --at 0,1", VDT_USAGE, "vdt: option '--at' needs a row"},
      {"good.png -o a.vdt --at 3,4 --size 23x2", VDT_USAGE,
       "vdt: the rectangle of --at and --size goes past the screen's edge\n"},
      {"good.png -o a.vdt --size 3", VDT_USAGE, "vdt: option '--size' needs a number"},
      {"good.png -o a.png --scale 17", VDT_USAGE, "vdt: option '--scale' needs a whole number"},
  };
  for (const Case& c : cases) {
    const VdtRun run = RunVdt(dir, "image " + c.args);
    EXPECT_EQ(run.status, c.status) << c.args;
    // Only the start is compared; a shorter message is not cut and so simply differs.
    EXPECT_EQ(run.err.substr(0, c.err.size()), c.err) << c.args << ": " << run.err;
    EXPECT_EQ(run.out, "") << c.args;
  }
  // No failed run may leave an output behind, not even a partial one.
  EXPECT_FALSE(std::filesystem::exists(dir.Path() + "/a.vdt"));
  EXPECT_FALSE(std::filesystem::exists(dir.Path() + "/a.png"));
}

// A page named so that zepc cannot load it is written, and told with the name
// zepc would look for; one zepc loads is written without a word.
TEST(ImageCommand, PageNameZepcCannotLoadIsTold) {
  testing::TempDir dir;
  std::string error;
  ASSERT_TRUE(WritePng(dir.Path() + "/pic.png", TestPicture(), error)) << error;
  // "long_name" has nine characters, one more than a page name may have, so the warning tells it
  // cut to LONG_NAM.
  const VdtRun longName = RunVdt(dir, "image pic.png -o long_name.zep");
  EXPECT_EQ(longName.status, VDT_OK);
  EXPECT_EQ(longName.err,
            "vdt: warning: zepc cannot load long_name.zep by that name: it would look for "
            "LONG_NAM.ZEP (a page name has at most 8 characters before .ZEP, and no '.', '-', '/' "
            "or space)\n");
  EXPECT_TRUE(std::filesystem::exists(dir.Path() + "/long_name.zep"));
  // This is another file than long_name.zep, so it needs no --force.
  const VdtRun shortName = RunVdt(dir, "image pic.png -o LONG_NAM.ZEP");
  EXPECT_EQ(shortName.status, VDT_OK);
  EXPECT_EQ(shortName.err, "");
  // Checks what the warning claims: asked for long_name, zepc finds the page under the cut name
  // and compiles it.
  EXPECT_TRUE(testing::RunZepc(dir, "long_name").output.ends_with("Ok.\r\n"));
}

}  // namespace
}  // namespace zepc
