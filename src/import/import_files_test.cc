/*
 * Runs imports on real files in temporary directories and judges them by what is left on disk, not
 * only by the returned flag. Stream files are written first, RunImport builds the request inside
 * the directory, and Tree or ReadWhole then looks at the result. A successful import is compared
 * with bytes that PageBytesOf makes straight from the stream. The write failure and the competing
 * writers run in forked children, which report back through their exit status alone.
 */
#include "import/import_files.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "import/import_videotex.h"
#include "pagefile/page_reader.h"
#include "pagefile/page_writer.h"
#include "support/page_builder.h"
#include "support/test_paths.h"

namespace zepc {
namespace {

namespace fs = std::filesystem;

// The literal is split after \x1b because a hex escape takes every hex digit that follows, and the
// A of "ATitle" is one.
const std::string SCREEN =
    "\x0c\x1b"
    "ATitle";

// A file that cannot be opened gives an empty string, so a missing page never equals an expected
// one.
std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every file under dir with its content.
std::map<std::string, std::string> Tree(const std::string& dir) {
  // Names are kept relative to dir and sorted by the map, so two snapshots compare equal whatever
  // order the directory is walked in. A hard link counts as an entry of its own.
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(dir))
    files[fs::relative(entry.path(), dir).string()] = ReadWhole(entry.path().string());
  return files;
}

// The page file an import of the stream writes.
std::string PageBytesOf(const std::string& stream) {
  auto grid = std::make_unique<ScreenGrid>();
  auto page = std::make_unique<PageImage>();
  std::vector<std::string> warnings;
  ImportVideotex({stream}, *grid, *page, warnings);
  return PageFileBytes(*page);
}

// A screen of 960 characters that no run shortens: its page file is about
// 2.9 KB.
std::string BusyScreen(char first) {
  std::string stream = "\x0c";
  // Each character has its own escape letter, and neighbours differ in both: i = 0 gives ESC A and
  // first, i = 7 gives ESC A and first + 7. The stream is 1 + 960 * 3 = 2881 bytes.
  for (int i = 0; i < 960; ++i) {
    stream += '\x1b';
    stream += static_cast<char>('A' + i % 7);
    stream += static_cast<char>(first + i % 26);
  }
  return stream;
}

struct Import {
  bool ok = false;
  std::string error;
};

// File names are taken inside dir, so "-" cannot mean standard input here. No comparison is set,
// which leaves ImportFiles its cell by cell one, and the warnings are dropped.
Import RunImport(const testing::TempDir& dir, std::vector<std::string> files,
                 const std::string& output, bool force = false) {
  ImportRequest request;
  for (std::string& file : files)
    request.files.push_back(dir.Path() + "/" + file);
  request.output = dir.Path() + "/" + output;
  request.force = force;
  Import result;
  std::vector<std::string> warnings;
  result.ok = ImportFiles(request, warnings, result.error);
  return result;
}

// Each refusal names the reason, and every file keeps its content.
TEST(ImportFiles, OutputsThatWouldDestroyAFileAreRefused) {
  const std::string page = testing::PageFileOf(testing::DefaultPage());
  const struct {
    std::string title;
    std::vector<std::string> files;
    std::string output;
    // True where the output is also an input: that check comes before force is looked at, so force
    // must not lift it.
    bool force;
    std::string error;  // after the directory
  } cases[] = {
      {"the output is the input",
       {"frame.vdt"},
       "frame.vdt",
       true,
       "the page file D/frame.vdt is one of the files to import: name another with -o"},
      {"the output is the second input through a hard link",
       {"frame.vdt", "FRAME.LNK"},
       "frame.lnk",
       true,
       "the page file D/frame.lnk (as D/FRAME.LNK) is one of the files to import: name another "
       "with -o"},
      {"an existing page in another case",
       {"frame.vdt"},
       "TITLE.ZEP",
       false,
       "D/TITLE.ZEP (as D/title.zep) already exists: give --force to replace it, or another name "
       "with -o"},
      {"an existing page",
       {"frame.vdt"},
       "title.zep",
       false,
       "D/title.zep already exists: give --force to replace it, or another name with -o"},
      {"a page file to import, whatever its name",
       {"T.ZEP"},
       "out.zep",
       false,
       "cannot import D/T.ZEP: it is a page file, not a videotex stream (zepc compiles it)"},
      {"a page file to import",
       {"frame.vdt", "page.vdt"},
       "out.zep",
       false,
       "cannot import D/page.vdt: it is a page file, not a videotex stream (zepc compiles it)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    testing::TempDir dir;
    dir.WriteFile("frame.vdt", SCREEN);
    fs::create_hard_link(dir.Path() + "/frame.vdt", dir.Path() + "/FRAME.LNK");
    dir.WriteFile("title.zep", page);
    dir.WriteFile("T.ZEP", page);
    dir.WriteFile("page.vdt", page);
    // Taken once all the files are in place, so the comparison after the import shows any file
    // changed, added or removed.
    const std::map<std::string, std::string> before = Tree(dir.Path());
    const Import result = RunImport(dir, c.files, c.output, c.force);
    EXPECT_FALSE(result.ok);
    std::string expected = c.error;
    // Search on after each replacement: the directory's own name may end in D.
    for (std::size_t at = 0; (at = expected.find("D/", at)) != std::string::npos;
         at += dir.Path().size() + 1)
      expected.replace(at, 2, dir.Path() + "/");
    EXPECT_EQ(result.error, expected);
    EXPECT_EQ(Tree(dir.Path()), before);
  }
}

// With --force the page found in another case is the one replaced: no second
// page beside it.
TEST(ImportFiles, ForceReplacesThePageFoundInAnotherCase) {
  testing::TempDir dir;
  dir.WriteFile("frame.vdt", SCREEN);
  dir.WriteFile("title.zep", testing::PageFileOf(testing::DefaultPage()));
  const Import result = RunImport(dir, {"frame.vdt"}, "TITLE.ZEP", true);
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(ReadWhole(dir.Path() + "/title.zep"), PageBytesOf(SCREEN));
  // The two are frame.vdt and title.zep; a TITLE.ZEP written beside them would make three.
  EXPECT_EQ(Tree(dir.Path()).size(), 2u);
}

// A file-size limit below the page's size, its signal ignored, as a full
// disk: the previous page keeps its content, and without one no cut page is
// left.
TEST(ImportFiles, FailedWriteLeavesNoCutPage) {
  for (const bool previous : {true, false}) {
    SCOPED_TRACE(previous ? "over a previous page" : "a new page");
    testing::TempDir dir;
    dir.WriteFile("busy.vdt", BusyScreen('A'));
    if (previous) dir.WriteFile("out.zep", "previous");
    // The size limit and the ignored signal belong to a process, so a child takes them and the
    // test's own writes stay unlimited.
    const pid_t pid = fork();
    if (pid == 0) {
      // Left at its default, the signal would kill the child at the limit; ignored, it lets the
      // write fail with an error that the import can report.
      signal(SIGXFSZ, SIG_IGN);
      const rlimit limit{1024, 1024};
      setrlimit(RLIMIT_FSIZE, &limit);
      const Import result = RunImport(dir, {"busy.vdt"}, "out.zep", true);
      // Leaves without destructors or exit handlers, so the child does not run the parent's
      // cleanup. Status 0 means the import failed for the expected reason.
      _exit(!result.ok && result.error.ends_with("File too large") ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(fs::exists(dir.Path() + "/out.zep"), previous);
    if (previous) {
      EXPECT_EQ(ReadWhole(dir.Path() + "/out.zep"), "previous");
    }
    // Counts busy.vdt and, if there was one, the previous page: a partial file left under any
    // other name would show here.
    EXPECT_EQ(Tree(dir.Path()).size(), previous ? 2u : 1u);
  }
}

// Two imports into one page at once, over and over: every read of the page
// finds one of the two pages whole.
TEST(ImportFiles, TwoImportsAtOnceNeverMix) {
  constexpr int ROUNDS = 150;
  testing::TempDir dir;
  dir.WriteFile("a.vdt", BusyScreen('A'));
  dir.WriteFile("b.vdt", BusyScreen('a'));
  const std::string pageA = PageBytesOf(BusyScreen('A'));
  const std::string pageB = PageBytesOf(BusyScreen('a'));
  // The page must exist before the writers start, since a read that found no file would count as
  // mixed. Force is not needed for this first one.
  ASSERT_TRUE(RunImport(dir, {"a.vdt"}, "out.zep").ok);
  pid_t writers[2];
  for (int w = 0; w < 2; ++w) {
    writers[w] = fork();
    if (writers[w] == 0) {
      // A writer stops with status 1 at its first failed import, which the parent sees when it
      // waits.
      for (int i = 0; i < ROUNDS; ++i)
        if (!RunImport(dir, {w == 0 ? "a.vdt" : "b.vdt"}, "out.zep", true).ok) _exit(1);
      _exit(0);
    }
  }
  int mixed = 0;
  for (int i = 0; i < ROUNDS * 4; ++i) {
    const std::string seen = ReadWhole(dir.Path() + "/out.zep");
    if (seen != pageA && seen != pageB) ++mixed;
  }
  // Both writers have ended before the directory is counted, so no write is still under way.
  for (const pid_t pid : writers) {
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  EXPECT_EQ(mixed, 0);
  // The two streams and the page, with nothing left over from 300 replacements.
  EXPECT_EQ(Tree(dir.Path()).size(), 3u);
}

}  // namespace
}  // namespace zepc
