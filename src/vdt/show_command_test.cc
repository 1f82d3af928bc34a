// vdt show and vdt's own command line, run as a user runs them.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "render/png_file.h"
#include "support/page_builder.h"
#include "support/test_paths.h"
#include "support/vdt_run.h"
#include "vdt/command_line.h"
#include "vdt/commands.h"
#include "vdt/vdt.h"

namespace zepc {
namespace {

using testing::VdtPath;
using testing::VdtRun;

// Runs the built vdt program in a temporary directory and checks its exit status, its two output
// streams and single pixels of the pictures it writes. Tests that need inputs write them into dir_
// first, then name them without a path in the arguments. Help texts are compared with what the
// same functions return inside the test, so the program and the test must be built from the same
// sources. Pixel positions follow from cells of 8 x 10 pixels times the scale, with the status row
// as row 0.
class ShowCommand : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, so a missing program is reported once
  // by its path and not as a string of odd statuses.
  void SetUp() override {
    ASSERT_TRUE(std::filesystem::exists(VdtPath()))
        << VdtPath() << " is missing: build the vdt target";
  }
  // vdt show with these arguments.
  VdtRun Show(const std::string& args) { return testing::RunVdt(dir_, "show " + args); }
  // googletest makes a new fixture object for each test, so names such as small.vdt and out.png
  // never meet those of another test.
  testing::TempDir dir_;
};

// Red "L" at column 0 of row 1, then a green full mosaic block.
const std::string SMALL_SCREEN =
    "\x0c\x1b"
    "AL\x0e\x1b"
    "B\x7f";

TEST_F(ShowCommand, ProgramHelpAndCommandNames) {
  for (const std::string args : {"--help", "-h", "help"}) {
    const VdtRun help = testing::RunVdt(dir_, args);
    EXPECT_EQ(help.status, VDT_OK) << args;
    EXPECT_EQ(help.out, VdtHelp()) << args;
    EXPECT_EQ(help.err, "") << args;
  }
  // The line break and two spaces before the name, and the space after it, demand a row of the
  // list that starts with the whole name; a mention inside a sentence or a longer name does not
  // count.
  for (const VdtCommand& command : VdtCommands())
    EXPECT_NE(VdtHelp().find("\n  " + std::string(command.def->name) + " "), std::string::npos)
        << command.def->name;
  struct Case {
    std::string args;
    std::string err;
  };
  // The word in the command's place decides the message: "shw a.vdt" is judged by "shw" alone,
  // while "a.vdt" there earns the hint to use vdt show.
  const Case cases[] = {
      {"", "vdt: no command given\n"},
      {"shw a.vdt", "vdt: unknown command 'shw'\n"},
      {"a.vdt", "vdt: unknown command 'a.vdt' (to show a file: vdt show a.vdt)\n"},
      {"--bad", "vdt: unknown option '--bad'\n"},
      {"help nothing", "vdt: unknown command 'nothing'\n"},
  };
  for (const Case& c : cases) {
    const VdtRun run = testing::RunVdt(dir_, c.args);
    EXPECT_EQ(run.status, VDT_USAGE) << c.args;
    EXPECT_EQ(run.err, c.err + "Try 'vdt --help'.\n") << c.args;
    EXPECT_EQ(run.out, "") << c.args;
  }
}

// A build without giflib has no play: the help says so below the list of
// commands, and the command name tells why it is missing.
TEST_F(ShowCommand, CommandLeftOutOfTheBuild) {
#ifdef ZEPC_HAVE_GIF
  EXPECT_NE(FindCommand("play"), nullptr);
  EXPECT_TRUE(LeftOutCommands().empty());
#else
  EXPECT_EQ(FindCommand("play"), nullptr);
  const std::string why =
      "'play' was left out of this build: it needs giflib (apt-get install "
      "libgif-dev)";
  const std::string help = VdtHelp();
  EXPECT_GT(help.find("\n\n" + why + ".\n"), help.find("Commands:\n"));
  const VdtRun run = testing::RunVdt(dir_, "play -o a.gif a.vdt");
  // A command left out of the build is a failure, not a usage error: the command line was right,
  // so no "Try 'vdt --help'" line follows the reason.
  EXPECT_EQ(run.status, VDT_FAILED);
  EXPECT_EQ(run.err, "vdt: " + why + "\n");
#endif
}

TEST_F(ShowCommand, HelpAndWrongCommandLines) {
  for (const std::string args : {"show --help", "show a.vdt -h", "help show"}) {
    const VdtRun help = testing::RunVdt(dir_, args);
    EXPECT_EQ(help.status, VDT_OK) << args;
    EXPECT_EQ(help.out, CommandHelp(SHOW_COMMAND)) << args;
    EXPECT_EQ(help.err, "") << args;
  }
  // The comparisons above only prove that the program and CommandHelp agree; this one pins the
  // text itself.
  EXPECT_TRUE(CommandHelp(SHOW_COMMAND).starts_with("Usage: vdt show [options] FILE...\n"));
  const std::string scaleError = "option '--scale' needs a whole number from 1 to 16";
  struct Case {
    std::string args;
    std::string err;
  };
  // 0 and 17 lie just outside the range, and "2x" shows that a number with something after it is
  // refused. In the last row "-1" is taken as the value of --scale, not as an option of its own,
  // hence the same message.
  const Case cases[] = {
      {"", "no file to show"},
      {"-o x.png", "no file to show"},
      {"--bad a.vdt", "unknown option '--bad'"},
      {"a.vdt --scale", scaleError},
      {"--scale 0 a.vdt", scaleError},
      {"--scale=17 a.vdt", scaleError},
      {"--scale 2x a.vdt", scaleError},
      {"--scale -1 a.vdt", scaleError},
  };
  for (const Case& c : cases) {
    const VdtRun run = Show(c.args);
    EXPECT_EQ(run.status, VDT_USAGE) << c.args;
    EXPECT_EQ(run.err, "vdt: " + c.err + "\nTry 'vdt show --help'.\n") << c.args;
    EXPECT_EQ(run.out, "") << c.args;
  }
}

TEST_F(ShowCommand, UnreadableInputAndUnwritableOutputFail) {
  dir_.WriteFile("small.vdt", SMALL_SCREEN);
  // The directory's name ends in .png, so it passes the check of the output name and the failure
  // comes from the write.
  std::filesystem::create_directory(dir_.Path() + "/dir.png");
  struct Case {
    std::string args;
    std::string err;
  };
  // In the first row a readable file comes before the missing one: one bad file fails the whole
  // run, and no screen is printed for the good one.
  const Case cases[] = {
      {"small.vdt none.vdt", "vdt: cannot read none.vdt: No such file or directory\n"},
      {"-o missing/out.png small.vdt",
       "vdt: cannot write missing/out.png: No such file or directory\n"},
      {"-o dir.png small.vdt", "vdt: cannot write dir.png: Is a directory\n"},
  };
  for (const Case& c : cases) {
    const VdtRun run = Show(c.args);
    EXPECT_EQ(run.status, VDT_FAILED) << c.args;
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(run.out, "") << c.args;
  }
  // A missing folder in the output's path is not created on the way to the error.
  EXPECT_FALSE(std::filesystem::exists(dir_.Path() + "/missing"));
}

TEST_F(ShowCommand, PictureScaledAndInGrey) {
  dir_.WriteFile("small.vdt", SMALL_SCREEN);
  ASSERT_EQ(Show("--scale 2 -o colour.png small.vdt").status, VDT_OK);
  // The operand "-" reads the stream that the shell redirects from small.vdt, so this run covers
  // standard input as well as grey.
  ASSERT_EQ(Show("--grey --scale 1 -o grey.png - < small.vdt").status, VDT_OK);
  RgbImage colour;
  RgbImage grey;
  std::string error;
  ASSERT_TRUE(ReadPng(dir_.Path() + "/colour.png", colour, error)) << error;
  ASSERT_TRUE(ReadPng(dir_.Path() + "/grey.png", grey, error)) << error;
  ASSERT_EQ(colour.width, 640);
  ASSERT_EQ(colour.height, 500);
  ASSERT_EQ(grey.width, 320);
  // The stem of the L is glyph column 1, rows 1 to 7; the block fills its cell.
  EXPECT_EQ(colour.At(2, 22), (Rgb{255, 0, 0}));
  // At scale 2, x 3 is glyph column 1 (3 / 2) and y 35 is picture row 17, which is row 7 of the
  // cell that starts at row 10: the lower end of the stem.
  EXPECT_EQ(colour.At(3, 35), (Rgb{255, 0, 0}));
  // x 4 is glyph column 2, the first one right of the stem.
  EXPECT_EQ(colour.At(4, 22), (Rgb{0, 0, 0}));
  // Column 1 starts at x 8 * 2 = 16 and row 1 at y 10 * 2 = 20, so this and the next check take
  // opposite corners of the block's cell; x 32 is already the next cell.
  EXPECT_EQ(colour.At(16, 20), (Rgb{0, 255, 0}));
  EXPECT_EQ(colour.At(31, 39), (Rgb{0, 255, 0}));
  EXPECT_EQ(colour.At(32, 20), (Rgb{0, 0, 0}));
  // The same two spots at scale 1: (2, 22) becomes (1, 11) and (16, 20) becomes (8, 10).
  EXPECT_EQ(grey.At(1, 11), (Rgb{128, 128, 128}));
  EXPECT_EQ(grey.At(8, 10), (Rgb{179, 179, 179}));
  // The default scale is 2; --mono is --grey's older name.
  ASSERT_EQ(Show("--mono -o default.png small.vdt").status, VDT_OK);
  RgbImage byDefault;
  ASSERT_TRUE(ReadPng(dir_.Path() + "/default.png", byDefault, error)) << error;
  EXPECT_EQ(byDefault.width, 640);
  EXPECT_EQ(byDefault.At(2, 22), (Rgb{128, 128, 128}));
}

// A page that conceals its text and unmasks the screen at the end shows it;
// one that never unmasks shows it only with --reveal. A flashing cell is
// marked unless a phase is asked for.
TEST_F(ShowCommand, MaskedScreensAndFlashingCells) {
  // The space takes column 0 and the L column 1, so the stem is at x 8 + 1 = 9 in the cases below.
  // The string needs no split after \x1b, since X is not a hexadecimal digit and cannot be read as
  // part of the escape; the A and B of SMALL_SCREEN could.
  dir_.WriteFile("unmasked.vdt", "\x0c\x1bX L\x1b# _");
  dir_.WriteFile("masked.vdt", "\x0c\x1bX L");
  dir_.WriteFile("flash.vdt", "\x0c\x1bHL");
  // Two pixels of one stem tell the phases apart: marked lights (1, 11) and leaves (1, 12) dark,
  // visible lights the second too, and hidden darkens the first.
  const struct {
    std::string args;
    int x;
    int y;
    Rgb colour;
  } cases[] = {
      {"unmasked.vdt", 9, 11, {255, 255, 255}},
      {"masked.vdt", 9, 11, {0, 0, 0}},
      {"--reveal masked.vdt", 9, 11, {255, 255, 255}},
      {"flash.vdt", 1, 11, {255, 255, 255}},
      {"flash.vdt", 1, 12, {0, 0, 0}},
      {"--flash visible flash.vdt", 1, 12, {255, 255, 255}},
      {"--flash hidden flash.vdt", 1, 11, {0, 0, 0}},
  };
  for (const auto& c : cases) {
    // Each round writes out.png again. The fatal check matters: after a failed run the picture of
    // the round before would be read as this one's.
    ASSERT_EQ(Show("--scale 1 -o out.png " + c.args).status, VDT_OK) << c.args;
    RgbImage image;
    std::string error;
    ASSERT_TRUE(ReadPng(dir_.Path() + "/out.png", image, error)) << error;
    EXPECT_EQ(image.At(c.x, c.y), c.colour) << c.args;
  }
}

TEST_F(ShowCommand, GridAspectAndIndicatorShapeThePicture) {
  dir_.WriteFile("small.vdt", SMALL_SCREEN);
  ASSERT_EQ(Show("--grid --aspect --indicator C -o out.png small.vdt").status, VDT_OK);
  RgbImage image;
  std::string error;
  ASSERT_TRUE(ReadPng(dir_.Path() + "/out.png", image, error)) << error;
  // Without --scale the picture starts from 640 x 500; with the three options it comes to 682 x
  // 511.
  EXPECT_EQ(image.width, 667 + 15);
  EXPECT_EQ(image.height, 500 + 11);
  // No output is named, yet the values are still checked, although the terminal text would not use
  // them. The last entry makes --indicator take "small.vdt" as its value, which is refused.
  for (const std::string args : {"--flash on", "--indicator X", "--indicator"}) {
    const VdtRun run = Show(args + " small.vdt");
    EXPECT_EQ(run.status, VDT_USAGE) << args;
    EXPECT_TRUE(run.err.find("needs") != std::string::npos) << run.err;
  }
}

TEST_F(ShowCommand, TerminalTextWithoutAnOutputFile) {
  dir_.WriteFile("small.vdt", SMALL_SCREEN);
  const VdtRun run = Show("small.vdt");
  EXPECT_EQ(run.status, VDT_OK);
  EXPECT_EQ(run.err, "");
  // A row sets both colours once, prints its 40 cells and resets before the line break, so no
  // colour runs on into the next line.
  const std::string blank =
      "\x1b[38;2;255;255;255m\x1b[48;2;0;0;0m" + std::string(40, ' ') + "\x1b[0m\n";
  // Only a colour that changes is sent again: the block and the blanks after it keep the black
  // background, so they set just the foreground. L, block and 38 spaces make the 40 cells.
  const std::string row1 = "\x1b[38;2;255;0;0m\x1b[48;2;0;0;0mL\x1b[38;2;0;255;0m\u2588" +
                           std::string("\x1b[38;2;255;255;255m") + std::string(38, ' ') +
                           "\x1b[0m\n";
  std::string expected = blank + row1;
  // Rows 2 to 24 are 23 blanks; with the status row and row 1 that makes the 25 rows of the
  // screen.
  for (int row = 2; row < 25; ++row)
    expected += blank;
  EXPECT_EQ(run.out, expected);
}

// Terminals that show less: the first row of the small screen in each.
TEST_F(ShowCommand, TerminalTextFollowsWhatTheTerminalShows) {
  dir_.WriteFile("small.vdt", SMALL_SCREEN);
  const std::string rest = std::string(38, ' ');
  // Each env clears or sets the variables that would otherwise leak in from whoever runs the test.
  // The 256-colour numbers come from the xterm cube, 16 + 36 r + 6 g + b with levels 0 to 5: red
  // is 16 + 180 = 196, green 16 + 30 = 46, white 231 and black 16. In the last row LC_ALL outranks
  // a LANG that says UTF-8, so the block becomes "#".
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
    const VdtRun run = testing::RunVdt(dir_, "show small.vdt", c.env);
    EXPECT_EQ(run.status, VDT_OK) << c.env;
    // Row 1 lies between the first two line breaks; the length below, second - first - 1, leaves
    // both of them out.
    const std::size_t first = run.out.find('\n');
    ASSERT_NE(first, std::string::npos) << c.env;
    const std::size_t second = run.out.find('\n', first + 1);
    EXPECT_EQ(run.out.substr(first + 1, second - first - 1), c.row1) << c.env;
  }
}

