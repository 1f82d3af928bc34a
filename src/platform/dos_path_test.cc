/*
 * Checks the path functions against a real directory tree that the fixture builds anew for each
 * test. Names are typed in DOS style below the tree's root, and the results are compared with the
 * spelling on disk. Several entries differ only in case, so the tree needs a file system that
 * keeps such names apart.
 */
#include "platform/dos_path.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "support/test_paths.h"

namespace zepc {
namespace {

// The name with every "/" written as "\", as a DOS user types it.
std::string WithBackslashes(std::string name) {
  for (char& c : name) {
    if (c == '/') c = '\\';
  }
  return name;
}

class DosPathTest : public ::testing::Test {
 protected:
  DosPathTest() {
    dir.WriteFile("sub/PAGE.ZEP", "page");
    dir.WriteFile("Page.zep", "1");
    dir.WriteFile("page.zep", "2");
    dir.WriteFile("Mixed", "");
    dir.WriteFile("mixeD", "");
    // "c:" is a plain directory here, so "C:\X" can only be found by the ordinary search without
    // case.
    dir.WriteFile("c:/x", "");
    dir.WriteFile("\u00e9t\u00e9.zep", "");
    mkdir((dir.Path() + "/Empty").c_str(), 0755);
  }

  testing::TempDir dir;
};

TEST_F(DosPathTest, FindsExistingNamesWithoutRegardToCase) {
  struct Case {
    const char* name;
    const char* expected;
  };
  // For PAGE.ZEP both Page.zep and page.zep match; 'P' (0x50) sorts before 'p' (0x70), so Page.zep
  // is taken. The last row has è where the file has é, so nothing matches and the name stays as
  // typed.
  const Case cases[] = {
      {"sub\\page.zep", "sub/PAGE.ZEP"},
      {"SUB/Page.ZEP", "sub/PAGE.ZEP"},
      {"SUB\\\\page.zep", "sub/PAGE.ZEP"},  // an empty component is dropped
      {"SUB\\", "sub/"},                    // a final separator is kept
      {"page.zep", "page.zep"},             // an exact match wins...
      {"Page.zep", "Page.zep"},
      {"PAGE.ZEP", "Page.zep"},  // ...else the first name in byte order
      {"MIXED", "Mixed"},
      {"C:\\X", "c:/x"},  // a drive prefix is an ordinary name
      {"empty\\New.VDT", "Empty/New.VDT"},
      {"SUB\\New.Vdt", "sub/New.Vdt"},
      {"missing\\PAGE.ZEP", "missing/PAGE.ZEP"},  // kept as written from the first missing one
      {"missing\\sub", "missing/sub"},
      {"./SUB/../sub/page.ZEP", "./sub/../sub/PAGE.ZEP"},
      {"\u00c9T\u00c9.ZEP", "\u00e9t\u00e9.zep"},  // accented letters have two cases too
      {"\u00c9t\u00e8.zep", "\u00c9t\u00e8.zep"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ResolveDosPath(dir.Path() + "/" + c.name), dir.Path() + "/" + c.expected) << c.name;
  }
}

TEST_F(DosPathTest, AbsoluteWithBackslashesAndRelativeToCurrentDirectory) {
  EXPECT_EQ(ResolveDosPath(WithBackslashes(dir.Path()) + "\\SUB\\page.zep"),
            dir.Path() + "/sub/PAGE.ZEP");

  const std::filesystem::path oldCwd = std::filesystem::current_path();
  // The current directory belongs to the whole process. The checks use EXPECT, which carries on
  // after a failure, so the old directory is put back even then.
  std::filesystem::current_path(dir.Path());
  EXPECT_EQ(ResolveDosPath("SUB\\page.zep"), "sub/PAGE.ZEP");
  EXPECT_EQ(ResolveDosPath("NEW.VDT"), "NEW.VDT");
  EXPECT_EQ(ResolveDosPath(""), "");
  std::filesystem::current_path(oldCwd);
}

TEST_F(DosPathTest, FileExistsOnlyForFiles) {
  EXPECT_TRUE(FileExists(dir.Path() + "\\SUB\\page.zep"));
  // The name resolves to the existing "sub", which is refused for being a directory.
  EXPECT_FALSE(FileExists(dir.Path() + "\\SUB"));
  EXPECT_FALSE(FileExists(dir.Path() + "\\empty\\"));
  EXPECT_FALSE(FileExists(dir.Path() + "\\missing.zep"));
  EXPECT_FALSE(FileExists(dir.Path() + "\\missing\\page.zep"));
  EXPECT_FALSE(FileExists(""));
}

TEST_F(DosPathTest, DevicesAndPipesHoldNoFile) {
  // The pipe is only examined with stat, never opened, so no writer is needed.
  ASSERT_EQ(mkfifo((dir.Path() + "/pipe").c_str(), 0600), 0);
  EXPECT_TRUE(IsDeviceOrPipe("/dev/null"));
  EXPECT_TRUE(IsDeviceOrPipe(dir.Path() + "/pipe"));
  EXPECT_FALSE(IsDeviceOrPipe(dir.Path() + "/page.zep"));
  EXPECT_FALSE(IsDeviceOrPipe(dir.Path() + "/Empty"));
  EXPECT_FALSE(IsDeviceOrPipe(dir.Path() + "/missing"));
}

}  // namespace
}  // namespace zepc
