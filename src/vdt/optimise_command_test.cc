// vdt optimise run as a user runs it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "certify/reference_judge.h"
#include "optimise/replay.h"
#include "support/pty_pair.h"
#include "support/sample_streams.h"
#include "support/test_paths.h"
#include "support/vdt_run.h"
#include "vdt/commands.h"
#include "vdt/size_line.h"

namespace zepc {
namespace {

using testing::OPTIMISABLE_SCREEN;
using testing::ReadText;
using testing::RunVdt;
using testing::VdtRun;

TEST(OptimiseCommand, FilesPlayedInOrderComeOutShorterWithTheSameScreen) {
  testing::TempDir dir;
  dir.WriteFile("first.vdt", OPTIMISABLE_SCREEN.substr(0, 21));
  dir.WriteFile("second.vdt", OPTIMISABLE_SCREEN.substr(21));
  const VdtRun run = RunVdt(dir, "optimise first.vdt second.vdt -o out.vdt --report -j 2");
  EXPECT_EQ(run.status, VDT_OK);
  EXPECT_EQ(run.err, "");
  EXPECT_NE(run.out.find("written"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("certified by the reference judge: 1 judged, 0 refused"),
            std::string::npos)
      << run.out;
  const std::string out = ReadText(dir.Path() + "/out.vdt");
  EXPECT_LT(out.size(), OPTIMISABLE_SCREEN.size());
  const ReferenceVerdict v = JudgeStreams(OPTIMISABLE_SCREEN, out, ProbeStarts(), false);
  EXPECT_TRUE(v.same) << v.difference;
  // The same pixels: the terminal text may show a blank's foreground.
  EXPECT_EQ(RunVdt(dir, "show -o out.png out.vdt").status, VDT_OK);
  EXPECT_EQ(RunVdt(dir, "show -o in.png first.vdt second.vdt").status, VDT_OK);
  EXPECT_EQ(ReadText(dir.Path() + "/out.png"), ReadText(dir.Path() + "/in.png"));
  EXPECT_FALSE(std::filesystem::exists(dir.Path() + "/out.vdt.part"));

  // One thread gives the same bytes; without --report nothing is printed.
  const VdtRun single = RunVdt(dir, "optimise --output=one.vdt - second.vdt <first.vdt");
  EXPECT_EQ(single.status, VDT_OK);
  EXPECT_EQ(single.out, "");
  EXPECT_EQ(ReadText(dir.Path() + "/one.vdt"), out);

  // On a terminal one line tells the bytes and seconds before and after.
  testing::PtyPair terminal;
  const VdtRun shown =
      RunVdt(dir, "optimise first.vdt second.vdt -o tty.vdt >" + terminal.SlaveName());
  EXPECT_EQ(shown.status, VDT_OK) << shown.err;
  EXPECT_EQ(ReadText(dir.Path() + "/tty.vdt"), out);
  EXPECT_EQ(terminal.Arrived(),
            "tty.vdt: " + SizeChangeLine(OPTIMISABLE_SCREEN.size(), out.size()) + "\r\n");
}

TEST(OptimiseCommand, PageFileIsCompiledFirst) {
  testing::TempDir dir;
  const std::string page = ReadText(testing::SourceDir() + "/examples/title.zep");
  // Without page text the comparisons below would prove nothing.
  ASSERT_FALSE(page.empty());
  dir.WriteFile("title.zep", page);
  const VdtRun run = RunVdt(dir, "optimise title.zep -o title.vdt");
  EXPECT_EQ(run.status, VDT_OK) << run.err;
  // The same pixels: a blank's foreground, which the terminal text shows, may
  // differ.
  EXPECT_EQ(RunVdt(dir, "show -o page.png title.zep").status, VDT_OK);
  EXPECT_EQ(RunVdt(dir, "show -o optimised.png title.vdt").status, VDT_OK);
  // One picture comes straight from the page, the other from its optimised stream, so an error in
  // compiling or in optimising would show.
  EXPECT_EQ(ReadText(dir.Path() + "/optimised.png"), ReadText(dir.Path() + "/page.png"));
}

// The two shared pages that download their own characters come out no
// longer, with the same picture as vdt diff sees it; the one that clears the
// screen first comes out shorter. The other draws over whatever the screen
// shows, where no shorter stream of the optimiser's keeps its picture over
// every screen and its end state.
TEST(OptimiseCommand, DownloadedCharactersKeptInFewerBytes) {
  const std::string shared = testing::SourceDir() + "/../shared/vdt/";
  for (const char* name : {"miedit__minitel-wants-you.vdt", "corslyn__meteo.degage.vdt"}) {
    SCOPED_TRACE(name);
    if (!std::filesystem::exists(shared + name)) GTEST_SKIP() << "no shared videotex files";
    testing::TempDir dir;
    const std::string original = ReadText(shared + name);
    dir.WriteFile("in.vdt", original);
    const VdtRun run = RunVdt(dir, "optimise in.vdt -o out.vdt");
    EXPECT_EQ(run.status, VDT_OK);
    EXPECT_EQ(run.err, "");
    const std::size_t written = ReadText(dir.Path() + "/out.vdt").size();
    if (original.starts_with("\x0c"))
      EXPECT_LT(written, original.size());
    else
      EXPECT_LE(written, original.size());
    EXPECT_EQ(RunVdt(dir, "diff in.vdt out.vdt").out, "0 differing cells\n");
  }
}

TEST(OptimiseCommand, SixtyFourJobsAreAccepted) {
  testing::TempDir dir;
  dir.WriteFile("a.vdt", OPTIMISABLE_SCREEN);
  const VdtRun run = RunVdt(dir, "optimise a.vdt --jobs 64 -o out.vdt");
  EXPECT_EQ(run.status, VDT_OK) << run.err;
  EXPECT_LT(ReadText(dir.Path() + "/out.vdt").size(), OPTIMISABLE_SCREEN.size());
}

// A page drawn over a busy screen, without clearing it: the output draws the
// same picture over that screen, named or not.
TEST(OptimiseCommand, PageOverABusyScreenKeepsItsPicture) {
  testing::TempDir dir;
  const std::string busy =
      "\x0c\x1b\x41\x1bT abcdefghijklmnopqrstuvwxyz\x0e\x1bZ\x1b\x55\x35\x35\x35\x0f"
      "\x1f\x45\x41\x1bX hidden\x1bM tall";
  const std::string page =
      "\x1f\x41\x46\x1b\x42"
      "over\x1f\x41\x4d"
      "it\x1f\x45\x43\x1bQ  x";
  dir.WriteFile("busy.vdt", busy);
  dir.WriteFile("page.vdt", page);
  for (const std::string over : {"", "--over busy.vdt "}) {
    SCOPED_TRACE(over);
    const VdtRun run = RunVdt(dir, "optimise " + over + "page.vdt -o out.vdt");
    EXPECT_EQ(run.status, VDT_OK);
    EXPECT_EQ(run.err, "");
    const std::string out = ReadText(dir.Path() + "/out.vdt");
    EXPECT_LE(out.size(), page.size());
    const ReferenceVerdict v = JudgeStreams(page, out, {StartAfter(busy, "busy")}, false);
    EXPECT_TRUE(v.same) << v.difference;
    // The pictures vdt show draws agree, the busy screen first.
    EXPECT_EQ(RunVdt(dir, "show -o out.png busy.vdt out.vdt").status, VDT_OK);
    EXPECT_EQ(RunVdt(dir, "show -o in.png busy.vdt page.vdt").status, VDT_OK);
    EXPECT_EQ(ReadText(dir.Path() + "/out.png"), ReadText(dir.Path() + "/in.png"));
  }
}

TEST(OptimiseCommand, WrongCommandLinesAndFilesLeaveOutputsAlone) {
  testing::TempDir dir;
  dir.WriteFile("a.vdt", OPTIMISABLE_SCREEN);
  dir.WriteFile("kept.vdt", "old");
  std::filesystem::create_directory(dir.Path() + "/sub");
  struct Case {
    std::string args;
    int status;
    std::string err;
  };
  const std::string tryHelp = "Try 'vdt optimise --help'.\n";
  const Case cases[] = {
      {"optimise -o o.vdt", VDT_USAGE, "vdt: no file to optimise\n" + tryHelp},
      {"optimise a.vdt", VDT_USAGE, "vdt: no output file: give it with -o\n" + tryHelp},
      {"optimise a.vdt -o ./a.vdt", VDT_USAGE,
       "vdt: the output file ./a.vdt is also an input\n" + tryHelp},
      {"optimise a.vdt -j 0 -o o.vdt", VDT_USAGE,
       "vdt: option '--jobs' needs a whole number from 1 to 64\n" + tryHelp},
      {"optimise a.vdt --jobs 65 -o o.vdt", VDT_USAGE,
       "vdt: option '--jobs' needs a whole number from 1 to 64\n" + tryHelp},
      {"optimise a.vdt --over a.vdt -o a.vdt", VDT_USAGE,
       "vdt: the output file a.vdt is also an input\n" + tryHelp},
      {"optimise a.vdt --over none.vdt -o kept.vdt", VDT_FAILED,
       "vdt: cannot read none.vdt: No such file or directory\n"},
      {"optimise none.vdt -o kept.vdt", VDT_FAILED,
       "vdt: cannot read none.vdt: No such file or directory\n"},
      {"optimise a.vdt -o no/o.vdt", VDT_FAILED,
       "vdt: cannot write no/o.vdt: No such file or directory\n"},
      {"optimise a.vdt -o sub", VDT_FAILED, "vdt: cannot write sub: Is a directory\n"},
  };
  for (const Case& c : cases) {
    const VdtRun run = RunVdt(dir, c.args);
    EXPECT_EQ(run.status, c.status) << c.args;
    EXPECT_EQ(run.err, c.err) << c.args;
  }
  EXPECT_EQ(ReadText(dir.Path() + "/kept.vdt"), "old");
  EXPECT_EQ(ReadText(dir.Path() + "/a.vdt"), OPTIMISABLE_SCREEN);
  EXPECT_FALSE(std::filesystem::exists(dir.Path() + "/o.vdt"));
  EXPECT_EQ(RunVdt(dir, "optimise a.vdt --jobs 64 -o o64.vdt").status, VDT_OK);
  const VdtRun help = RunVdt(dir, "optimise --help");
  EXPECT_EQ(help.status, VDT_OK);
  EXPECT_EQ(help.out, CommandHelp(OPTIMISE_COMMAND));
}

}  // namespace
}  // namespace zepc
