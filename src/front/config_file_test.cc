/*
 * Checks the search order for the configuration file, first as a plain list of candidates, then by
 * opening real files. The second kind depends on the process's current directory and PATH, which a
 * scoped object switches and puts back. Each file's first line names its origin, so the line read
 * tells which place won.
 */
#include "front/config_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "support/test_paths.h"

namespace zepc {
namespace {

TEST(ConfigFile, CandidatesInSearchOrder) {
  using Names = std::vector<ConfigFileCandidate>;
  EXPECT_EQ(ConfigFileCandidates("", std::nullopt),
            (Names{{"ZEPC.CFG", true}, {"ZEPC.CFG", false}}));
  // "/usr/bin" gains a "/", while "/a/" and "b\" already end in a separator and gain none; the
  // empty entry between the two colons yields no candidate.
  EXPECT_EQ(ConfigFileCandidates("/opt/zepc/", std::string("/usr/bin:/a/::b\\:rel")),
            (Names{{"ZEPC.CFG", true},
                   {"/opt/zepc/ZEPC.CFG", false},
                   {"ZEPC.CFG", false},
                   {"/usr/bin/ZEPC.CFG", false},
                   {"/a/ZEPC.CFG", false},
                   {"b\\ZEPC.CFG", false},
                   {"rel/ZEPC.CFG", false}}));
  // An empty list adds nothing, just as an absent one does.
  EXPECT_EQ(ConfigFileCandidates("/opt/zepc", std::string("")),
            (Names{{"ZEPC.CFG", true}, {"/opt/zepc/ZEPC.CFG", false}, {"ZEPC.CFG", false}}));
}

// Runs a test from another current directory with another PATH.
class ScopedSearchPlaces {
 public:
  ScopedSearchPlaces(const std::string& cwd, const std::string& path)
      : oldCwd_(std::filesystem::current_path()) {
    if (const char* old = getenv("PATH")) oldPath_ = old;
    std::filesystem::current_path(cwd);
    setenv("PATH", path.c_str(), 1);
  }
  ~ScopedSearchPlaces() {
    std::filesystem::current_path(oldCwd_);
    // An unset PATH is kept apart from an empty one, so it is removed again rather than set to "".
    if (oldPath_) {
      setenv("PATH", oldPath_->c_str(), 1);
    } else {
      unsetenv("PATH");
    }
  }

 private:
  std::filesystem::path oldCwd_;
  std::optional<std::string> oldPath_;
};

// The first line of the configuration file found, or "none".
std::string FoundConfigLine() {
  TextFile file;
  if (!OpenConfigFile(file)) return "none";
  const std::string line = file.ReadLine(255);
  file.Close();
  return line;
}

TEST(ConfigFile, CurrentDirectoryFirstThenPath) {
  testing::TempDir cwd, first, second;
  const std::string path = first.Path() + ":" + second.Path() + "/";
  // Declared after the directories, so it is destroyed first and the process has left cwd before
  // that object goes.
  ScopedSearchPlaces places(cwd.Path(), path);
  EXPECT_EQ(FoundConfigLine(), "none");

  second.WriteFile("ZEPC.CFG", "second\n");
  EXPECT_EQ(FoundConfigLine(), "second");
  // Each new file lands in a place searched earlier than the last one's, so it must win although
  // the older files remain.
  first.WriteFile("ZEPC.CFG", "first\r\n");
  EXPECT_EQ(FoundConfigLine(), "first");
  cwd.WriteFile("zepc.cfg", "here\r\n");  // found whatever its case
  EXPECT_EQ(FoundConfigLine(), "here");
}

// Along PATH the name is tried as written and in lower case only, so that no
// directory there is ever listed; the current directory finds any case.
TEST(ConfigFile, PathFindsUpperAndLowerCaseOnly) {
  testing::TempDir cwd, dir;
  ScopedSearchPlaces places(cwd.Path(), dir.Path());
  dir.WriteFile("Zepc.Cfg", "mixed\n");
  EXPECT_EQ(FoundConfigLine(), "none");
  dir.WriteFile("zepc.cfg", "lower\n");
  EXPECT_EQ(FoundConfigLine(), "lower");
  // All three spellings now exist side by side, which needs a case-sensitive file system; the name
  // as written is tried before its lower case.
  dir.WriteFile("ZEPC.CFG", "upper\n");
  EXPECT_EQ(FoundConfigLine(), "upper");
  cwd.WriteFile("zEpC.cFg", "here\n");
  EXPECT_EQ(FoundConfigLine(), "here");
}

TEST(ConfigFile, DirectoryNamedLikeTheFileIsSkipped) {
  testing::TempDir cwd, first, second;
  std::filesystem::create_directory(cwd.Path() + "/ZEPC.CFG");
  // This entry exists, so the search gets as far as opening it and must go on when that fails.
  std::filesystem::create_directory(first.Path() + "/ZEPC.CFG");
  second.WriteFile("ZEPC.CFG", "second\r\n");
  ScopedSearchPlaces places(cwd.Path(), first.Path() + ":" + second.Path());
  EXPECT_EQ(FoundConfigLine(), "second");
}

}  // namespace
}  // namespace zepc