TEST_F(ShowCommand, ConcealedTextOnlyWithReveal) {
  // Concealment starts at the space that opens the zone.
  dir_.WriteFile("secret.vdt", "\x0c\x1bX hidden");
  const VdtRun hidden = Show("secret.vdt");
  const VdtRun revealed = Show("--reveal secret.vdt");
  // Without the status checks a run that failed and printed nothing would pass as one that hides
  // the word.
  EXPECT_EQ(hidden.status, VDT_OK);
  EXPECT_EQ(revealed.status, VDT_OK);
  EXPECT_EQ(hidden.out.find("hidden"), std::string::npos);
  EXPECT_NE(revealed.out.find("hidden"), std::string::npos);
}

TEST_F(ShowCommand, PageFileShownAsCompiled) {
  PageImage page = testing::DefaultPage();
  // Row 0 of the page lands on screen row 1, below the status row, which is why the pixels checked
  // below start from y 10.
  testing::PutText(page, 0, 0, "L", static_cast<Attr>(ATTR_STEADY | 6 | ATTR_DOUBLE_WIDTH));
  dir_.WriteFile("HOME.ZEP", testing::PageFileOf(page));
  const VdtRun run = Show("--scale 1 -o home.png HOME.ZEP");
  EXPECT_EQ(run.status, VDT_OK);
  EXPECT_EQ(run.err, "");
  RgbImage image;
  std::string error;
  ASSERT_TRUE(ReadPng(dir_.Path() + "/home.png", image, error)) << error;
  // A double-width yellow L: the stem is 2 pixels wide, the foot reaches x 11.
  EXPECT_EQ(image.At(2, 11), (Rgb{255, 255, 0}));
  // y 17 is row 7 of that cell, the foot of the L. x 3 is the second pixel of the doubled stem,
  // and x 12 and x 1 in the last checks lie just outside the letter on either side.
  EXPECT_EQ(image.At(3, 17), (Rgb{255, 255, 0}));
  EXPECT_EQ(image.At(11, 17), (Rgb{255, 255, 0}));
  EXPECT_EQ(image.At(12, 17), (Rgb{0, 0, 0}));
  EXPECT_EQ(image.At(1, 11), (Rgb{0, 0, 0}));
}

