/*
 * Checks the round trip of a page between disk and memory, with real files in a temporary
 * directory made anew for each case. The tests open, save and recover through the functions of
 * edit_file.h and then compare the bytes on disk, the page content or the directory listing. They
 * cover an unchanged page, a changed one, a missing file, files the reader refuses, and the
 * recover file.
 */
#include "vdt/edit_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <set>

#include "edit/page_edit.h"
#include "pagefile/page_format.h"
#include "pagefile/page_reader.h"
#include "pagefile/page_writer.h"
#include "support/page_builder.h"
#include "support/test_paths.h"

namespace zepc {
namespace {

bool SamePage(const PageImage& a, const PageImage& b) {
  // Compares with the same function SaveBytes uses, so "the same page" means here what it means to
  // a save.
  return SamePageContent(a, b);
}

// Pages opened and saved unchanged keep every byte, also those the writer
// would write otherwise (a preamble, a chunk the reader skips, raw cells).
TEST(EditFile, SavingAnUnchangedPageKeepsItsBytes) {
  testing::TempDir dir;
  const std::string foreignLayout =
      testing::PageBuilder()
          .Screen({testing::SubChunk(SCREEN_EMPTY_RUNS, testing::Literal('A', 0x0217))})
          .Chunk(9, "skipped")
          .String(CHUNK_PREFIX, "'abc'")
          .Bytes();
  std::vector<std::pair<std::string, std::string>> pages = {{"foreign.zep", foreignLayout}};
  for (const char* name : {"title.zep", "mosaic.zep", "chain.zep"})
    pages.emplace_back(name, testing::ReadText(testing::SourceDir() + "/examples/" + name));
  for (const auto& [name, bytes] : pages) {
    const std::string path = dir.WriteFile(name, bytes);
    EditedFile file;
    PageImage page{};
    std::string error;
    ASSERT_TRUE(OpenPageFile(path, file, page, error)) << error;
    EXPECT_TRUE(file.existed);
    ASSERT_TRUE(SavePageFile(file, page, error)) << error;
    // Compared with the bytes first put on disk, not with PageFileBytes: the foreign layout would
    // fail if the save went through the page writer.
    EXPECT_EQ(testing::ReadText(path), bytes) << name;
  }
}

TEST(EditFile, AChangedPageIsWrittenByThePageWriterAndReadsBackTheSame) {
  testing::TempDir dir;
  const std::string path =
      dir.WriteFile("p.zep", testing::ReadText(testing::SourceDir() + "/examples/title.zep"));
  EditedFile file;
  PageImage page{};
  std::string error;
  ASSERT_TRUE(OpenPageFile(path, file, page, error)) << error;
  // One changed cell is enough to make SaveBytes drop the opened bytes and use the page writer.
  page.cells[100] = Cell{'Q', 0x0213};
  ASSERT_TRUE(SavePageFile(file, page, error)) << error;
  EXPECT_EQ(testing::ReadText(path), PageFileBytes(page));
  PageImage read{};
  // The page is cleared before loading, as OpenPageFile does it, so that both pages start from the
  // same defaults.
  ClearPageImage(read);
  ASSERT_TRUE(LoadPage(path, read).Ok());
  EXPECT_TRUE(SamePage(read, page));
}

TEST(EditFile, AMissingFileIsAnEmptyPage) {
  testing::TempDir dir;
  EditedFile file;
  PageImage page{};
  std::string error;
  ASSERT_TRUE(OpenPageFile(dir.Path() + "/new.zep", file, page, error)) << error;
  EXPECT_FALSE(file.existed);
  PageImage blank{};
  ClearPageImage(blank);
  EXPECT_TRUE(SamePage(page, blank));
  EXPECT_TRUE(testing::Entries(dir.Path()).empty());  // nothing made by opening
}

TEST(EditFile, DamagedOrForeignFilesAreRefusedAndLeftAlone) {
  // Cut to its first 40 bytes below, this good page gives the case of a file that ends too early.
  const std::string title = testing::ReadText(testing::SourceDir() + "/examples/title.zep");
  const struct {
    const char* name;
    std::string bytes;
    const char* reason;
  } cases[] = {
      {"foreign.zep",
       "\x0c\x1b"
       "AHello",
       "not a page file (no page file signature)"},
      {"short.zep", title.substr(0, 40), "the page file is cut short"},
  };
  for (const auto& c : cases) {
    testing::TempDir dir;
    const std::string path = dir.WriteFile(c.name, c.bytes);
    EditedFile file;
    PageImage page{};
    std::string error;
    EXPECT_FALSE(OpenPageFile(path, file, page, error));
    EXPECT_EQ(error, "cannot load " + path + ": " + c.reason);
    EXPECT_EQ(testing::ReadText(path), c.bytes);
    // The listing holds the one file and nothing else, so a refused open leaves no recover or
    // temporary file behind.
    EXPECT_EQ(testing::Entries(dir.Path()), (std::set<std::string>{c.name}));
  }
}

TEST(EditFile, RecoverFileSitsBesideThePage) {
  testing::TempDir dir;
  const std::string path = dir.Path() + "/p.zep";
  PageImage page{};
  ClearPageImage(page);
  page.cells[0] = Cell{'R', ATTR_DEFAULT};
  std::string error;
  ASSERT_TRUE(WriteRecoverFile(path, page, error)) << error;
  EXPECT_EQ(RecoverPath(path), path + ".recover");
  // Not cleared here, because ReadRecoverFile clears the page itself before it loads.
  PageImage back{};
  ASSERT_TRUE(ReadRecoverFile(path, back));
  EXPECT_TRUE(SamePage(back, page));
  RemoveRecoverFile(path);
  EXPECT_FALSE(ReadRecoverFile(path, back));
}

}  // namespace
}  // namespace zepc
