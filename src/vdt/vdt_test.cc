/*
 * Checks the built vdt program from outside, running it as a separate process and comparing exit
 * status, output, error text and written pictures. Each test makes a temporary directory, puts any
 * input files there and hands RunVdt an argument string that a shell interprets, so a case can
 * redirect standard output itself while standard error is still collected apart. The table-driven
 * tests use EXPECT checks, so one failing row does not hide the rows after it.
 */
#include "vdt/vdt.h"

#include <gtest/gtest.h>

#include <string>

#include "support/test_paths.h"
#include "support/vdt_run.h"
#include "vdt/command_line.h"

namespace zepc {
namespace {

TEST(Vdt, VersionIsTheProjectVersion) {
  testing::TempDir dir;
  const testing::VdtRun run = testing::RunVdt(dir, "--version");
  EXPECT_EQ(run.status, VDT_OK);
  EXPECT_EQ(run.out, "vdt (ZEPC) 1.2\n");
  EXPECT_EQ(run.err, "");
}

// The status tells what happened, also when standard output cannot take what
// the run writes there.
TEST(Vdt, ExitStatusTellsEveryFailure) {
  testing::TempDir dir;
  dir.WriteFile("small.vdt", "\x0c\x1f\x41\x41Hi");
  dir.WriteFile("picture.png", testing::ReadText(testing::SourceDir() + "/doc/title.png"));
  // Writing to /dev/full fails with ENOSPC, which gives the tail of this message. The redirection
  // touches standard output alone, so the message still reaches the collected standard error.
  const std::string FULL = "vdt: cannot write to standard output: No space left on device\n";
  const struct {
    std::string args;
    int status;
    // Compared whole, so an empty string demands that the run print nothing on standard error.
    std::string err;
  } cases[] = {
      {"--help >/dev/null", VDT_OK, ""},
      {"--help >/dev/full", VDT_FAILED, FULL},
      {"--version >/dev/full", VDT_FAILED, FULL},
      {"help show >/dev/full", VDT_FAILED, FULL},
      {"show --help >/dev/full", VDT_FAILED, FULL},
      {"show small.vdt >/dev/null", VDT_OK, ""},
      {"show small.vdt >/dev/full", VDT_FAILED, FULL},
      {"show none.vdt", VDT_FAILED, "vdt: cannot read none.vdt: No such file or directory\n"},
      {"show -o none/x.png small.vdt", VDT_FAILED,
       "vdt: cannot write none/x.png: No such file or directory\n"},
      {"import -o /dev/full small.vdt", VDT_FAILED,
       "vdt: cannot write /dev/full: No space left on device\n"},
      {"image picture.png -o p.zep >/dev/full", VDT_FAILED, FULL},
      {"optimise --report -o o.vdt small.vdt >/dev/full", VDT_FAILED, FULL},
      {"", VDT_USAGE, "vdt: no command given\nTry 'vdt --help'.\n"},
      {"--bogus", VDT_USAGE, "vdt: unknown option '--bogus'\nTry 'vdt --help'.\n"},
  };
  for (const auto& c : cases) {
    const testing::VdtRun run = testing::RunVdt(dir, c.args);
    EXPECT_EQ(run.status, c.status) << c.args;
    EXPECT_EQ(run.err, c.err) << c.args;
  }
}

// Every command that draws a picture takes --mono as --grey's other name, as
// the manual page promises for the picture options.
TEST(Vdt, MonoIsGreyForEveryCommandThatDraws) {
  testing::TempDir dir;
  dir.WriteFile("red.vdt", "\x0c\x1b\x41Red \x1b\x42green");
  dir.WriteFile("picture.png", testing::ReadText(testing::SourceDir() + "/doc/title.png"));
  const struct {
    std::string command;
    std::string out;
    std::string files;
  } cases[] = {
      {"show", "x.png", "red.vdt"},
      {"diff", "x.png", "red.vdt red.vdt"},
#ifdef ZEPC_HAVE_GIF
      {"play", "x.gif", "red.vdt"},
#endif
      {"image", "x.png", "picture.png"},
  };
  for (const auto& c : cases) {
    std::string pictures[3];
    const std::string options[3] = {"", "--grey", "--mono"};
    for (int i = 0; i < 3; ++i) {
      const testing::VdtRun run =
          testing::RunVdt(dir, c.command + " " + options[i] + " -o " + c.out + " " + c.files);
      EXPECT_EQ(run.status, VDT_OK) << c.command << " " << options[i] << ": " << run.err;
      // Every option's run writes the same file name, so the picture is read before the next run
      // replaces it.
      pictures[i] = testing::ReadText(dir.Path() + "/" + c.out);
    }
    // Were both options accepted but ignored, the next check would still hold; a difference from
    // the plain picture rules that out.
    EXPECT_NE(pictures[1], pictures[0]) << c.command;
    EXPECT_EQ(pictures[2], pictures[1]) << c.command;
    const testing::VdtRun help = testing::RunVdt(dir, c.command + " --help");
    EXPECT_NE(help.out.find("--mono"), std::string::npos) << c.command;
  }
}

}  // namespace
}  // namespace zepc
