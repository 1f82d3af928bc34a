// vdt optimise --out-dir run as a user runs it, and its summary.
#include "vdt/optimise_batch.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/pty_pair.h"
#include "support/sample_streams.h"
#include "support/test_paths.h"
#include "support/vdt_run.h"
#include "vdt/command_line.h"

extern char** environ;

namespace zepc {
namespace {

namespace fs = std::filesystem;
using testing::OPTIMISABLE_SCREEN;
using testing::ReadText;
using testing::RunVdt;
using testing::VdtRun;

// Nothing to take away.
const std::string SHORTEST = "\x0cok";

std::string TitlePage() {
  return ReadText(testing::SourceDir() + "/examples/title.zep");
}

// The environment of the batch runs: as root, whom permissions do not stop,
// the user "nobody" through setpriv, in a directory it may write; empty when
// permissions stop nobody here.
std::string UserStoppedByPermissions(const testing::TempDir& dir) {
  if (geteuid() != 0) return "env LANG=C.UTF-8";
  fs::permissions(dir.Path(), fs::perms::all);
  const std::string env = "setpriv --reuid=65534 --regid=65534 --clear-groups env LANG=C.UTF-8";
  return RunVdt(dir, "--version", env).status == VDT_OK ? env : "";
}

TEST(OptimiseBatch, TreeWithBrokenFilesFinishesTheRest) {
  testing::TempDir dir;
  const std::string page = TitlePage();
  ASSERT_FALSE(page.empty());
  dir.WriteFile("tree/a.vdt", OPTIMISABLE_SCREEN);
  dir.WriteFile("tree/cut.zep", page.substr(0, 100));
  dir.WriteFile("tree/notes.txt", "not a page");
  dir.WriteFile("tree/sub/title.zep", page);
  dir.WriteFile("tree/sub/deep/b.VDT", SHORTEST);
  fs::create_directory(dir.Path() + "/empty");
  const std::string env = UserStoppedByPermissions(dir);
  const bool locked = !env.empty();
  if (locked) {
    dir.WriteFile("tree/locked.vdt", OPTIMISABLE_SCREEN);
    fs::permissions(dir.Path() + "/tree/locked.vdt", fs::perms::owner_write);
  }
  // What a run on each file alone writes.
  ASSERT_EQ(RunVdt(dir, "optimise tree/a.vdt -o a.vdt").status, VDT_OK);
  ASSERT_EQ(RunVdt(dir, "optimise tree/sub/title.zep -o title.vdt").status, VDT_OK);

  const VdtRun run = RunVdt(dir, "optimise -r --out-dir out tree", locked ? env : "env");
  EXPECT_EQ(run.status, VDT_FAILED);
  EXPECT_NE(run.err.find("vdt: cannot load tree/cut.zep: the page file is cut short\n"),
            std::string::npos)
      << run.err;
  EXPECT_EQ(run.err.find("notes.txt"), std::string::npos) << run.err;
  const std::string files =
      locked ? "files: 5, written 3, failed 2\n" : "files: 4, written 3, failed 1\n";
  EXPECT_TRUE(run.out.starts_with(files)) << run.out;
  EXPECT_NE(run.out.find("kept unchanged: tree/sub/deep/b.VDT (no shorter stream found)\n"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("failed: tree/cut.zep\n"), std::string::npos) << run.out;
  if (locked) {
    EXPECT_NE(run.err.find("vdt: cannot read tree/locked.vdt: Permission denied\n"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.out.find("failed: tree/locked.vdt\n"), std::string::npos) << run.out;
  }
  const std::string out = dir.Path() + "/out";
  EXPECT_EQ(testing::Entries(out), (std::set<std::string>{"a.vdt", "sub"}));
  EXPECT_EQ(testing::Entries(out + "/sub"), (std::set<std::string>{"deep", "title.vdt"}));
  EXPECT_EQ(testing::Entries(out + "/sub/deep"), (std::set<std::string>{"b.VDT"}));
  EXPECT_EQ(ReadText(out + "/a.vdt"), ReadText(dir.Path() + "/a.vdt"));
  EXPECT_EQ(ReadText(out + "/sub/title.vdt"), ReadText(dir.Path() + "/title.vdt"));
  EXPECT_EQ(ReadText(out + "/sub/deep/b.VDT"), SHORTEST);
  EXPECT_EQ(ReadText(dir.Path() + "/tree/a.vdt"), OPTIMISABLE_SCREEN);

  // Named files: a directory among them fails without -r, the rest is
  // written again over the earlier outputs.
  const VdtRun named = RunVdt(dir, "optimise --out-dir out -j 64 tree/a.vdt empty tree/cut.zep");
  EXPECT_EQ(named.status, VDT_FAILED);
  EXPECT_NE(named.err.find("vdt: empty is a directory: give -r to optimise its files\n"),
            std::string::npos)
      << named.err;
  EXPECT_TRUE(named.out.starts_with("files: 3, written 1, failed 2\n")) << named.out;
  EXPECT_EQ(ReadText(out + "/a.vdt"), ReadText(dir.Path() + "/a.vdt"));

  // An output that would be an input fails; the input stays as it was.
  const VdtRun over = RunVdt(dir, "optimise --out-dir tree tree/a.vdt");
  EXPECT_EQ(over.status, VDT_FAILED);
  EXPECT_EQ(over.err, "vdt: cannot write tree/a.vdt: it is one of the files read\n");
  EXPECT_EQ(ReadText(dir.Path() + "/tree/a.vdt"), OPTIMISABLE_SCREEN);

  // Every file written: status 0.
  const VdtRun good = RunVdt(dir, "optimise --out-dir good tree/a.vdt tree/sub/deep/b.VDT");
  EXPECT_EQ(good.status, VDT_OK) << good.err;
  EXPECT_EQ(good.err, "");
  EXPECT_TRUE(good.out.starts_with("files: 2, written 2, failed 0\n")) << good.out;
}

TEST(OptimiseBatch, WrongCommandLines) {
  testing::TempDir dir;
  dir.WriteFile("a.vdt", OPTIMISABLE_SCREEN);
  dir.WriteFile("file", "");
  struct Case {
    std::string args;
    int status;
    std::string err;
  };
  const std::string tryHelp = "\nTry 'vdt optimise --help'.\n";
  const Case cases[] = {
      {"--out-dir o -o x.vdt a.vdt", VDT_USAGE,
       "vdt: option '--output' does not go with '--out-dir'" + tryHelp},
      {"--out-dir o --report a.vdt", VDT_USAGE,
       "vdt: option '--report' does not go with '--out-dir'" + tryHelp},
      {"--out-dir o - <a.vdt", VDT_USAGE,
       "vdt: standard input has no name to write under --out-dir" + tryHelp},
      {"-r -o x.vdt a.vdt", VDT_USAGE, "vdt: option '--recursive' needs '--out-dir'" + tryHelp},
      {"--out-dir o -j 65 a.vdt", VDT_USAGE,
       "vdt: option '--jobs' needs a whole number from 1 to 64" + tryHelp},
      {"--out-dir file a.vdt", VDT_FAILED, "vdt: cannot write into file: Not a directory\n"},
  };
  for (const Case& c : cases) {
    const VdtRun run = RunVdt(dir, "optimise " + c.args);
    EXPECT_EQ(run.status, c.status) << c.args;
    EXPECT_EQ(run.err, c.err) << c.args;
  }
  EXPECT_FALSE(fs::exists(dir.Path() + "/o"));
  EXPECT_FALSE(fs::exists(dir.Path() + "/x.vdt"));
}

// Killed halfway, a run leaves each output it wrote whole, and no temporary
// file.
TEST(OptimiseBatch, InterruptedRunLeavesWholeOutputsOnly) {
  testing::TempDir dir;
  const std::string page = TitlePage();
  ASSERT_FALSE(page.empty());
  constexpr int COPIES = 200;
  for (int i = 0; i < COPIES; ++i)
    dir.WriteFile("in/p" + std::to_string(i) + ".zep", page);
  ASSERT_EQ(RunVdt(dir, "optimise in/p0.zep -o expected.vdt").status, VDT_OK);
  const std::string expected = ReadText(dir.Path() + "/expected.vdt");

  const std::string vdt = testing::VdtPath();
  const std::string in = dir.Path() + "/in";
  const std::string out = dir.Path() + "/out";
  const char* argv[] = {vdt.c_str(), "optimise",  "-r",       "-j",   "2",
                        "--out-dir", out.c_str(), in.c_str(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, vdt.c_str(), &actions, nullptr, const_cast<char**>(argv), environ),
            0);
  posix_spawn_file_actions_destroy(&actions);
  const auto written = [&] {
    std::error_code ec;
    return fs::is_directory(out, ec) ? testing::Entries(out).size() : 0;
  };
  // Up to a minute: a loaded machine or a sanitizer build takes seconds a
  // page, and the signal must come after three outputs.
  for (int i = 0; i < 6000 && written() < 3; ++i)
    usleep(10000);
  kill(pid, SIGTERM);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the run ended before the signal";
  EXPECT_EQ(WTERMSIG(status), SIGTERM);
  const std::set<std::string> outputs = testing::Entries(out);
  EXPECT_GE(outputs.size(), 3u);
  EXPECT_LT(outputs.size(), static_cast<std::size_t>(COPIES));
  for (const std::string& name : outputs) {
    EXPECT_TRUE(name.starts_with("p") && name.ends_with(".vdt")) << name;
    EXPECT_EQ(ReadText(out + "/" + name), expected) << name;
  }
}

// On a terminal the progress line is rewritten after each file, and cleared
// at the end; elsewhere (the runs above) nothing of it shows.
TEST(OptimiseBatch, ProgressLineOnATerminal) {
  testing::TempDir dir;
  dir.WriteFile("a.vdt", OPTIMISABLE_SCREEN);
  dir.WriteFile("b.vdt", SHORTEST);
  testing::PtyPair pty;
  const testing::ProgramRun run =
      testing::RunCommand("cd '" + dir.Path() + "' && '" + testing::VdtPath() +
                          "' optimise -j 1 --out-dir out a.vdt b.vdt 2>" + pty.SlaveName());
  EXPECT_EQ(run.status, VDT_OK);
  const std::string shown = pty.Arrived();
  const std::string saved =
      std::to_string(OPTIMISABLE_SCREEN.size() - ReadText(dir.Path() + "/out/a.vdt").size());
  EXPECT_NE(shown.find("\r1 of 2 files, " + saved + " bytes saved, "), std::string::npos) << shown;
  EXPECT_NE(shown.find("\r2 of 2 files, " + saved + " bytes saved, 0 s left\x1b[K"),
            std::string::npos)
      << shown;
  EXPECT_TRUE(shown.ends_with("\r\x1b[K")) << shown;
}

TEST(OptimiseBatch, SummaryTellsBytesRatiosAndWhatFailedOrWasKept) {
  const std::vector<FileTally> files = {
      {"a.vdt", false, 100, 50, ""},
      {"b.vdt", false, 200, 200, "no shorter stream found"},
      {"c.zep", true, 0, 0, ""},
      {"d.vdt", false, 100, 80, ""},
      {"e.vdt", false, 0, 0, "no shorter stream found"},
  };
  EXPECT_EQ(BatchSummary(files, 0),
            "files: 5, written 4, failed 1\n"
            "bytes: 400 before, 330 after, 70 saved\n"
            "ratio: 0.825 in all, median 0.800\n"
            "kept unchanged: b.vdt (no shorter stream found)\n"
            "kept unchanged: e.vdt (no shorter stream found)\n"
            "failed: c.zep\n");
  EXPECT_EQ(BatchSummary({{"a.vdt", false, 10, 6, ""}, {"b.vdt", false, 10, 9, ""}}, 2.0),
            "files: 2, written 2, failed 0\n"
            "bytes: 20 before, 15 after, 5 saved\n"
            "ratio: 0.750 in all, median 0.750\n"
            "time: 2.00 s, 1.0 files a second\n");
}

}  // namespace
}  // namespace zepc
