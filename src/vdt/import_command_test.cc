// vdt import run as a user runs it.
#include "vdt/import_command.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>

#include "options/page_file_name.h"
#include "pagefile/page_reader.h"
#include "platform/utf8_text.h"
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

// The stream is cut after 20 bytes, between the two mosaic characters 0x21 and 0x35. The second
// file therefore draws correctly only if the character set and attributes carry over from the
// first.
TEST(ImportCommand, PageShowsTheScreenItWasImportedFrom) {
  testing::TempDir dir;
  dir.WriteFile("first.vdt", SCREEN.substr(0, 20));
  dir.WriteFile("second.vdt", SCREEN.substr(20));
  const VdtRun imported = RunVdt(dir, "import first.vdt second.vdt");
  EXPECT_EQ(imported.status, VDT_OK);
  EXPECT_EQ(imported.err, "");
  // No -o was given, so the page takes its name from the first file and not from the second.
  ASSERT_TRUE(std::filesystem::exists(dir.Path() + "/first.ZEP"));
  const VdtRun original = RunVdt(dir, "show first.vdt second.vdt");
  const VdtRun fromPage = RunVdt(dir, "show first.ZEP");
  EXPECT_EQ(fromPage.status, VDT_OK);
  // Compares what vdt show prints for the page with what it prints for the two streams.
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
      {"import -o status.vdt status.vdt", VDT_USAGE,
       "vdt: the output status.vdt would hold a page file: give it a name ending in .zep\n"
       "Try 'vdt import --help'.\n"},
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
}

// The default page name is one zepc loads: cut to 8 characters, without the
// characters where zepc ends a name or starts an option, and made unique when
// the cut name is taken.
TEST(ImportCommand, DefaultPageNameIsOneZepcLoads) {
  const std::set<std::string> taken = {"BWANAFR_.ZEP", "BWANAF~1.ZEP", "TITLE.ZEP"};
  const auto isTaken = [&](const std::string& name) {
    return taken.count(UpperCaseUtf8(name)) != 0;
  };
  struct Case {
    std::string file;
    std::string page;
  };
  const Case cases[] = {
      {"pages/home.vdt", "home.ZEP"},
      {"noext", "noext.ZEP"},
      {"title.vdt", "title.ZEP"},  // fits whole: an existing page is refused, not renamed
      {"12345678.vdt", "12345678.ZEP"},
      {"long_name.vdt", "long_nam.ZEP"},
      {"../shared/vdt/bwanafr__3610_vdts_atari.vdt", "bwanaf~2.ZEP"},
      {"corslyn__meteo.degage.vdt", "corslyn_.ZEP"},
      {"my-page.vdt", "my_page.ZEP"},
      {"a b.c.vdt", "a_b_c.ZEP"},
      {"\u00e9t\u00e9printemps.vdt", "\u00e9t\u00e9print.ZEP"},
      {"-", ""},
  };
  for (const Case& c : cases) {
    const std::string page = DefaultPagePath(c.file, isTaken);
    EXPECT_EQ(page, c.page) << c.file;
    EXPECT_TRUE(page.empty() || ZepcLoadsPageNamed(page)) << page;
  }
  const auto allTaken = [](const std::string&) { return true; };
  EXPECT_EQ(DefaultPagePath("long_name.vdt", allTaken), "long_nam.ZEP");
  std::set<std::string> many;
  for (int i = 0; i < 12; ++i)
    many.insert(DefaultPagePath("annuaire_" + std::to_string(i) + ".vdt",
                                [&](const std::string& n) { return many.count(n) != 0; }));
  EXPECT_EQ(many.size(), 12u);
  EXPECT_TRUE(many.count("annua~10.ZEP"));
}

