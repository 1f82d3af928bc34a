// vdtview import run as a user runs it.
#include "render/import_command.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "pagefile/page_reader.h"
#include "render/viewer.h"
#include "render/viewer_run_for_tests.h"
#include "support/test_paths.h"

namespace zepc {
namespace {

using testing::RunViewer;
using testing::ViewerRun;

// A red title on a blue band, separated mosaic, a double-size letter.
const std::string SCREEN =
    "\x0c\x1f\x42\x41\x1b"
    "A\x1bT Titre\x0d\x0a\x0e\x1bZ\x21\x35\x1f\x45\x41\x1bOW";

TEST(ImportCommand, PageShowsTheScreenItWasImportedFrom) {
  testing::TempDir dir;
  // The cut falls behind \x0e and \x1bZ, between \x21 and \x35, so the second file starts in the
  // mosaic state the first one leaves. The pictures match only if the decoder keeps its state from
  // one file to the next.
  dir.WriteFile("first.vdt", SCREEN.substr(0, 20));
  dir.WriteFile("second.vdt", SCREEN.substr(20));
  const ViewerRun imported = RunViewer(dir, "import first.vdt second.vdt");
  EXPECT_EQ(imported.status, VIEWER_OK);
  EXPECT_EQ(imported.err, "");
  ASSERT_TRUE(std::filesystem::exists(dir.Path() + "/first.ZEP"));
  // The streams and the page are both shown by the viewer and their output compared, so the page
  // may use other codes than the streams as long as the screen is the same.
  const ViewerRun original = RunViewer(dir, "first.vdt second.vdt");
  const ViewerRun fromPage = RunViewer(dir, "first.ZEP");
  EXPECT_EQ(fromPage.status, VIEWER_OK);
  EXPECT_EQ(fromPage.out, original.out);
  auto page = std::make_unique<PageImage>();
  ASSERT_TRUE(LoadPage(dir.Path() + "/first.ZEP", *page));
  EXPECT_EQ(page->CellAt(1, 1).ch, 'T');  // screen row 2, after the delimiter
}

TEST(ImportCommand, WarningsOutputNamesAndErrors) {
  testing::TempDir dir;
  // \x1f\x40\x41 goes to row 0, the status row, where "Hi" makes the 2 characters of the warning;
  // \x0a leaves that row again. The literal is split before "A" because a hex escape takes every
  // hex digit that follows, and "\x0aA" would be a single escape.
  dir.WriteFile("status.vdt",
                "\x0c\x1f\x40\x41Hi\x0a"
                "A");
  // Standard input has no name to derive a page name from, so -o is required here; the second case
  // below leaves it out and fails.
  const ViewerRun warned = RunViewer(dir, "import -o s.zep - <status.vdt");
  EXPECT_EQ(warned.status, VIEWER_OK);
  EXPECT_TRUE(warned.err.starts_with("vdtview: warning: the status row holds 2 characters"))
      << warned.err;
  EXPECT_TRUE(std::filesystem::exists(dir.Path() + "/s.zep"));

  struct Case {
    std::string args;
    int status;
    std::string err;
  };
  // The whole of standard error is compared, so the order of lines counts too: in the last case
  // the warning comes before the error about the absent directory "no". That case reads the
  // status.vdt written above. "-x" is refused while parsing, so a.vdt need not exist.
  const Case cases[] = {
      {"import", VIEWER_USAGE, "vdtview: no file to import\nTry 'vdtview import --help'.\n"},
      {"import - <status.vdt", VIEWER_USAGE,
       "vdtview: standard input first: give the page file with -o\n"
       "Try 'vdtview import --help'.\n"},
      {"import -x a.vdt", VIEWER_USAGE,
       "vdtview: unknown option '-x'\nTry 'vdtview import --help'.\n"},
      {"import none.vdt", VIEWER_FAILED,
       "vdtview: cannot read none.vdt: No such file or directory\n"},
      {"import --output=no/p.zep status.vdt", VIEWER_FAILED,
       "vdtview: warning: the status row holds 2 characters (0 of them spaces); a page file has "
       "no status row: left out\nvdtview: cannot write no/p.zep: No such file or directory\n"},
  };
  for (const Case& c : cases) {
    const ViewerRun run = RunViewer(dir, c.args);
    EXPECT_EQ(run.status, c.status) << c.args;
    EXPECT_EQ(run.err, c.err) << c.args;
  }
  const ViewerRun help = RunViewer(dir, "import --help");
  EXPECT_EQ(help.status, VIEWER_OK);
  EXPECT_EQ(help.out, ImportUsage());
  EXPECT_EQ(DefaultPagePath("pages/home.vdt"), "home.ZEP");
  EXPECT_EQ(DefaultPagePath("noext"), "noext.ZEP");
}

// The commands that once replaced a page or a videotex file without a word.
TEST(ImportCommand, NeverDestroysAFile) {
  // T.ZEP and title.zep hold the same page, frame.vdt and TITLE.VDT the same stream. TITLE.VDT
  // leads to the default name TITLE.ZEP, which differs from title.zep only in case.
  testing::TempDir dir;
  const std::string page = testing::ReadText(testing::SourceDir() + "/examples/title.zep");
  dir.WriteFile("T.ZEP", page);
  dir.WriteFile("title.zep", page);
  dir.WriteFile("frame.vdt", SCREEN);
  dir.WriteFile("TITLE.VDT", SCREEN);
  struct Case {
    std::string args;
    std::string err;
  };
  // Three separate refusals: a page given as input, an output that is also an input, and an
  // existing page without --force.
  const Case cases[] = {
      {"import T.ZEP",
       "vdtview: cannot import T.ZEP: it is a page file, not a videotex stream (zepc compiles "
       "it)\n"},
      {"import -o frame.vdt frame.vdt",
       "vdtview: the page file frame.vdt is one of the files to import: name another with -o\n"},
      {"import TITLE.VDT",
       "vdtview: TITLE.ZEP (as title.zep) already exists: give --force to replace it\n"},
  };
  for (const Case& c : cases) {
    const ViewerRun run = RunViewer(dir, c.args);
    EXPECT_EQ(run.status, VIEWER_FAILED) << c.args;
    EXPECT_EQ(run.err, c.err) << c.args;
  }
  // Must be checked before the forced import below, which does replace title.zep.
  EXPECT_EQ(testing::ReadText(dir.Path() + "/T.ZEP"), page);
  EXPECT_EQ(testing::ReadText(dir.Path() + "/title.zep"), page);
  EXPECT_EQ(testing::ReadText(dir.Path() + "/frame.vdt"), SCREEN);
  // With --force the page goes into the existing title.zep, which then shows the same screen as
  // TITLE.VDT; no second file TITLE.ZEP appears beside it.
  EXPECT_EQ(RunViewer(dir, "import --force TITLE.VDT").status, VIEWER_OK);
  EXPECT_EQ(RunViewer(dir, "title.zep").out, RunViewer(dir, "TITLE.VDT").out);
  EXPECT_FALSE(std::filesystem::exists(dir.Path() + "/TITLE.ZEP"));
}

}  // namespace
}  // namespace zepc
