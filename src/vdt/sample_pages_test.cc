// The example pages, the real videotex pages of the shared folder, and the
// README's picture, made by the viewer from an example page.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "import/import_settings.h"
#include "import/import_videotex.h"
#include "render/png_file.h"
#include "render/rasterise.h"
#include "support/test_paths.h"
#include "vdt/file_bytes.h"
#include "vdt/import_compare.h"
#include "vdt/screen_source.h"

namespace zepc {
namespace {

// Decodes the file and checks that something was drawn: some cell written,
// and a picture of more than one colour.
void ExpectRenders(const std::string& path) {
  ScreenGrid grid;
  std::string error;
  ASSERT_TRUE(DecodeFiles({path}, grid, error)) << error;
  int written = 0;
  for (int row = 0; row < GRID_ROWS; ++row)
    for (int col = 0; col < GRID_COLS; ++col)
      written += grid.At(col, row).ch != CHAR_EMPTY;
  EXPECT_GT(written, 0) << path;
  const RgbImage image = RasteriseGrid(grid, {});
  ASSERT_EQ(image.width, PICTURE_WIDTH);
  ASSERT_EQ(image.height, PICTURE_HEIGHT);
  bool twoColours = false;
  for (int y = 0; y < image.height && !twoColours; ++y)
    for (int x = 0; x < image.width && !twoColours; ++x)
      twoColours = image.At(x, y) != image.At(0, 0);
  EXPECT_TRUE(twoColours) << path;
}

// Every file of the directory with one of the extensions, checked.
int ExpectAllRender(const std::filesystem::path& dir, const std::set<std::string>& extensions) {
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (extensions.count(entry.path().extension().string()) == 0) continue;
    ++files;
    ExpectRenders(entry.path().string());
  }
  return files;
}

TEST(SamplePages, EveryExamplePageRenders) {
  EXPECT_GT(
      ExpectAllRender(std::filesystem::path(testing::SourceDir()) / "examples", {".zep", ".vdt"}),
      0);
}

TEST(SamplePages, EverySharedVideotexFileRenders) {
  const std::filesystem::path shared =
      std::filesystem::path(testing::SourceDir()) / ".." / "shared" / "vdt";
  if (!std::filesystem::is_directory(shared)) GTEST_SKIP() << "no " << shared;
  EXPECT_GT(ExpectAllRender(shared, {".vdt"}), 0);
}

// Each real page imported comes back as a page that zepc compiles into the
// same picture, under the settings import chose, without a warning about it.
TEST(SamplePages, EverySharedVideotexFileImportsAsThePageThatDrawsIt) {
  const std::filesystem::path shared = testing::SourceDir() + "/../shared/vdt";
  if (!std::filesystem::is_directory(shared)) GTEST_SKIP() << "no " << shared;
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(shared)) {
    if (entry.path().extension() != ".vdt") continue;
    ++files;
    std::string stream;
    std::string error;
    ASSERT_TRUE(ReadWholeFile(entry.path().string(), stream, error)) << error;
    auto grid = std::make_unique<ScreenGrid>();
    auto page = std::make_unique<PageImage>();
    std::vector<std::string> warnings;
    DisplayState display;
    ImportVideotex({stream}, *grid, *page, warnings, &display);
    const SettingsChoice choice =
        ChooseImportSettings({*grid, display}, *page, CellsShownDifferently, warnings);
    EXPECT_TRUE(choice.same) << entry.path().filename() << ": " << DescribeCells(choice.differing);
  }
  EXPECT_GT(files, 0);
}

// The README's picture is what `vdt show -o doc/title.png examples/title.zep`
// makes (scale 2, flashing cells marked): compared by its pixels.
TEST(SamplePages, ReadmePictureIsTheTitlePage) {
  RgbImage picture;
  std::string error;
  ASSERT_TRUE(ReadPng(testing::SourceDir() + "/doc/title.png", picture, error)) << error;
  ScreenGrid grid;
  ASSERT_TRUE(DecodeFiles({testing::SourceDir() + "/examples/title.zep"}, grid, error)) << error;
  RenderOptions options;
  options.scale = 2;
  options.flash = FlashPhase::MARKED;
  const RgbImage made = RasteriseGrid(grid, options);
  EXPECT_EQ(picture.width, made.width);
  EXPECT_EQ(picture.height, made.height);
  EXPECT_TRUE(picture.pixels == made.pixels)
      << "doc/title.png is out of date: make it again with the README's command";
}

bool HasDownloadedCells(const ScreenGrid& grid) {
  for (const auto& row : grid.cells)
    for (const Cell& cell : row)
      if (Attr{cell.attr} & ATTR_DOWNLOADED) return true;
  return false;
}

// The pictures of the two shared pages that download characters are what
// `vdt show -o` makes of them (scale 2, flashing cells marked): compared by
// their pixels.
TEST(SamplePages, DownloadPicturesAreWhatShowDraws) {
  const std::string shared = testing::SourceDir() + "/../shared/vdt/";
  const struct {
    const char* picture;
    const char* stream;
  } pages[] = {{"minitel-wants-you.png", "miedit__minitel-wants-you.vdt"},
               {"meteo-degage.png", "corslyn__meteo.degage.vdt"}};
  for (const auto& page : pages) {
    SCOPED_TRACE(page.picture);
    if (!std::filesystem::exists(shared + page.stream)) GTEST_SKIP() << "no " << shared;
    RgbImage picture;
    std::string error;
    ASSERT_TRUE(ReadPng(testing::SourceDir() + "/doc/pictures/" + page.picture, picture, error))
        << error;
    auto grid = std::make_unique<ScreenGrid>();
    ASSERT_TRUE(DecodeFiles({shared + page.stream}, *grid, error)) << error;
    ASSERT_TRUE(HasDownloadedCells(*grid));
    RenderOptions options;
    options.scale = 2;
    options.flash = FlashPhase::MARKED;
    EXPECT_TRUE(picture.pixels == RasteriseGrid(*grid, options).pixels)
        << "out of date: make it again with vdt show -o";
  }
}

}  // namespace
}  // namespace zepc