// Pages imported from the real files of the shared folder, whose names are
// all longer than 8 characters and share their first ones, each load in zepc
// by the name vdt tells; a page named with -o that zepc cannot load is told.
TEST(ImportCommand, ImportedPagesLoadInZepc) {
  const std::string shared = testing::SourceDir() + "/../shared/vdt";
  if (!std::filesystem::is_directory(shared)) GTEST_SKIP() << "no " << shared;
  testing::TempDir dir;
  struct Case {
    std::string file;
    std::string page;
    std::string err;
  };
  const Case cases[] = {
      {"bwanafr__3611_3611.vdt", "bwanafr_",
       "vdt: the page file is bwanafr_.ZEP: zepc bwanafr_ compiles it\n"},
      {"bwanafr__3614_3614.vdt", "bwanaf~1",
       "vdt: the page file is bwanaf~1.ZEP: zepc bwanaf~1 compiles it\n"},
  };
  for (const Case& c : cases) {
    const VdtRun imported = RunVdt(dir, "import " + shared + "/" + c.file);
    EXPECT_EQ(imported.status, VDT_OK) << c.file;
    EXPECT_EQ(imported.err, c.err) << c.file;
    const testing::ProgramRun compiled = testing::RunZepc(dir, c.page);
    EXPECT_TRUE(compiled.output.ends_with("Ok.\r\n")) << c.page << ": " << compiled.output;
  }
  const VdtRun named = RunVdt(dir, "import -o long_name.zep " + shared + "/bwanafr__3611_3611.vdt");
  EXPECT_EQ(named.status, VDT_OK);
  EXPECT_EQ(named.err,
            "vdt: warning: zepc cannot load long_name.zep by that name: it would look for "
            "LONG_NAM.ZEP (a page name has at most 8 characters before .ZEP, and no '.', '-', '/' "
            "or space)\n");
  EXPECT_TRUE(std::filesystem::exists(dir.Path() + "/long_name.zep"));
}

// Pages that zepc's default settings draw wrong come back with the screen
// they were imported from: vdt diff finds no differing cell.
TEST(ImportCommand, ImportedPageDrawsTheSameScreen) {
  std::string concealedRows = "\x0c";
  // Puts concealed text at column 3 of three rows. The row byte is 0x40 plus the row, so 0x51 to
  // 0x53 are rows 17 to 19.
  for (const char row : {'\x51', '\x52', '\x53'})
    concealedRows += std::string{'\x1f', row, '\x43'} + "\x1bX\x1bT secret";
  // The first two streams differ only in the closing sequence that lifts the mask, so the page has
  // to bring back the mask state as well as the cells.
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
    // A new directory for each case: a.zep left by the case before would make the import refuse,
    // as --force is not given.
    testing::TempDir dir;
    dir.WriteFile("a.vdt", c.stream);
    const VdtRun imported = RunVdt(dir, "import -o a.zep a.vdt");
    EXPECT_EQ(imported.status, VDT_OK) << c.name;
    EXPECT_EQ(imported.err, "") << c.name;
    // The diff compiles a.zep and compares the result with the stream, so this covers the whole
    // way there and back. Status 0 is its answer for equal screens.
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
  dir.WriteFile("frame", SCREEN);
  dir.WriteFile("TITLE.VDT", SCREEN);
  struct Case {
    std::string args;
    std::string err;
  };
  const Case cases[] = {
      {"import T.ZEP",
       "vdt: cannot import T.ZEP: it is a page file, not a videotex stream (zepc compiles "
       "it)\n"},
      {"import -o frame frame",
       "vdt: the page file frame is one of the files to import: name another with -o\n"},
      {"import TITLE.VDT",
       "vdt: TITLE.ZEP (as title.zep) already exists: give --force to replace it, or another "
       "name with -o\n"},

  };
  for (const Case& c : cases) {
    const VdtRun run = RunVdt(dir, c.args);
    EXPECT_EQ(run.status, VDT_FAILED) << c.args;
    EXPECT_EQ(run.err, c.err) << c.args;
  }
  EXPECT_EQ(testing::ReadText(dir.Path() + "/T.ZEP"), page);
  EXPECT_EQ(testing::ReadText(dir.Path() + "/title.zep"), page);
  EXPECT_EQ(testing::ReadText(dir.Path() + "/frame"), SCREEN);
  EXPECT_EQ(RunVdt(dir, "import --force TITLE.VDT").status, VDT_OK);
  EXPECT_EQ(RunVdt(dir, "show title.zep").out, RunVdt(dir, "show TITLE.VDT").out);
  EXPECT_FALSE(std::filesystem::exists(dir.Path() + "/TITLE.ZEP"));
}

}  // namespace
}  // namespace zepc
