/*
 * Checks how batch inputs are matched to output paths, first for single names, then for whole runs
 * of ListBatchFiles. The second test builds a real tree in a temporary directory, because links,
 * pipes and file identity are read from the file system. It lists the tree with the walk and then
 * without, comparing order, outputs and failure messages.
 */
#include "vdt/batch_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "support/test_paths.h"

namespace zepc {
namespace {

// "zep" is shorter than ".zep" and so stays as it is. "a.Zep" gets a lower-case ending, since only
// a name ending in exactly "ZEP" gets "VDT".
TEST(BatchFiles, PageFilesAreWrittenAsVideotex) {
  const struct {
    const char* name;
    const char* output;
  } cases[] = {{"title.zep", "title.vdt"},
               {"TITLE.ZEP", "TITLE.VDT"},
               {"a.Zep", "a.vdt"},
               {"a.vdt", "a.vdt"},
               {"zep", "zep"},
               {"a.zep.txt", "a.zep.txt"}};
  for (const auto& c : cases)
    EXPECT_EQ(OutputName(c.name), c.output) << c.name;
}

// Files named and a tree walked: their outputs, in order, and why some are
// left out or fail.
TEST(BatchFiles, TreeWalkedUnderRelativeNames) {
  testing::TempDir dir;
  const std::string d = dir.Path();
  dir.WriteFile("tree/b.vdt", "b");
  dir.WriteFile("tree/a.ZEP", "a");
  dir.WriteFile("tree/notes.txt", "not a page");
  dir.WriteFile("tree/sub/c.vdt", "c");
  // The output directory lies inside the walked tree and is recognised by its file identity, so
  // old.vdt must not come back as an input.
  dir.WriteFile("tree/out/old.vdt", "an earlier output");
  dir.WriteFile("other/b.vdt", "b again");
  // A link to a directory is not walked: other/b.vdt turns up only through the operand naming it.
  std::filesystem::create_directory_symlink(d + "/other", d + "/tree/link");
  ASSERT_EQ(mkfifo((d + "/tree/pipe.vdt").c_str(), 0600), 0);
  const std::string out = d + "/tree/out";

  // sub/c.vdt is reached twice, as out/sub/c.vdt by the walk and as out/c.vdt by name; the outputs
  // differ, so neither fails.
  const std::vector<BatchFile> files =
      ListBatchFiles({d + "/tree", d + "/other/b.vdt", d + "/tree/sub/c.vdt"}, true, out);
  const struct {
    std::string input;
    std::string output;
    std::string failure;
  } expected[] = {
      {"/tree/a.ZEP", "/tree/out/a.VDT", ""},
      {"/tree/b.vdt", "/tree/out/b.vdt", ""},
      {"/tree/pipe.vdt", "", "cannot read " + d + "/tree/pipe.vdt: not a regular file"},
      {"/tree/sub/c.vdt", "/tree/out/sub/c.vdt", ""},
      {"/other/b.vdt", "/tree/out/b.vdt",
       "cannot write " + out + "/b.vdt: it is also the output of " + d + "/tree/b.vdt"},
      {"/tree/sub/c.vdt", "/tree/out/c.vdt", ""},
  };
  ASSERT_EQ(files.size(), std::size(expected));
  for (std::size_t i = 0; i < files.size(); ++i) {
    EXPECT_EQ(files[i].input, d + expected[i].input) << i;
    EXPECT_EQ(files[i].output, expected[i].output.empty() ? "" : d + expected[i].output) << i;
    EXPECT_EQ(files[i].failure, expected[i].failure) << i;
  }

  // Without the walk a directory fails; an output that is an input fails.
  const std::vector<BatchFile> named =
      ListBatchFiles({d + "/tree", d + "/tree/b.vdt"}, false, d + "/tree");
  ASSERT_EQ(named.size(), 2u);
  EXPECT_EQ(named[0].failure, d + "/tree is a directory: give -r to optimise its files");
  EXPECT_EQ(named[1].failure, "cannot write " + d + "/tree/b.vdt: it is one of the files read");
}

}  // namespace
}  // namespace zepc
