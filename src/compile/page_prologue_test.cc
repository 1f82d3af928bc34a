/*
 * Runs the page prologue and its file search on real files, and checks the bytes left in the code
 * buffer or the error number and name of a failing file. The fixture holds one page, option set
 * and buffer for each test: Chain fills the page's list, and Emit runs the prologue while the
 * console is captured. Codes pile up in a buffer, so the tests with a table of cases take a new
 * page and buffer for each case.
 */
#include "compile/page_prologue.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"
#include "support/test_paths.h"

namespace zepc {
namespace {

// The text has to fit the chars array and a length of one byte. Characters behind the new length
// keep their old values.
void SetStored(StoredString& s, std::string_view text) {
  s.length = static_cast<std::uint8_t>(text.size());
  for (std::size_t i = 0; i < text.size(); ++i)
    s.chars[i] = static_cast<std::uint8_t>(text[i]);
}

std::string AllCodes(const CodeBuffer& codes) {
  return CodeBytes(codes);
}

// Each test runs in a temporary directory of its own, which is the current
// directory, since names are tried there first.
class PagePrologue : public ::testing::Test {
 protected:
  void SetUp() override {
    // With a null buffer getcwd allocates the string itself, which is why TearDown frees it.
    previous_ = getcwd(nullptr, 0);
    ASSERT_EQ(chdir(dir_.Path().c_str()), 0);
  }
  void TearDown() override {
    // Leaves the temporary directory before dir_ is destroyed with the fixture.
    ASSERT_EQ(chdir(previous_), 0);
    free(previous_);
  }
  // The page asks for the chained files of list.
  void Chain(std::string_view list) {
    page_.header.chainFiles = 1;
    SetStored(page_.chainList, list);
  }
  // Runs the prologue; the console text, which must stay empty, goes to output.
  bool Emit() {
    // The capture has to be in place before the prologue runs. codes_ is not emptied, so a second
    // Emit in one test appends behind the first.
    ConsoleCapture capture;
    const bool ok = EmitPagePrologue(page_, options_, codes_).Ok();
    output_ = capture.Text();
    return ok;
  }

