// Bad input of every kind the program reads, run through the built program:
// the page file, the configuration file and the chained files. Each run
// prints a clear line, writes no output file unless the page was compiled,
// and ends with a status other than 0 unless it printed "Ok.".
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "pagefile/page_format.h"
#include "support/page_builder.h"
#include "support/program_run.h"
#include "support/test_paths.h"

namespace zepc {
namespace {

using namespace std::string_literals;
using testing::PageBuilder;
namespace fs = std::filesystem;

constexpr std::string_view LOAD_FAILED = "Impossible de charger le fichier ZEP\r\n";
// Compared exactly, so the seconds printed must not depend on how long the run takes. It is also
// the result for a page file without any chunk.
const std::string OK_LINE = "1 codes (0.01s) dans 'PAGE.VDT' ... Ok.\r\n";

// A page of one cell and its strings, in every kind of chunk.
struct SamplePageFile {
  std::string bytes;
  std::vector<std::size_t> chunkEnds;  // lengths at which the file is whole
};

// The mark taken before any chunk makes chunkEnds[0] the length of the bare file start; 1 to 4
// follow the screen, the header, the prefix and the suffix. The cut test uses these indexes, so a
// chunk added in between shifts its cases.
SamplePageFile MakeSamplePageFile() {
  PageImage page = testing::DefaultPage();
  // This cell lets the code count show how much was loaded: 2 codes with screen and header,
  // against 1 for a page without chunks, and 4 once both strings are there.
  testing::PutText(page, 0, 0, "A", ATTR_DEFAULT);
  SamplePageFile file;
  PageBuilder builder;
  const auto mark = [&] { file.chunkEnds.push_back(builder.Bytes().size()); };
  mark();
  builder.Screen({testing::ScreenSubChunk(SCREEN_RAW, page.cells)});
  mark();
  builder.Header(page.header);
  mark();
  builder.String(CHUNK_PREFIX, "'x'");
  mark();
  builder.String(CHUNK_SUFFIX, "#13");
  mark();
  file.bytes = builder.Bytes();
  return file;
}

TEST(BadInput, PageFileThatIsADirectoryOrEmptyOrUnreadable) {
  testing::TempDir dir;
  fs::create_directory(dir.Path() + "/DIR.ZEP");
  dir.WriteFile("EMPTY.ZEP", "");
  dir.WriteFile("TINY.ZEP", "zep");
  dir.WriteFile("OTHER.ZEP", "PK\x03\x04 an archive"s);
  const struct {
    // The page name as typed, in lower case and without an extension; "dir" leads to DIR.ZEP.
    std::string args;
    // The whole output after the banner. The expected exit status is worked out from it too.
    std::string lines;
  } cases[] = {
      {"dir", "disk error : 5\r\n"s + std::string(LOAD_FAILED)},
      {"empty", "disk error : 191\r\ndisk error : 100\r\n"s + std::string(LOAD_FAILED)},
      {"tiny", "disk error : 191\r\ndisk error : 100\r\n"s + std::string(LOAD_FAILED)},
      {"other", "disk error : 191\r\n"s + std::string(LOAD_FAILED)},
      {"missing", "disk error : 2\r\n"s + std::string(LOAD_FAILED)},
      // The shell takes one backslash of the pair.
      {"nodir\\\\page", "disk error : 3\r\n"s + std::string(LOAD_FAILED)},
  };
  // Taken after the input files are made and before the first run, so the comparison after the
  // loop shows that no failed run left a file behind.
  const std::set<std::string> before = testing::Entries(dir.Path());
  for (const auto& c : cases) {
    const testing::ProgramRun run = testing::RunZepc(dir, c.args);
    EXPECT_EQ(run.status, testing::StatusForOutput(c.lines)) << c.args;
    EXPECT_EQ(testing::AfterBanner(run.output), c.lines) << c.args;
  }
  EXPECT_EQ(testing::Entries(dir.Path()), before);

  testing::OtherUser other(dir);
  // GTEST_SKIP leaves the test at once, so the cases that need no second user have to come before
  // it.
  if (!other.Usable()) GTEST_SKIP() << "the program cannot be run as another user here";
  dir.WriteFile("work/LOCKED.ZEP", MakeSamplePageFile().bytes);
  // Write permission alone, so opening the file for reading is refused. The run needs another user
  // because root can read a file whatever its permission bits say.
  fs::permissions(other.WorkDir() + "/LOCKED.ZEP", fs::perms::owner_write);
  const testing::ProgramRun run = other.Run("locked");
  // The file holds a valid page, so the error can only come from the refused access.
  EXPECT_EQ(testing::AfterBanner(run.output), "disk error : 5\r\n"s + std::string(LOAD_FAILED));
}

// A cut inside a field must give error 100, while a cut between two chunks cannot be told from a
// shorter page and compiles. The cuts fall in the file start, in a chunk's 3-byte head, 1000 bytes
// into the raw cells, one byte before the end of the header, and between a string chunk's head and
// its text.
TEST(BadInput, PageFileCutShortFailsInsideAFieldAndLoadsAtAChunkEnd) {
  testing::TempDir dir;
  const SamplePageFile sample = MakeSamplePageFile();
  const std::size_t rawStart = sample.chunkEnds[0] + 7;  // type, length, count, sub-chunk head
  const struct {
    std::size_t length;
    std::string lines;
  } cases[] = {
      {2, "disk error : 191\r\ndisk error : 100\r\n"s + std::string(LOAD_FAILED)},
      {5, "disk error : 100\r\n"s + std::string(LOAD_FAILED)},
      {sample.chunkEnds[0] + 2, "disk error : 100\r\n"s + std::string(LOAD_FAILED)},
      {rawStart + 1000, "disk error : 100\r\n"s + std::string(LOAD_FAILED)},
      {sample.chunkEnds[2] - 1, "disk error : 100\r\n"s + std::string(LOAD_FAILED)},
      {sample.chunkEnds[3] + 3, "disk error : 100\r\n"s + std::string(LOAD_FAILED)},
      {sample.bytes.size() - 1, "disk error : 100\r\n"s + std::string(LOAD_FAILED)},
      // At the end of a chunk the file is whole: a page without its strings.
      {sample.chunkEnds[0], OK_LINE},
      {sample.chunkEnds[2], "2 codes (0.02s) dans 'PAGE.VDT' ... Ok.\r\n"},
      {sample.bytes.size(), "4 codes (0.03s) dans 'PAGE.VDT' ... Ok.\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("cut at " + std::to_string(c.length) + " of " +
                 std::to_string(sample.bytes.size()));
    // Removes the output of the case before, so that the check for PAGE.VDT below speaks of this
    // run alone.
    fs::remove(dir.Path() + "/PAGE.VDT");
    dir.WriteFile("PAGE.ZEP", sample.bytes.substr(0, c.length));
    const testing::ProgramRun run = testing::RunZepc(dir, "page");
    EXPECT_EQ(run.status, testing::StatusForOutput(c.lines));
    EXPECT_EQ(testing::AfterBanner(run.output), c.lines);
    EXPECT_EQ(fs::exists(dir.Path() + "/PAGE.VDT"), c.lines.ends_with("Ok.\r\n"));
  }
}

// Far more bytes than any page: chunks that say nothing, read to the end.
TEST(BadInput, HugePageFileIsReadToItsEnd) {
  testing::TempDir dir;
  const std::string start = PageBuilder().Bytes();
  const std::string path = dir.WriteFile("PAGE.ZEP", start);
  // Zero bytes make chunks of type 0 with no body, 3 bytes each, the
  // costliest to read; one byte more is a chunk cut in its length word.
  const std::uintmax_t wholeChunks = start.size() + 3 * (3u << 20);
  // Growing a file with resize_file fills it with zero bytes, here 9437184 of them, without
  // building them in memory.
  fs::resize_file(path, wholeChunks);
  testing::ProgramRun run = testing::RunZepc(dir, "page");
  EXPECT_EQ(testing::AfterBanner(run.output), OK_LINE);
  fs::remove(dir.Path() + "/PAGE.VDT");
  // The extra byte is the type of one more chunk whose length is missing, so the same file now
  // fails to load.
  fs::resize_file(path, wholeChunks + 1);
  run = testing::RunZepc(dir, "page");
  EXPECT_EQ(testing::AfterBanner(run.output), "disk error : 100\r\n"s + std::string(LOAD_FAILED));
  // 0xFF bytes make chunks of type 255 that skip 65535 bytes each, the
  // last one past the end.
  dir.WriteFile("PAGE.ZEP", start + std::string(64u << 20, '\xFF'));
  // Each of these chunks takes 3 + 65535 = 65538 bytes, so 1023 fit whole in the 67108864 bytes
  // and the next finds only 63487 of its 65535. Skipping past the end is accepted, unlike a field
  // cut short while it is read.
  run = testing::RunZepc(dir, "page");
  EXPECT_EQ(testing::AfterBanner(run.output), OK_LINE);
}

TEST(BadInput, ConfigFileWithLongLinesNulBytesOrNoLineEnd) {
  testing::TempDir dir;
  dir.WriteFile("PAGE.ZEP", PageBuilder().Bytes());
  // With 300 spaces after "/OR+", "/FOO" starts at character 305, beyond the part of a line that
  // is looked at.
  const std::string longTail(300, ' ');
  const struct {
    std::string title;
    // Entries with a NUL inside need the s suffix or a std::string constructor; a plain literal
    // would be cut at the NUL.
    std::string config;
    // The two numbers in a message are the line and the parameter in it, both counted from 1. The
    // literals are split after \xF8 because a hex escape would take in the digit that follows.
    std::string lines;
  } cases[] = {
      {"a fault past the first 255 characters is skipped", "/OR+" + longTail + "/FOO\r\n", OK_LINE},
      {"a fault within them is found", "/CE+ /FOO" + longTail + "\r\n",
       "Option inconnu   n\xF8"
       "1  param.n\xF8"
       "2\r\n"},
      {"a line of 100000 characters counts as one line",
       "/CH=" + std::string(100000, 'C') + "\r\n/OR+ /FOO\r\n",
       "Option inconnu   n\xF8"
       "2  param.n\xF8"
       "2\r\n"},
      {"a NUL byte is part of its token", "/OR+\0\r\n"s,
       "Option inconnu   n\xF8"
       "1  param.n\xF8"
       "1\r\n"},
      {"a NUL byte alone is a page name, refused in the file", "/OR+ \0 /CE+\r\n"s,
       "Syntaxe incorrecte   n\xF8"
       "1  param.n\xF8"
       "2\r\n"},
      {"a line of NUL bytes", std::string(40, '\0') + "\r\n",
       "Syntaxe incorrecte   n\xF8"
       "1  param.n\xF8"
       "1\r\n"},
      {"a last line without a line end is read", "/OR+\r\n/CE+ /FOO",
       "Option inconnu   n\xF8"
       "2  param.n\xF8"
       "2\r\n"},
      {"a file of one line without a line end", "/OR+", OK_LINE},
      {"0x1A ends the file", "/OR+\r\n\x1A/FOO\r\n", OK_LINE},
      {"an empty file", "", OK_LINE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    fs::remove(dir.Path() + "/PAGE.VDT");
    // Replaces the configuration of the case before; the page stays the same, so any difference in
    // output comes from this file.
    dir.WriteFile("ZEPC.CFG", c.config);
    const testing::ProgramRun run = testing::RunZepc(dir, "page");
    EXPECT_EQ(run.status, testing::StatusForOutput(c.lines));
    EXPECT_EQ(testing::AfterBanner(run.output), c.lines);
  }
}

// A configuration file that cannot be read is passed over, as a missing one.
TEST(BadInput, ConfigFileThatIsADirectoryOrUnreadableIsPassedOver) {
  testing::TempDir dir;
  dir.WriteFile("PAGE.ZEP", PageBuilder().Bytes());
  fs::create_directory(dir.Path() + "/ZEPC.CFG");
  EXPECT_EQ(testing::AfterBanner(testing::RunZepc(dir, "page").output), OK_LINE);
  fs::remove(dir.Path() + "/ZEPC.CFG");
  fs::remove(dir.Path() + "/PAGE.VDT");

  testing::OtherUser other(dir);
  if (!other.Usable()) GTEST_SKIP() << "the program cannot be run as another user here";
  dir.WriteFile("work/PAGE.ZEP", PageBuilder().Bytes());
  // "/FOO" would be reported as an unknown option if the file were read, so the normal line proves
  // that it was passed over.
  dir.WriteFile("work/ZEPC.CFG", "/FOO\r\n");
  fs::permissions(other.WorkDir() + "/ZEPC.CFG", fs::perms::owner_write);
  EXPECT_EQ(testing::AfterBanner(other.Run("page").output), OK_LINE);
}

// Builds a page that chains files: the header switches chaining on and a separate chunk holds the
// list of names.
std::string ChainingPage(std::string_view list) {
  PageHeader header = testing::DefaultPage().header;
  header.chainFiles = 1;
  return PageBuilder().Header(header).String(CHUNK_CHAIN_LIST, list).Bytes();
}

TEST(BadInput, ChainedFileThatIsADirectoryOrUnreadableStopsTheRun) {
  testing::TempDir dir;
  fs::create_directory(dir.Path() + "/SUB.VDT");
  dir.WriteFile("DIR.ZEP", ChainingPage("SUB.VDT"));
  // The same directory named without its extension, to check the search as well as the exact name.
  dir.WriteFile("DIR2.ZEP", ChainingPage("SUB"));
  dir.WriteFile("GONE.ZEP", ChainingPage("GONE.VDT"));
  const struct {
    std::string args;
    std::string lines;
  } cases[] = {
      // A directory is not a file that the search finds.
      {"dir",
       "Erreur disque n\xF8"
       "2 lors du chainage\r\n"},
      {"dir2",
       "Erreur disque n\xF8"
       "2 lors du chainage\r\n"},
      {"gone",
       "Erreur disque n\xF8"
       "2 lors du chainage\r\n"},
  };
  for (const auto& c : cases) {
    const testing::ProgramRun run = testing::RunZepc(dir, c.args);
    EXPECT_EQ(run.status, testing::StatusForOutput(c.lines)) << c.args;
    EXPECT_EQ(testing::AfterBanner(run.output), c.lines) << c.args;
  }

  testing::OtherUser other(dir);
  if (!other.Usable()) GTEST_SKIP() << "the program cannot be run as another user here";
  // The list says "LOCKED", and the search has to find LOCKED.VDT for error 5 to appear; a name
  // that is not found gives 2, as in the cases above.
  dir.WriteFile("work/PAGE.ZEP", ChainingPage("LOCKED"));
  dir.WriteFile("work/LOCKED.VDT", "\x0c"s);
  fs::permissions(other.WorkDir() + "/LOCKED.VDT", fs::perms::owner_write);
  const testing::ProgramRun run = other.Run("page");
  EXPECT_EQ(testing::AfterBanner(run.output),
            "Erreur disque n\xF8"
            "5 lors du chainage\r\n");
  // The page itself loads, yet a chained file that cannot be opened must leave no output.
  EXPECT_FALSE(fs::exists(other.WorkDir() + "/PAGE.VDT"));
}

}  // namespace
}  // namespace zepc
