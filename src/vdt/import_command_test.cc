// vdt import run as a user runs it.
#include "vdt/import_command.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "pagefile/page_reader.h"
#include "support/program_run.h"
#include "support/test_paths.h"
#include "support/vdt_run.h"
#include "vdt/commands.h"

namespace zepc {
namespace {

using testing::RunVdt;
using testing::VdtRun;

// A red title on a blue band, separated mosaic, a double-size letter.
const std::string SCREEN =
    "\x0c\x1f\x42\x41\x1b"
    "A\x1bT Titre\x0d\x0a\x0e\x1bZ\x21\x35\x1f\x45\x41\x1bOW";

TEST(ImportCommand, PageShowsTheScreenItWasImportedFrom) {
  testing::TempDir dir;
  dir.WriteFile("first.vdt", SCREEN.substr(0, 20));
  dir.WriteFile("second.vdt", SCREEN.substr(20));
  const VdtRun imported = RunVdt(dir, "import first.vdt second.vdt");
  EXPECT_EQ(imported.status, VDT_OK);
  EXPECT_EQ(imported.err, "");
  ASSERT_TRUE(std::filesystem::exists(dir.Path() + "/first.ZEP"));
  const VdtRun original = RunVdt(dir, "show first.vdt second.vdt");
  const VdtRun fromPage = RunVdt(dir, "show first.ZEP");
  EXPECT_EQ(fromPage.status, VDT_OK);
  EXPECT_EQ(fromPage.out, original.out);
  auto page = std::make_unique<PageImage>();
  ASSERT_TRUE(LoadPage(dir.Path() + "/first.ZEP", *page).Ok());
  EXPECT_EQ(page->CellAt(1, 1).ch, 'T');  // screen row 2, after the delimiter
}

TEST(ImportCommand, WarningsOutputNamesAndErrors) {
  testing::TempDir dir;
  dir.WriteFile("status.vdt",
                "\x0c\x1f\x40\x41Hi\x0a"
                "A");
  const VdtRun warned = RunVdt(dir, "import -o s.zep - <status.vdt");
  EXPECT_EQ(warned.status, VDT_OK);
  EXPECT_TRUE(warned.err.starts_with("vdt: warning: the status row holds 2 characters"))
      << warned.err;
  EXPECT_TRUE(std::filesystem::exists(dir.Path() + "/s.zep"));

  struct Case {
    std::string args;
    int status;
    std::string err;
  };
  const Case cases[] = {
      {"import", VDT_USAGE, "vdt: no file to import\nTry 'vdt import --help'.\n"},
      {"import - <status.vdt", VDT_USAGE,
       "vdt: standard input first: give the page file with -o\n"
       "Try 'vdt import --help'.\n"},
      {"import -x a.vdt", VDT_USAGE, "vdt: unknown option '-x'\nTry 'vdt import --help'.\n"},
      {"import none.vdt", VDT_FAILED, "vdt: cannot read none.vdt: No such file or directory\n"},
      {"import --output=no/p.zep status.vdt", VDT_FAILED,
       "vdt: warning: the status row holds 2 characters (0 of them spaces); a page file has "
       "no status row: left out\nvdt: cannot write no/p.zep: No such file or directory\n"},
  };
  for (const Case& c : cases) {
    const VdtRun run = RunVdt(dir, c.args);
    EXPECT_EQ(run.status, c.status) << c.args;
    EXPECT_EQ(run.err, c.err) << c.args;
  }
  const VdtRun help = RunVdt(dir, "import --help");
  EXPECT_EQ(help.status, VDT_OK);
  EXPECT_EQ(help.out, CommandHelp(IMPORT_COMMAND));
  EXPECT_EQ(DefaultPagePath("pages/home.vdt"), "home.ZEP");
  EXPECT_EQ(DefaultPagePath("noext"), "noext.ZEP");
}

// Pages that zepc's default settings draw wrong come back with the screen
// they were imported from: vdt diff finds no differing cell.
TEST(ImportCommand, ImportedPageDrawsTheSameScreen) {
  std::string concealedRows = "\x0c";
  for (const char row : {'\x51', '\x52', '\x53'})
    concealedRows += std::string{'\x1f', row, '\x43'} + "\x1bX\x1bT secret";
  const struct {
    const char* name;
    std::string stream;
  } cases[] = {
      {"concealed rows, unmasked", concealedRows + "\x1b# _"},
      {"concealed rows, masked", concealedRows},
      {"mosaics over double-height text",
       "\x0c\x1f\x43\x41\x1bMBIG\x1f\x42\x41\x0e\x1b"
       "C\x7f\x7f\x7f"},
      {"space right of a separated mosaic", "\x0c\x0e\x1bT\x1bZ\x30\x0f\x1bY\x1bT ABC"},
      {"covered half of a character written over", "\x0c\x1bQ \x1bNW\x1f\x41\x42\x1bLx"},
  };
  for (const auto& c : cases) {
    testing::TempDir dir;
    dir.WriteFile("a.vdt", c.stream);
    const VdtRun imported = RunVdt(dir, "import -o a.zep a.vdt");
    EXPECT_EQ(imported.status, VDT_OK) << c.name;
    EXPECT_EQ(imported.err, "") << c.name;
    const VdtRun diff = RunVdt(dir, "diff a.vdt a.zep");
    EXPECT_EQ(diff.status, 0) << c.name;
    EXPECT_EQ(diff.out, "0 differing cells\n") << c.name;
  }
}

// The commands that once replaced a page or a videotex file without a word.
// The two shared pages that download their own characters: imported, then
// compiled by zepc, they draw the same picture, their downloads chained in
// from the file beside the page.
TEST(ImportCommand, DownloadedCharactersComeBackThroughZepc) {
  const std::string shared = testing::SourceDir() + "/../shared/vdt/";
  for (const char* name : {"miedit__minitel-wants-you.vdt", "corslyn__meteo.degage.vdt"}) {
    SCOPED_TRACE(name);
    if (!std::filesystem::exists(shared + name)) GTEST_SKIP() << "no shared videotex files";
    testing::TempDir dir;
    dir.WriteFile("orig.vdt", testing::ReadText(shared + name));
    const VdtRun imported = RunVdt(dir, "import orig.vdt -o page.zep");
    ASSERT_EQ(imported.status, VDT_OK) << imported.err;
    EXPECT_NE(imported.err.find("are in PAGE.DRC, chained in front of the page"), std::string::npos)
        << imported.err;
    EXPECT_EQ(imported.err.find("cannot draw"), std::string::npos) << imported.err;
    const testing::ProgramRun compiled = testing::RunZepc(dir, "page");
    ASSERT_TRUE(compiled.output.ends_with("Ok.\r\n")) << compiled.output;
    const VdtRun diff = RunVdt(dir, "diff orig.vdt PAGE.VDT");
    EXPECT_EQ(diff.out, "0 differing cells\n") << diff.err;
    // The page needs the chained file: zepc tells when it is missing.
    std::filesystem::remove(dir.Path() + "/PAGE.DRC");
    EXPECT_FALSE(testing::RunZepc(dir, "page").output.ends_with("Ok.\r\n"));
    // An existing file of that name is not replaced unasked.
    std::filesystem::create_directory(dir.Path() + "/sub");
    dir.WriteFile("sub/PAGE.DRC", "mine");
    const VdtRun refused = RunVdt(dir, "import orig.vdt -o sub/page.zep");
    EXPECT_NE(refused.status, VDT_OK);
    EXPECT_NE(refused.err.find("PAGE.DRC already exists"), std::string::npos) << refused.err;
    EXPECT_EQ(testing::ReadText(dir.Path() + "/sub/PAGE.DRC"), "mine");
    EXPECT_FALSE(std::filesystem::exists(dir.Path() + "/sub/page.zep"));
  }
}

TEST(ImportCommand, NeverDestroysAFile) {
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
  const Case cases[] = {
      {"import T.ZEP",
       "vdt: cannot import T.ZEP: it is a page file, not a videotex stream (zepc compiles "
       "it)\n"},
      {"import -o frame.vdt frame.vdt",
       "vdt: the page file frame.vdt is one of the files to import: name another with -o\n"},
      {"import TITLE.VDT",
       "vdt: TITLE.ZEP (as title.zep) already exists: give --force to replace it\n"},
  };
  for (const Case& c : cases) {
    const VdtRun run = RunVdt(dir, c.args);
    EXPECT_EQ(run.status, VDT_FAILED) << c.args;
    EXPECT_EQ(run.err, c.err) << c.args;
  }
  EXPECT_EQ(testing::ReadText(dir.Path() + "/T.ZEP"), page);
  EXPECT_EQ(testing::ReadText(dir.Path() + "/title.zep"), page);
  EXPECT_EQ(testing::ReadText(dir.Path() + "/frame.vdt"), SCREEN);
  EXPECT_EQ(RunVdt(dir, "import --force TITLE.VDT").status, VDT_OK);
  EXPECT_EQ(RunVdt(dir, "show title.zep").out, RunVdt(dir, "show TITLE.VDT").out);
  EXPECT_FALSE(std::filesystem::exists(dir.Path() + "/TITLE.ZEP"));
}

}  // namespace
}  // namespace zepc
