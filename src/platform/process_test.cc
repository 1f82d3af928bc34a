/*
 * Exercises ProgramDirectory on the running test binary and GetEnvironment on a variable that the
 * test itself sets, empties and removes.
 */
#include "platform/process.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

namespace zepc {
namespace {

TEST(Process, ProgramDirectoryIsADirectoryWithTrailingSlash) {
  const std::string directory = ProgramDirectory();
  // Stops here on an empty result, since front and back need a character.
  ASSERT_FALSE(directory.empty());
  EXPECT_EQ(directory.front(), '/');
  EXPECT_EQ(directory.back(), '/');
  EXPECT_TRUE(std::filesystem::is_directory(directory));
}

TEST(Process, GetEnvironmentTellsUnsetFromEmpty) {
  setenv("ZEPC_TEST_VARIABLE", "C:\\ZEPC;D:\\", 1);
  EXPECT_EQ(GetEnvironment("ZEPC_TEST_VARIABLE"), "C:\\ZEPC;D:\\");
  // getenv gives null only for an unset name.
  setenv("ZEPC_TEST_VARIABLE", "", 1);
  EXPECT_EQ(GetEnvironment("ZEPC_TEST_VARIABLE"), "");
  unsetenv("ZEPC_TEST_VARIABLE");
  EXPECT_EQ(GetEnvironment("ZEPC_TEST_VARIABLE"), std::nullopt);
}

}  // namespace
}  // namespace zepc
