// zepc under a memory limit: a chained file larger than the memory the run
// may take ends the run with the out-of-memory line, never by an uncaught
// exception.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "pagefile/page_format.h"
#include "support/page_builder.h"
#include "support/program_run.h"
#include "support/shell_run.h"
#include "support/test_paths.h"

namespace zepc {
namespace {

// 256 MiB of address space, in the kilobytes of ulimit -v.
constexpr int MEMORY_LIMIT_KB = 256 * 1024;

TEST(MemoryLimit, ChainedFileBeyondMemoryEndsWithTheOutOfMemoryLine) {
  if (testing::SANITIZED) GTEST_SKIP() << "the sanitizers need more address space than the limit";
  testing::TempDir dir;
  PageHeader header = testing::DefaultPage().header;
  header.chainFiles = 1;
  dir.WriteFile("page.zep",
                testing::PageBuilder().Header(header).String(CHUNK_CHAIN_LIST, "BIG").Bytes());
  // A sparse file of 1 GiB: it takes no disk, only the run's memory.
  std::filesystem::resize_file(dir.WriteFile("BIG.VDT", ""), 1ull << 30);
  const testing::ProgramRun run =
      testing::RunShell("ulimit -v " + std::to_string(MEMORY_LIMIT_KB) + " && " +
                        testing::ZepcCommand(dir.Path(), "page"));
  EXPECT_EQ(testing::AfterBanner(run.output), "M\x82moire insuffisante\r\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(testing::Entries(dir.Path()), (std::set<std::string>{"BIG.VDT", "page.zep"}));
}

}  // namespace
}  // namespace zepc
