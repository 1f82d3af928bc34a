/*
 * Checks that a file's bytes come back unchanged and that a missing file and a directory each give
 * their exact message.
 */
#include "vdt/file_bytes.h"

#include <gtest/gtest.h>

#include "support/test_paths.h"

namespace zepc {
namespace {

TEST(FileBytes, WholeFilesAndTheirFailures) {
  testing::TempDir dir;
  // The length of 4 is needed: without it the string would end at the zero byte, after "a".
  const std::string bytes("a\0\x80z", 4);
  const std::string path = dir.WriteFile("f.vdt", bytes);
  std::string read;
  std::string error;
  ASSERT_TRUE(ReadWholeFile(path, read, error)) << error;
  EXPECT_EQ(read, bytes);
  EXPECT_FALSE(ReadWholeFile(dir.Path() + "/none", read, error));
  EXPECT_EQ(error, "cannot read " + dir.Path() + "/none: No such file or directory");
  EXPECT_FALSE(ReadWholeFile(dir.Path(), read, error));
  EXPECT_EQ(error, "cannot read " + dir.Path() + ": Is a directory");
}

}  // namespace
}  // namespace zepc
