// vdtview where a careless write or an endless input once lost a file or all
// the memory: a failed picture write, a picture named as its own input,
// inputs that never end, a page whose chained file is larger than memory.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "front/program_run_for_tests.h"
#include "pagefile/page_format.h"
#include "render/viewer.h"
#include "render/viewer_run_for_tests.h"
#include "support/page_builder.h"
#include "support/test_paths.h"

namespace zepc {
namespace {

namespace fs = std::filesystem;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool SANITIZED = true;
#else
constexpr bool SANITIZED = false;
#endif

// 128 MiB of address space, in the kilobytes of ulimit -v; the inputs below
// are larger.
constexpr int MEMORY_LIMIT_KB = 128 * 1024;
constexpr long long LONG_INPUT_BYTES = 192ll * 1024 * 1024;

// vdtview run in dir with these arguments after a shell prefix (limits, the
// start of a pipe).
testing::ProgramRun RunLimited(const testing::TempDir& dir, const std::string& prefix,
                               const std::string& args) {
  return testing::RunShell("cd '" + dir.Path() + "' && " + prefix + " '" + testing::ViewerPath() +
                           "' " + args);
}

TEST(ViewerSafety, FailedPictureWriteKeepsThePreviousPicture) {
  testing::TempDir dir;
  dir.WriteFile("old.png", "the previous picture");
  dir.WriteFile("frame.vdt",
                "\x0c\x1b"
                "AHello\x1b"
                "T\x0e\x21\x35\x12\x7f");
  // A file-size limit far below the picture (in the shell's blocks of 512
  // bytes), its signal ignored, as a full disk.
  const testing::ProgramRun run =
      RunLimited(dir, "ulimit -f 1 && trap '' XFSZ &&", "--scale 4 -o old.png frame.vdt");
  EXPECT_EQ(run.status, VIEWER_FAILED);
  EXPECT_EQ(run.output, "vdtview: cannot write old.png: File too large\n");
  EXPECT_EQ(testing::ReadText(dir.Path() + "/old.png"), "the previous picture");
  EXPECT_EQ(testing::Entries(dir.Path()), (std::set<std::string>{"frame.vdt", "old.png"}));
}

TEST(ViewerSafety, PictureNamedAsItsInputIsRefused) {
  testing::TempDir dir;
  dir.WriteFile("frame.vdt",
                "\x0c"
                "Hello");
  const testing::ViewerRun run = testing::RunViewer(dir, "-o frame.vdt frame.vdt");
  EXPECT_EQ(run.status, VIEWER_FAILED);
  EXPECT_EQ(run.err, "vdtview: cannot write frame.vdt: it is one of the files read\n");
  EXPECT_EQ(testing::ReadText(dir.Path() + "/frame.vdt"),
            "\x0c"
            "Hello");
}

// Longer inputs than the memory the run may take: a stream is decoded as it
// is read, by the viewer and by import alike.
TEST(ViewerSafety, EndlessInputsTakeBoundedMemory) {
  if (SANITIZED) GTEST_SKIP() << "the sanitizers need more address space than the limit";
  testing::TempDir dir;
  const std::string limit = "ulimit -v " + std::to_string(MEMORY_LIMIT_KB) + " && head -c " +
                            std::to_string(LONG_INPUT_BYTES) + " /dev/zero |";
  for (const std::string args : {"-o x.png -", "import -o x.zep -"}) {
    SCOPED_TRACE(args);
    const testing::ProgramRun run = RunLimited(dir, limit, args);
    EXPECT_EQ(run.status, VIEWER_OK);
    EXPECT_EQ(run.output, "");
  }
  EXPECT_EQ(testing::Entries(dir.Path()), (std::set<std::string>{"x.png", "x.zep"}));
}

// Where the whole input must be held: a page file beyond its limit is told so,
// and a page whose chained file does not fit in memory ends with a message.
TEST(ViewerSafety, InputsHeldWholeAreBounded) {
  testing::TempDir dir;
  const std::string page = testing::PageFileOf(testing::DefaultPage());
  fs::resize_file(dir.WriteFile("huge.zep", page), 2 * 1024 * 1024);
  const testing::ViewerRun tooLarge = testing::RunViewer(dir, "huge.zep");
  EXPECT_EQ(tooLarge.status, VIEWER_FAILED);
  EXPECT_EQ(tooLarge.err, "vdtview: cannot read huge.zep: larger than 1048576 bytes\n");
  if (SANITIZED) GTEST_SKIP() << "the sanitizers need more address space than the limit";
  PageHeader header = testing::DefaultPage().header;
  header.chainFiles = 1;
  dir.WriteFile("chains.zep",
                testing::PageBuilder().Header(header).String(CHUNK_CHAIN_LIST, "BIG").Bytes());
  fs::resize_file(dir.WriteFile("BIG.VDT", ""), 1ull << 30);
  const testing::ProgramRun run =
      RunLimited(dir, "ulimit -v " + std::to_string(MEMORY_LIMIT_KB) + " &&", "chains.zep");
  EXPECT_EQ(run.status, VIEWER_FAILED);
  EXPECT_EQ(run.output, "vdtview: out of memory\n");
}

}  // namespace
}  // namespace zepc
