// The vdtview program run as a user runs it.
#include "render/viewer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "render/png_file.h"
#include "render/viewer_args.h"
#include "render/viewer_run_for_tests.h"
#include "support/page_builder.h"
#include "support/test_paths.h"

namespace zepc {
namespace {

using testing::ReadText;
using testing::RunViewer;
using testing::ViewerPath;
using testing::ViewerRun;

// Each test gets its own fixture object and with it its own temporary directory, so files of the
// same name do not meet.
class ViewerProgram : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, so a missing program gives one clear
  // message.
  void SetUp() override {
    ASSERT_TRUE(std::filesystem::exists(ViewerPath()))
        << ViewerPath() << " is missing: build the vdtview target";
  }
  testing::TempDir dir_;
};

// Red "L" at column 0 of row 1, then a green full mosaic block.
const std::string SMALL_SCREEN =
    "\x0c\x1b"
    "AL\x0e\x1b"
    "B\x7f";

TEST_F(ViewerProgram, HelpAndWrongCommandLines) {
  const ViewerRun help = RunViewer(dir_, "--help");
  EXPECT_EQ(help.status, VIEWER_OK);
  EXPECT_EQ(help.out, ViewerUsage());
  EXPECT_EQ(help.err, "");
  // The empty argument string stands for a run without files, which is a usage error as much as a
  // bad value or an unknown option.
  for (const std::string args : {"", "--scale 0 a.vdt", "--bad a.vdt"}) {
    const ViewerRun run = RunViewer(dir_, args);
    EXPECT_EQ(run.status, VIEWER_USAGE) << args;
    EXPECT_TRUE(run.err.starts_with("vdtview: ")) << run.err;
    EXPECT_TRUE(run.err.ends_with("\nTry 'vdtview --help'.\n")) << run.err;
    EXPECT_EQ(run.out, "") << args;
  }
}

TEST_F(ViewerProgram, UnreadableInputAndUnwritableOutputFail) {
  dir_.WriteFile("small.vdt", SMALL_SCREEN);
  struct Case {
    std::string args;
    std::string err;
  };
  // In the first case small.vdt decodes well, but the second file fails; no part of the screen may
  // be printed then.
  const Case cases[] = {
      {"small.vdt none.vdt", "vdtview: cannot read none.vdt: No such file or directory\n"},
      {"-o missing/out.png small.vdt",
       "vdtview: cannot write missing/out.png: No such file or directory\n"},
      {"-o . small.vdt", "vdtview: cannot write .: Is a directory\n"},
  };
  for (const Case& c : cases) {
    const ViewerRun run = RunViewer(dir_, c.args);
    EXPECT_EQ(run.status, VIEWER_FAILED) << c.args;
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(run.out, "") << c.args;
  }
  // The failed write must not have created the directory either.
  EXPECT_FALSE(std::filesystem::exists(dir_.Path() + "/missing"));
}

TEST_F(ViewerProgram, PictureScaledAndInGrey) {
  dir_.WriteFile("small.vdt", SMALL_SCREEN);
  ASSERT_EQ(RunViewer(dir_, "--scale 2 -o colour.png small.vdt").status, VIEWER_OK);
  // Here the picture comes from standard input: "-" is the file and the redirection supplies its
  // bytes.
  ASSERT_EQ(RunViewer(dir_, "--mono -o grey.png - < small.vdt").status, VIEWER_OK);
  RgbImage colour;
  RgbImage grey;
  std::string error;
  ASSERT_TRUE(ReadPng(dir_.Path() + "/colour.png", colour, error)) << error;
  ASSERT_TRUE(ReadPng(dir_.Path() + "/grey.png", grey, error)) << error;
  // Scale 2 doubles 320 x 250.
  ASSERT_EQ(colour.width, 640);
  ASSERT_EQ(colour.height, 500);
  ASSERT_EQ(grey.width, 320);
  // The stem of the L is glyph column 1, rows 1 to 7; the block fills its cell.
  EXPECT_EQ(colour.At(2, 22), (Rgb{255, 0, 0}));
  // Halve the coordinates to get screen pixels: (3, 35) is (1, 17), the last line of the stem, as
  // row 1 begins at y 10. Together with (2, 22) it covers both ends of the stem.
  EXPECT_EQ(colour.At(3, 35), (Rgb{255, 0, 0}));
  EXPECT_EQ(colour.At(4, 22), (Rgb{0, 0, 0}));
  // Cells are 8 pixels wide and 10 high, so the block spans x 16 to 31 and y 20 to 39 at scale 2.
  // This point and the next are opposite corners, and x 32 is already the next cell.
  EXPECT_EQ(colour.At(16, 20), (Rgb{0, 255, 0}));
  EXPECT_EQ(colour.At(31, 39), (Rgb{0, 255, 0}));
  EXPECT_EQ(colour.At(32, 20), (Rgb{0, 0, 0}));
  // Red becomes grey level 128 and green 179, at the unscaled positions.
  EXPECT_EQ(grey.At(1, 11), (Rgb{128, 128, 128}));
  EXPECT_EQ(grey.At(8, 10), (Rgb{179, 179, 179}));
}

TEST_F(ViewerProgram, TerminalTextWithoutAnOutputFile) {
  dir_.WriteFile("small.vdt", SMALL_SCREEN);
  const ViewerRun run = RunViewer(dir_, "small.vdt");
  EXPECT_EQ(run.status, VIEWER_OK);
  EXPECT_EQ(run.err, "");
  const std::string blank =
      "\x1b[38;2;255;255;255m\x1b[48;2;0;0;0m" + std::string(40, ' ') + "\x1b[0m\n";
  // The background stays black along the row, so after the start only foreground codes appear:
  // green for the block, white for the 38 blank cells.
  const std::string row1 = "\x1b[38;2;255;0;0m\x1b[48;2;0;0;0mL\x1b[38;2;0;255;0m\u2588" +
                           std::string("\x1b[38;2;255;255;255m") + std::string(38, ' ') +
                           "\x1b[0m\n";
  std::string expected = blank + row1;
  // Rows 0 and 1 are already there; 23 more make the 25 of the screen.
  for (int row = 2; row < 25; ++row)
    expected += blank;
  EXPECT_EQ(run.out, expected);
}

// Terminals that show less: the first row of the small screen in each.
TEST_F(ViewerProgram, TerminalTextFollowsWhatTheTerminalShows) {
  dir_.WriteFile("small.vdt", SMALL_SCREEN);
  const std::string rest = std::string(38, ' ');
  // Each prefix unsets or sets the variables that could decide its result, so the tester's own
  // environment has no influence. In 256 colours red is 16 + 36 * 5 = 196 and green 16 + 6 * 5 =
  // 46. In the last case LC_ALL outranks the UTF-8 in LANG, so the full block becomes "#".
  const struct {
    const char* env;
    std::string row1;
  } cases[] = {
      {"env -u LC_ALL -u LC_CTYPE -u NO_COLOR -u COLORTERM TERM=xterm LANG=en_GB.UTF-8",
       "\x1b[38;5;196m\x1b[48;5;16mL\x1b[38;5;46m\u2588\x1b[38;5;231m" + rest + "\x1b[0m"},
      {"env -u LC_ALL -u LC_CTYPE TERM=xterm NO_COLOR=1 LANG=C.utf8", "L\u2588" + rest},
      {"env -u LC_ALL -u LC_CTYPE -u NO_COLOR TERM=dumb LANG=C.UTF-8", "L\u2588" + rest},
      {"env -u LC_ALL -u LC_CTYPE -u LANG TERM=dumb", "L#" + rest},
      {"env -u LC_CTYPE TERM=dumb LC_ALL=fr_FR.ISO-8859-1 LANG=fr_FR.UTF-8", "L#" + rest},
  };
  for (const auto& c : cases) {
    const ViewerRun run = RunViewer(dir_, "small.vdt", c.env);
    EXPECT_EQ(run.status, VIEWER_OK) << c.env;
    // The first line feed ends the status row; the text between it and the second is row 1,
    // without either line feed.
    const std::size_t first = run.out.find('\n');
    ASSERT_NE(first, std::string::npos) << c.env;
    const std::size_t second = run.out.find('\n', first + 1);
    EXPECT_EQ(run.out.substr(first + 1, second - first - 1), c.row1) << c.env;
  }
}

TEST_F(ViewerProgram, PageFileShownAsCompiled) {
  PageImage page = testing::DefaultPage();
  // Rank 6 is yellow. The page's first row lands on screen row 1, below the status row, so its
  // pixels start at y 10.
  testing::PutText(page, 0, 0, "L", static_cast<Attr>(ATTR_STEADY | 6 | ATTR_DOUBLE_WIDTH));
  dir_.WriteFile("HOME.ZEP", testing::PageFileOf(page));
  const ViewerRun run = RunViewer(dir_, "-o home.png HOME.ZEP");
  EXPECT_EQ(run.status, VIEWER_OK);
  EXPECT_EQ(run.err, "");
  RgbImage image;
  std::string error;
  ASSERT_TRUE(ReadPng(dir_.Path() + "/home.png", image, error)) << error;
  // A double-width yellow L: the stem is 2 pixels wide, the foot reaches x 11.
  EXPECT_EQ(image.At(2, 11), (Rgb{255, 255, 0}));
  EXPECT_EQ(image.At(3, 17), (Rgb{255, 255, 0}));
  EXPECT_EQ(image.At(11, 17), (Rgb{255, 255, 0}));
  // Doubling turns glyph column 1 into x 2 and 3 and column 5, the end of the foot, into x 10 and
  // 11; x 12 and x 1 must therefore be black.
  EXPECT_EQ(image.At(12, 17), (Rgb{0, 0, 0}));
  EXPECT_EQ(image.At(1, 11), (Rgb{0, 0, 0}));
}

// Compares two routes to the same screen: the viewer compiling the page itself, and the viewer
// decoding the file that the zepc program wrote from it.
TEST_F(ViewerProgram, PageFileShowsWhatZepcSends) {
  PageImage page = testing::DefaultPage();
  // Background colour belongs to the zone attributes, which reach the screen at a delimiter; the
  // leading space gives the yellow background a place to begin.
  testing::PutText(page, 2, 3, " Bonjour", static_cast<Attr>(ATTR_STEADY | 2 | (6 << 3)));
  testing::PutText(page, 2, 5, "\x7f\x21\x35", static_cast<Attr>(ATTR_BLANK | ATTR_UNDERLINE));
  dir_.WriteFile("HOME.ZEP", testing::PageFileOf(page));
  const std::string zepc = "cd '" + dir_.Path() + "' && '" + testing::ProgramPath() +
                           "' HOME </dev/null >/dev/null 2>&1";
  // The program must finish with status 0 and leave HOME.VDT, or the comparison below would have
  // nothing to read.
  ASSERT_EQ(std::system(zepc.c_str()), 0);
  ASSERT_TRUE(std::filesystem::exists(dir_.Path() + "/HOME.VDT"));
  const ViewerRun fromPage = RunViewer(dir_, "HOME.ZEP");
  const ViewerRun fromCodes = RunViewer(dir_, "HOME.VDT");
  EXPECT_EQ(fromPage.status, VIEWER_OK);
  EXPECT_EQ(fromPage.out, fromCodes.out);
  // Two equally blank screens would also compare equal, so the text itself is looked for.
  EXPECT_NE(fromPage.out.find("Bonjour"), std::string::npos);
}

}  // namespace
}  // namespace zepc