  testing::TempDir dir_;
  char* previous_ = nullptr;
  PageImage page_{};
  ProgramOptions options_;
  CodeBuffer codes_;
  std::string output_;
};

TEST_F(PagePrologue, OpeningCodesInOrder) {
  // Expected bytes in order: the prefix, the cursor code (0x11 on, 0x14 off), five bytes from 0x1f
  // for the status row, and 0x0c for the cleared screen. The prefix "#27'[2J'" becomes 0x1b and
  // the quoted text.
  struct {
    std::uint8_t startCursor, clearStatusRow, clearScreen;
    std::string_view prefix;
    std::string_view bytes;
  } const cases[] = {
      {0, 0, 0, "", ""},
      {1, 1, 1, "", "\x11\x1f\x40\x41\x18\x0a\x0c"},
      {2, 1, 1, "", "\x14\x1f\x40\x41\x18\x0a\x0c"},
      {255, 0, 0, "", "\x14"},
      {0, 1, 0, "", "\x1f\x40\x41\x18\x0a"},
      // Any byte but 0 clears the status row.
      {0, 2, 0, "", "\x1f\x40\x41\x18\x0a"},
      {0, 255, 0, "", "\x1f\x40\x41\x18\x0a"},
      {0, 0, 7, "", "\x0c"},
      {1, 0, 1, "#27'[2J'", "\x1b[2J\x11\x0c"},
      {1, 0, 1, "'A' 'B'", "\x11\x0c"},  // malformed: dropped silently
      {0, 0, 0, "#128", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.prefix) + " " + std::to_string(c.startCursor));
    PageImage page{};
    page.header.startCursor = c.startCursor;
    page.header.clearStatusRow = c.clearStatusRow;
    page.header.clearScreen = c.clearScreen;
    SetStored(page.prefixLiteral, c.prefix);
    CodeBuffer codes;
    EXPECT_TRUE(EmitPagePrologue(page, options_, codes).Ok());
    EXPECT_EQ(AllCodes(codes), c.bytes);
  }
}

TEST_F(PagePrologue, ChainListIgnoredUnlessAskedFor) {
  // This list would fail with "not found" if it were read, so success shows that it was not.
  SetStored(page_.chainList, "MISSING+");
  page_.header.clearScreen = 1;
  EXPECT_TRUE(Emit());
  EXPECT_EQ(AllCodes(codes_), "\x0c");
  EXPECT_EQ(output_, "");

  // Asking for chained files with an empty list is no error. The first 0x0c is still in the
  // buffer, hence two of them.
  Chain("");
  EXPECT_TRUE(Emit());
  EXPECT_EQ(AllCodes(codes_), "\x0c\x0c");
}

TEST_F(PagePrologue, ChainedFilesComeFirstInListOrder) {
  dir_.WriteFile("fond.vdt", "<fond>");
  dir_.WriteFile("lib/cadre.vdx", "<cadre>");
  options_.CH = dir_.Path() + "/lib";
  // FOND has no dot and gets the extension from EX; CADRE.VDX keeps its own and lies only in the
  // CH directory. The files have lower-case names, so the lookup must not depend on case.
  Chain("FOND+CADRE.VDX+");
  page_.header.startCursor = 1;
  page_.header.clearScreen = 1;
  SetStored(page_.prefixLiteral, "'P'");
  EXPECT_TRUE(Emit());
  EXPECT_EQ(AllCodes(codes_), "<fond><cadre>P\x11\x0c");
  EXPECT_EQ(output_, "");
}

TEST_F(PagePrologue, SearchAsGivenThenAlongTheSearchPath) {
  dir_.WriteFile("here.vdt", "cwd");
  dir_.WriteFile("one/here.vdt", "one");
  dir_.WriteFile("one/first.vdt", "first");
  dir_.WriteFile("two/first.vdt", "second");
  dir_.WriteFile("two/last.vdt", "last");
  dir_.WriteFile("C:/VDT/drive.vdt", "C");  // a drive prefix is a plain name
  dir_.WriteFile("D:dee.vdt", "D");
  dir_.WriteFile("sub/rel.vdt", "rel");
  // Empty entries are skipped; one ending in "/" or "\" gets no second one.
  options_.CH = ";" + dir_.Path() + "/one/;;" + dir_.Path() + "\\two;C:\\VDT;D:;";
  // "here" lies in the current directory and in one, and the current directory wins; "first" lies
  // in one and two, and the earlier entry wins. "dee" is reached through "D:", joined without a
  // backslash.
  Chain("here+first+last+drive+dee+sub\\rel");
  EXPECT_TRUE(Emit());
  EXPECT_EQ(AllCodes(codes_), "cwdfirstlastCDrel");
  EXPECT_EQ(output_, "");
}

TEST_F(PagePrologue, NamesCutToTwelveBeforeTheExtension) {
  dir_.WriteFile("longname.vdt", "a");
  dir_.WriteFile("ABCDEFGHIJKL.vdx", "b");
  dir_.WriteFile("page.vdx", "c");
  options_.EX = "vdx";
  // LONGNAME.VDTXYZ is cut to LONGNAME.VDT, which has a dot and gets no further extension.
  Chain("LONGNAME.VDTXYZ+ABCDEFGHIJKLMNO+page");
  EXPECT_TRUE(Emit());
  EXPECT_EQ(AllCodes(codes_), "abc");
}

TEST_F(PagePrologue, FilesAreCopiedWhole) {
  std::string big;
  for (int i = 0; i < 2048 + 1500; ++i)
    big += static_cast<char>(i * 7);
  // 2048 bytes are exactly two blocks, so only an empty third read shows the end. The other file
  // has 3548 bytes and ends with a short block of 476.
  dir_.WriteFile("k2.vdt", big.substr(0, 2048));
  dir_.WriteFile("odd.vdt", big);
  dir_.WriteFile("empty.vdt", "");
  Chain("k2+empty+odd");
  EXPECT_TRUE(Emit());
  EXPECT_EQ(AllCodes(codes_), big.substr(0, 2048) + big);
}

TEST_F(PagePrologue, ChainErrorsStopTheList) {
  dir_.WriteFile("a.vdt", "A");
  dir_.WriteFile("b.vdt", "B");
  // A directory with a fitting name does not count as a found file and gives 2. The pipe is found
  // but refused with 5, and the test must not hang waiting for a writer.
  std::filesystem::create_directory(dir_.Path() + "/folder.vdt");
  ASSERT_EQ(mkfifo((dir_.Path() + "/pipe.vdt").c_str(), 0666), 0);
  struct {
    std::string_view list;
    std::string_view bytes;
    int number;
    std::string_view name;  // of the file that failed
  } const cases[] = {
      {"A++B", "A", 190, ""},      {"+A", "", 190, ""},         {"A+MISSING+B", "A", 2, "MISSING"},
      {"B.X", "", 2, "B.X"},       {"folder", "", 2, "folder"}, {"A+pipe", "A", 5, "pipe"},
      {"sub\\A", "", 2, "sub\\A"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.list));
    PageImage page{};
    page.header.chainFiles = 1;
    // Asks for a cleared screen so that a prologue that went on after the failure would show a
    // 0x0c.
    page.header.clearScreen = 1;
    SetStored(page.chainList, c.list);
    CodeBuffer codes;
    ConsoleCapture capture;
    const CompileStatus status = EmitPagePrologue(page, options_, codes);
    // Nothing more is appended after the failing file.
    EXPECT_EQ(AllCodes(codes), c.bytes);
    EXPECT_EQ(status.chainError, c.number);
    EXPECT_EQ(status.chainName, c.name);
    EXPECT_EQ(capture.Text(), "");
  }
}

TEST_F(PagePrologue, FoundFileThatCannotBeOpenedGivesTheSystemNumber) {
  // The exact name: a lookup without regard to case needs a descriptor too.
  dir_.WriteFile("a.VDT", "A");
  // Use up every descriptor: the file is found, but opening it fails.
  rlimit saved;
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
  rlimit low = saved;
  // Only the soft limit is lowered, so it can be raised again without privileges; a low one keeps
  // the loop below short.
  low.rlim_cur = 64;
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &low), 0);
  std::vector<int> taken;
  // Duplicates descriptor 0, which has to be open, until the system has none left to give.
  for (int fd; (fd = dup(0)) >= 0;)
    taken.push_back(fd);
  const CompileStatus status = ChainFile("a", options_, codes_);
  // Descriptors and limit are put back before the result is checked, since later tests need to
  // open files.
  for (int fd : taken)
    close(fd);
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &saved), 0);
  EXPECT_EQ(status.chainError, DOS_TOO_MANY_OPEN_FILES);
}

}  // namespace
}  // namespace zepc
