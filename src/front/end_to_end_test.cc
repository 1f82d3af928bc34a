// The built zepc program run in a directory of its own: a page file in, a
// videotex file and the console lines out.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <set>
#include <string>

#include "codebuf/code_buffer.h"
#include "compile/compile_page.h"
#include "front/main_sequence.h"
#include "options/options.h"
#include "options/page_settings.h"
#include "support/page_builder.h"
#include "support/shell_run.h"
#include "support/test_paths.h"

namespace zepc {
namespace {

using testing::DefaultPage;
using testing::Entries;
using testing::PageFileOf;
using testing::PutText;
using testing::ReadText;
using testing::SetStoredText;
using testing::TempDir;

const std::string BANNER_LINE = std::string(MSG_BANNER) + "\r\n";

// Runs the program in dir with a PATH that holds no configuration file, its
// standard input empty. shellPrefix runs first in the same shell (limits).
std::string RunZepc(const TempDir& dir, const std::string& args,
                    const std::string& shellPrefix = "") {
  const testing::ProgramRun run =
      testing::RunShell("cd '" + dir.Path() + "' && " + shellPrefix + " PATH=/nonexistent '" +
                        testing::ProgramPath() + "' " + args);
  // No run here has an option error: a run that did not end with "Ok." failed.
  EXPECT_EQ(run.status, run.output.ends_with("Ok.\r\n") ? STATUS_OK : STATUS_FAILED)
      << args << ": " << run.output;
  return run.output;
}

bool Exists(const TempDir& dir, const std::string& name) {
  return std::filesystem::exists(dir.Path() + "/" + name);
}

// The codes compiled in this process for the page, with the options the
// program settles from its header.
std::string CompiledCodes(const PageImage& page, ProgramOptions options = {}) {
  MarkUndecidedOptions(options);
  EXPECT_TRUE(SettleOptionsFromPage(options, page.header));
  CodeBuffer codes;
  EXPECT_TRUE(CompilePage(page, options, codes).Ok());
  return CodeBytes(codes);
}

PageImage TextPage() {
  PageImage page = DefaultPage();
  PutText(page, 0, 0, "Bonjour", ATTR_DEFAULT);
  PutText(page, 5, 10, "AAAAAAAAAAAA", ATTR_DEFAULT | 2);
  return page;
}

// Every cell a different mosaic character and colour with repetition off: a
// few thousand codes.
PageImage LargePage() {
  PageImage page = DefaultPage();
  page.header.pageOR = 0;
  std::mt19937 random(7);
  for (Cell& cell : page.cells)
    cell = Cell{static_cast<std::uint8_t>(0x21 + random() % 0x1F),
                static_cast<Attr>(ATTR_MOSAIC | ATTR_STEADY | random() % 64)};
  return page;
}

std::string StatisticsLine(std::size_t n, const std::string& name, const std::string& after) {
  const std::size_t hundredths = (100 * n + 60) / 120;
  char time[32];
  std::snprintf(time, sizeof time, "%zu.%02zu", hundredths / 100, hundredths % 100);
  return std::to_string(n) + " codes (" + time + "s) dans '" + name + "'" + after;
}

TEST(EndToEnd, WritesTheCompiledPageAndEndsWithOk) {
  TempDir dir;
  const PageImage page = TextPage();
  dir.WriteFile("PAGE.ZEP", PageFileOf(page, SCREEN_REPEAT_RUNS));
  const std::string codes = CompiledCodes(page);
  EXPECT_EQ(RunZepc(dir, "page"),
            BANNER_LINE + StatisticsLine(codes.size(), "PAGE.VDT", " ... Ok.\r\n"));
  EXPECT_EQ(ReadText(dir.Path() + "/PAGE.VDT"), codes);
  EXPECT_EQ(Entries(dir.Path()), (std::set<std::string>{"PAGE.VDT", "PAGE.ZEP"}));
}

// The difference against the file replaced, in every direction and beyond
// 16 bits.
TEST(EndToEnd, StatisticsLineGivesTheSizeDifference) {
  TempDir dir;
  const PageImage page = TextPage();
  dir.WriteFile("PAGE.ZEP", PageFileOf(page));
  const std::size_t n = CompiledCodes(page).size();
  struct Case {
    std::size_t oldSize;
    std::string difference;
  };
  const Case cases[] = {
      {n, "  (0) ... "},
      {n + 7, "  (-7) ... "},
      {n - 5, "  (+5) ... "},
      {0, "  (+" + std::to_string(n) + ") ... "},
      {70000, "  (" + std::to_string(static_cast<long>(n) - 70000) + ") ... "},
  };
  for (const Case& c : cases) {
    dir.WriteFile("PAGE.VDT", std::string(c.oldSize, 'x'));
    EXPECT_EQ(RunZepc(dir, "page"),
              BANNER_LINE + StatisticsLine(n, "PAGE.VDT", c.difference + "Ok.\r\n"))
        << c.oldSize;
    EXPECT_EQ(ReadText(dir.Path() + "/PAGE.VDT").size(), n);
  }
}

// The statistics line is shown, then the failure completes it; the page is
// not written and nothing is left behind.
TEST(EndToEnd, DestinationThatCannotBeWritten) {
  TempDir dir;
  const PageImage page = TextPage();
  dir.WriteFile("PAGE.ZEP", PageFileOf(page));
  const std::size_t n = CompiledCodes(page).size();
  std::filesystem::create_directory(dir.Path() + "/PAGE.VDT");
  std::filesystem::create_directory(dir.Path() + "/locked");
  chmod((dir.Path() + "/locked").c_str(), 0555);
  struct Case {
    std::string args, name, error;
  };
  std::vector<Case> cases = {
      {"page /SV=missing", "MISSING\\PAGE.VDT", "3"},
      {"page", "PAGE.VDT", "5"},  // a directory holds the name
  };
  // The system lets its administrator write anywhere.
  if (geteuid() != 0) cases.push_back({"page /SV=locked", "LOCKED\\PAGE.VDT", "5"});
  for (const Case& c : cases) {
    EXPECT_EQ(
        RunZepc(dir, c.args),
        BANNER_LINE + StatisticsLine(n, c.name, " ... Disque erreur n\xF8" + c.error + "\r\n"))
        << c.args;
  }
  EXPECT_TRUE(Entries(dir.Path() + "/locked").empty());
  EXPECT_EQ(Entries(dir.Path()), (std::set<std::string>{"PAGE.VDT", "PAGE.ZEP", "locked"}));
  chmod((dir.Path() + "/locked").c_str(), 0755);
}

// A write cut short by a file size limit fails and keeps the previous file.
TEST(EndToEnd, ShortWriteKeepsThePreviousFile) {
  TempDir dir;
  const PageImage page = LargePage();
  dir.WriteFile("PAGE.ZEP", PageFileOf(page));
  const std::size_t n = CompiledCodes(page).size();
  ASSERT_GT(n, 4096u);
  const std::string old = "the previous page";
  dir.WriteFile("PAGE.VDT", old);
  const std::string difference = "  (+" + std::to_string(n - old.size()) + ") ... ";
  EXPECT_EQ(RunZepc(dir, "page", "trap '' XFSZ; ulimit -f 2;"),
            BANNER_LINE + StatisticsLine(n, "PAGE.VDT",
                                         difference + "Disque erreur n\xF8"
                                                      "101\r\n"));
  EXPECT_EQ(ReadText(dir.Path() + "/PAGE.VDT"), old);
  EXPECT_EQ(Entries(dir.Path()), (std::set<std::string>{"PAGE.VDT", "PAGE.ZEP"}));
}

TEST(EndToEnd, ChainedFiles) {
  TempDir dir;
  dir.WriteFile("frames/FOND.VDT", "\x0c\x0e\x5f\x12\x67");
  dir.WriteFile("A.VDT", "A");
  PageImage page = TextPage();
  page.header.chainFiles = 1;
  page.header.clearScreen = 0;
  struct Case {
    std::string list;
    std::string line;  // empty: the page compiles
  };
  const Case cases[] = {
      {"FOND", ""},
      {"A+NOFILE",
       "Erreur disque n\xF8"
       "2 lors du chainage\r\n"},
      {"A++FOND",
       "Erreur disque n\xF8"
       "190 lors du chainage\r\n"},
  };
  for (const Case& c : cases) {
    SetStoredText(page.chainList, c.list);
    dir.WriteFile("PAGE.ZEP", PageFileOf(page));
    std::filesystem::remove(dir.Path() + "/PAGE.VDT");
    const std::string output = RunZepc(dir, "page /CH=frames");
    if (c.line.empty()) {
      ProgramOptions options;
      options.CH = dir.Path() + "/frames";
      const std::string codes = CompiledCodes(page, options);
      EXPECT_TRUE(codes.starts_with("\x0c\x0e\x5f\x12\x67"));
      EXPECT_EQ(output, BANNER_LINE + StatisticsLine(codes.size(), "PAGE.VDT", " ... Ok.\r\n"));
      EXPECT_EQ(ReadText(dir.Path() + "/PAGE.VDT"), codes);
    } else {
      EXPECT_EQ(output, BANNER_LINE + c.line) << c.list;
      EXPECT_FALSE(Exists(dir, "PAGE.VDT")) << c.list;
    }
  }
}

// The configuration file sets options, the command line wins over it, and
// an explicit display order wins over the page's.
TEST(EndToEnd, OptionsFromTheConfigurationFileTheCommandLineAndThePage) {
  TempDir dir;
  PageImage page = TextPage();
  page.header.pageDisplayOrder = static_cast<std::uint8_t>(ORDER_ROLL_UP);
  dir.WriteFile("PAGE.ZEP", PageFileOf(page));
  dir.WriteFile("ZEPC.CFG", "/EX=vdx\r\n/OR-\r\n");
  const std::string roll = "\x1b\x3a\x69\x43";

  EXPECT_TRUE(RunZepc(dir, "page").ends_with("dans 'PAGE.VDX' ... Ok.\r\n"));
  const std::string fromConfig = ReadText(dir.Path() + "/PAGE.VDX");
  EXPECT_NE(fromConfig.find(roll), std::string::npos);
  EXPECT_EQ(fromConfig.find('\x12'), std::string::npos);  // no REP with /OR-

  EXPECT_TRUE(RunZepc(dir, "page /EX=out /MHB /OR+").ends_with("dans 'PAGE.OUT' ... Ok.\r\n"));
  const std::string fromCommandLine = ReadText(dir.Path() + "/PAGE.OUT");
  EXPECT_EQ(fromCommandLine.find(roll), std::string::npos);
  EXPECT_NE(fromCommandLine.find('\x12'), std::string::npos);
}

// The README's example run, on every example page.
TEST(EndToEnd, ExamplesCompile) {
  TempDir dir;
  const std::string examples = testing::SourceDir() + "/examples";
  int pages = 0;
  for (const auto& entry : std::filesystem::directory_iterator(examples)) {
    const std::string name = entry.path().filename().string();
    if (entry.path().extension() == ".zep") ++pages;
    if (entry.path().extension() == ".zep" || name == "frame.vdt")
      std::filesystem::copy_file(entry.path(), dir.Path() + "/" + name);
  }
  ASSERT_GE(pages, 3);
  for (const std::string page : {"title", "mosaic", "chain"}) {
    const std::string output = RunZepc(dir, page);
    EXPECT_TRUE(output.ends_with(" ... Ok.\r\n")) << output;
  }
  const std::string frame = ReadText(dir.Path() + "/frame.vdt");
  EXPECT_TRUE(ReadText(dir.Path() + "/CHAIN.VDT").starts_with(frame));
}

}  // namespace
}  // namespace zepc