TEST_F(ShowCommand, PageFileShowsWhatZepcSends) {
  PageImage page = testing::DefaultPage();
  testing::PutText(page, 2, 3, " Bonjour", static_cast<Attr>(ATTR_STEADY | 2 | (6 << 3)));
  testing::PutText(page, 2, 5, "\x7f\x21\x35", static_cast<Attr>(ATTR_BLANK | ATTR_UNDERLINE));
  dir_.WriteFile("HOME.ZEP", testing::PageFileOf(page));
  // The paths are quoted for the shell, and with standard input empty zepc cannot sit waiting for
  // an answer.
  const std::string zepc = "cd '" + dir_.Path() + "' && '" + testing::ProgramPath() +
                           "' HOME </dev/null >/dev/null 2>&1";
  ASSERT_EQ(std::system(zepc.c_str()), 0);
  // HOME.VDT is what zepc itself wrote, the reference for the comparison; if it were missing, the
  // second show would have nothing to decode.
  ASSERT_TRUE(std::filesystem::exists(dir_.Path() + "/HOME.VDT"));
  const VdtRun fromPage = Show("HOME.ZEP");
  const VdtRun fromCodes = Show("HOME.VDT");
  EXPECT_EQ(fromPage.status, VDT_OK);
  EXPECT_EQ(fromPage.out, fromCodes.out);
  // Equal outputs alone could both be blank screens; the word proves that the page's text was
  // drawn.
  EXPECT_NE(fromPage.out.find("Bonjour"), std::string::npos);
}

}  // namespace
}  // namespace zepc
