// vdt where a careless write or an endless input once lost a file or all
// the memory: a failed picture write, an output named as its own input,
// inputs that never end, a page whose chained file is larger than memory.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "pagefile/page_format.h"
#include "platform/byte_stream.h"
#include "render/png_file.h"
#include "support/page_builder.h"
#include "support/shell_run.h"
#include "support/test_paths.h"
#include "support/vdt_run.h"
#include "vdt/command_line.h"

namespace zepc {
namespace {

namespace fs = std::filesystem;

// 32 MiB of address space, in the kilobytes of ulimit -v (the program takes
// less than 8), and an input longer than that, within the limit of a stream.
constexpr int MEMORY_LIMIT_KB = 32 * 1024;
constexpr long long LONG_INPUT_BYTES = 48ll * 1024 * 1024;
static_assert(LONG_INPUT_BYTES < STREAM_BYTES_MAX);

// vdt run in dir with these arguments after a shell prefix (limits, the
// start of a pipe).
testing::ProgramRun RunLimited(const testing::TempDir& dir, const std::string& prefix,
                               const std::string& args) {
  return testing::RunShell("cd '" + dir.Path() + "' && " + prefix + " '" + testing::VdtPath() +
                           "' " + args);
}

TEST(VdtSafety, FailedPictureWriteKeepsThePreviousPicture) {
  testing::TempDir dir;
  dir.WriteFile("old.png", "the previous picture");
  dir.WriteFile("frame.vdt",
                "\x0c\x1b"
                "AHello\x1b"
                "T\x0e\x21\x35\x12\x7f");
  // A file-size limit far below the picture (in the shell's blocks of 512
  // bytes), its signal ignored, as a full disk.
  const testing::ProgramRun run =
      RunLimited(dir, "ulimit -f 1 && trap '' XFSZ &&", "show --scale 4 -o old.png frame.vdt");
  EXPECT_EQ(run.status, VDT_FAILED);
  EXPECT_EQ(run.output, "vdt: cannot write old.png: File too large\n");
  EXPECT_EQ(testing::ReadText(dir.Path() + "/old.png"), "the previous picture");
  EXPECT_EQ(testing::Entries(dir.Path()), (std::set<std::string>{"frame.vdt", "old.png"}));
}

// An output named as an input it is made from (a page's chained file
// included), or reached through a hard link to it, is refused, whatever the
// command writes.
TEST(VdtSafety, OutputNamedAsItsInputIsRefused) {
  testing::TempDir dir;
  const std::string frame =
      "\x0c"
      "Hello";
  dir.WriteFile("frame.vdt", frame);
  fs::create_hard_link(dir.Path() + "/frame.vdt", dir.Path() + "/frame.png");
  RgbImage image(8, 8);
  std::string error;
  ASSERT_TRUE(WritePng(dir.Path() + "/picture.png", image, error)) << error;
  const std::string picture = testing::ReadText(dir.Path() + "/picture.png");
  fs::create_hard_link(dir.Path() + "/picture.png", dir.Path() + "/picture.zep");
  PageHeader header = testing::DefaultPage().header;
  header.chainFiles = 1;
  dir.WriteFile("chains.zep",
                testing::PageBuilder().Header(header).String(CHUNK_CHAIN_LIST, "FRAME").Bytes());
  const struct {
    std::string args, file;
  } cases[] = {
      {"show -o frame.png frame.vdt", "frame.png"},
      {"show -o frame.png chains.zep", "frame.png"},
      {"image -o picture.png picture.png", "picture.png"},
      {"image --force -o picture.zep picture.png", "picture.zep"},
      {"optimise -o frame.vdt chains.zep", "frame.vdt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    const testing::VdtRun run = testing::RunVdt(dir, c.args);
    EXPECT_EQ(run.status, VDT_FAILED);
    EXPECT_EQ(run.err, "vdt: cannot write " + c.file + ": it is one of the files read\n");
  }
  EXPECT_EQ(testing::ReadText(dir.Path() + "/frame.vdt"), frame);
  EXPECT_EQ(testing::ReadText(dir.Path() + "/picture.png"), picture);
  EXPECT_EQ(testing::Entries(dir.Path()),
            (std::set<std::string>{"chains.zep", "frame.png", "frame.vdt", "picture.png",
                                   "picture.zep"}));
  // A device holds no file to lose, even when it is also read.
  for (const std::string args :
       {"show -o /dev/null - </dev/null", "import -o /dev/null - </dev/null"})
    EXPECT_EQ(testing::RunVdt(dir, args).status, VDT_OK) << args;
}

// An output whose name says another kind of file than the one written is
// refused before anything is read, and an existing page, found in any case,
// is replaced only with --force: none of the pages here is touched unasked.
// Standard output named as a device still takes any kind.
TEST(VdtSafety, OutputOfAnotherKindIsRefused) {
  testing::TempDir dir;
  const std::string page = testing::ReadText(testing::SourceDir() + "/examples/title.zep");
  for (const std::string name : {"mosaic.zep", "P.zep", "t.zep"})
    dir.WriteFile(name, page);
  dir.WriteFile("F.vdt", "\x0cHello");
  std::string error;
  ASSERT_TRUE(WritePng(dir.Path() + "/pic.png", RgbImage(8, 8), error)) << error;
  const std::string png = " would hold a PNG picture: give it a name ending in .png\n";
  const std::string stream = " would hold a videotex stream: give it a name ending in .vdt\n";
  const struct {
    std::string args;
    int status;
    std::string err;
  } cases[] = {
      {"show -o mosaic.zep F.vdt", VDT_USAGE,
       "vdt: the output mosaic.zep" + png + "Try 'vdt show --help'.\n"},
      {"show -o x.jpg F.vdt", VDT_USAGE,
       "vdt: the output x.jpg" + png + "Try 'vdt show --help'.\n"},
      {"diff -o P.zep F.vdt mosaic.zep", VDT_USAGE,
       "vdt: the output P.zep" + png + "Try 'vdt diff --help'.\n"},
#ifdef ZEPC_HAVE_GIF
      {"play -o T.zep F.vdt", VDT_USAGE,
       "vdt: the output T.zep would hold a GIF animation: give it a name ending in .gif\n"
       "Try 'vdt play --help'.\n"},
#endif
      {"optimise -o mosaic.zep F.vdt", VDT_USAGE,
       "vdt: the output mosaic.zep" + stream + "Try 'vdt optimise --help'.\n"},
      {"optimise -o F.PNG F.vdt", VDT_USAGE,
       "vdt: the output F.PNG" + stream + "Try 'vdt optimise --help'.\n"},
      {"image pic.png -o T.zep", VDT_FAILED,
       "vdt: T.zep (as t.zep) already exists: give --force to replace it, or another name with "
       "-o\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    const testing::VdtRun run = testing::RunVdt(dir, c.args);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(run.out, "");
  }
  for (const std::string name : {"mosaic.zep", "P.zep", "t.zep"})
    EXPECT_EQ(testing::ReadText(dir.Path() + "/" + name), page) << name;
  EXPECT_EQ(testing::Entries(dir.Path()),
            (std::set<std::string>{"F.vdt", "P.zep", "mosaic.zep", "pic.png", "t.zep"}));

  // Asked for, the page found in another case is replaced, and no second
  // one made beside it.
  const testing::VdtRun forced = testing::RunVdt(dir, "image --force pic.png -o T.zep");
  EXPECT_EQ(forced.status, VDT_OK) << forced.err;
  EXPECT_NE(testing::ReadText(dir.Path() + "/t.zep"), page);
  EXPECT_FALSE(fs::exists(dir.Path() + "/T.zep"));
  const testing::VdtRun device = testing::RunVdt(dir, "show -o /dev/stdout F.vdt");
  EXPECT_EQ(device.status, VDT_OK) << device.err;
  EXPECT_TRUE(device.out.starts_with("\x89PNG"));
}

// Links planted beside the output, at the names a temporary file could take
// (the process number is the one exec keeps), are never followed: the file
// they point to keeps its content and the output is a file of its own.
TEST(VdtSafety, LinksPlantedBesideTheOutputAreNotFollowed) {
  const struct {
    std::string args, output;
  } cases[] = {
      {"show -o OUT.PNG frame.vdt", "OUT.PNG"},
      {"import -o OUT.ZEP frame.vdt", "OUT.ZEP"},
      {"image -o OUT.VDT picture.png", "OUT.VDT"},
      {"optimise -o OUT.VDT frame.vdt", "OUT.VDT"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    testing::TempDir dir;
    dir.WriteFile("frame.vdt",
                  "\x0c"
                  "Hello");
    std::string error;
    ASSERT_TRUE(WritePng(dir.Path() + "/picture.png", RgbImage(8, 8), error)) << error;
    dir.WriteFile("victim", "precious");
    std::string plant;
    for (const std::string suffix : {".$$.TMP", ".$$.1.TMP", ".part", ".tmp", "~"})
      plant += "ln -s victim " + c.output + suffix + " && ";
    const testing::ProgramRun run = RunLimited(dir, plant + "exec", c.args);
    EXPECT_EQ(run.status, VDT_OK) << run.output;
    EXPECT_EQ(testing::ReadText(dir.Path() + "/victim"), "precious");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir.Path() + "/" + c.output)));
  }
}

// Inputs longer than the memory the run may take: a stream is decoded as it
// is read, by the viewer and by import alike. One that never ends is cut off
// at its limit with a message, not left to run until memory or time runs out.
TEST(VdtSafety, LongAndEndlessInputsTakeBoundedMemory) {
  if (testing::SANITIZED) GTEST_SKIP() << "the sanitizers need more address space than the limit";
  testing::TempDir dir;
  const std::string limit = "ulimit -v " + std::to_string(MEMORY_LIMIT_KB) + " &&";
  const std::string longInput =
      limit + " head -c " + std::to_string(LONG_INPUT_BYTES) + " /dev/zero |";
  const std::string beyond = "larger than " + std::to_string(STREAM_BYTES_MAX) + " bytes\n";
  const struct {
    std::string prefix, args, output;
  } cases[] = {
      {longInput, "show -o x.png -", ""},
      {longInput, "import -o x.zep -", ""},
      {limit, "show -o y.png /dev/zero", "vdt: cannot read /dev/zero: " + beyond},
      {limit, "import -o y.zep /dev/zero", "vdt: cannot read /dev/zero: " + beyond},
      {limit + " yes |", "show -o y.png -", "vdt: cannot read standard input: " + beyond},
      {limit + " yes |", "import -o y.zep -", "vdt: cannot read standard input: " + beyond},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.prefix + " " + c.args);
    const testing::ProgramRun run = RunLimited(dir, c.prefix, c.args);
    EXPECT_EQ(run.status, c.output.empty() ? VDT_OK : VDT_FAILED);
    EXPECT_EQ(run.output, c.output);
  }
  EXPECT_EQ(testing::Entries(dir.Path()), (std::set<std::string>{"x.png", "x.zep"}));
}

// Where the whole input must be held: a page file beyond its limit is told so,
// and a page whose chained file does not fit in memory ends with a message.
TEST(VdtSafety, InputsHeldWholeAreBounded) {
  testing::TempDir dir;
  const std::string page = testing::PageFileOf(testing::DefaultPage());
  fs::resize_file(dir.WriteFile("huge.zep", page), 2 * 1024 * 1024);
  const testing::VdtRun tooLarge = testing::RunVdt(dir, "show huge.zep");
  EXPECT_EQ(tooLarge.status, VDT_FAILED);
  EXPECT_EQ(tooLarge.err, "vdt: cannot read huge.zep: larger than 1048576 bytes\n");
  if (testing::SANITIZED) GTEST_SKIP() << "the sanitizers need more address space than the limit";
  PageHeader header = testing::DefaultPage().header;
  header.chainFiles = 1;
  dir.WriteFile("chains.zep",
                testing::PageBuilder().Header(header).String(CHUNK_CHAIN_LIST, "BIG").Bytes());
  fs::resize_file(dir.WriteFile("BIG.VDT", ""), 1ull << 30);
  const testing::ProgramRun run =
      RunLimited(dir, "ulimit -v " + std::to_string(MEMORY_LIMIT_KB) + " &&", "show chains.zep");
  EXPECT_EQ(run.status, VDT_FAILED);
  EXPECT_EQ(run.output, "vdt: out of memory\n");
}

}  // namespace
}  // namespace zepc
