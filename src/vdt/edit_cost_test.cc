#include "vdt/edit_cost.h"

#include <gtest/gtest.h>
#include <poll.h>

#include <cstring>
#include <string>

#include "pagefile/page_reader.h"
#include "support/test_paths.h"

namespace zepc {
namespace {

TEST(EditCost, TimeAt1200BaudRoundsAsZepcDoes) {
  EXPECT_EQ(CostText(0), "0 B 0.00 s");
  EXPECT_EQ(CostText(9), "9 B 0.08 s");
  EXPECT_EQ(CostText(15), "15 B 0.13 s");
  EXPECT_EQ(CostText(430), "430 B 3.58 s");
}

TEST(EditCost, TheStreamOfAPageAndWhyItFails) {
  testing::TempDir dir;
  PageImage page{};
  ClearPageImage(page);
  page.cells[0] = Cell{'A', ATTR_DEFAULT};
  std::string stream;
  std::string error;
  ASSERT_TRUE(CompileEditedPage(dir.Path() + "/p.zep", page, stream, error)) << error;
  EXPECT_EQ(stream,
            "\x0c"
            "A");  // clear the screen, then the letter

  const char chain[] = "NONE";
  page.header.chainFiles = 1;
  page.chainList.length = sizeof chain - 1;
  std::memcpy(page.chainList.chars, chain, sizeof chain - 1);
  EXPECT_FALSE(CompileEditedPage(dir.Path() + "/p.zep", page, stream, error));
  EXPECT_NE(error.find("chained file NONE not found"), std::string::npos) << error;
  PagePreview preview;
  EXPECT_FALSE(PreviewPage(dir.Path() + "/p.zep", page, preview));
  EXPECT_EQ(preview.error, error);
}

// A page drawn over a chained file shows the file's frame under its own
// cells, and the stream draws both as the editor shows them.
TEST(EditCost, AChainedPageIsEditedOverWhatItsChainedFileDraws) {
  testing::TempDir dir;
  for (const char* name : {"chain.zep", "frame.vdt"})
    dir.WriteFile(name, testing::ReadText(testing::SourceDir() + "/examples/" + name));
  const std::string path = dir.Path() + "/chain.zep";
  PageImage page{};
  ClearPageImage(page);
  ASSERT_TRUE(LoadPage(path, page).Ok());
  ScreenGrid backdrop;
  PageBackdrop(path, page, backdrop);
  ScreenGrid shown;
  EditorGrid(page, backdrop, shown);
  EXPECT_EQ(page.CellAt(0, 0).ch, CHAR_EMPTY);  // the page leaves the frame's corner
  EXPECT_NE(shown.At(0, 1).ch, CHAR_EMPTY);     // which the chained file draws
  PagePreview preview;
  ASSERT_TRUE(PreviewPage(path, page, preview)) << preview.error;
  EXPECT_EQ(preview.marks.count, 0);

  // Without its chained file the page is drawn over a cleared screen.
  page.header.chainFiles = 0;
  PageBackdrop(path, page, backdrop);
  EXPECT_EQ(backdrop.At(0, 1).ch, CHAR_EMPTY);
}

TEST(EditCost, TheOptimiserAnswersFromItsChild) {
  BackgroundOptimiser optimiser;
  const std::string stream =
      "\x0c"
      "AAAAAAAAAAAAAAAAAAAA";
  ASSERT_TRUE(optimiser.Start(stream, false));
  std::uint64_t bytes = 0;
  bool ok = false;
  for (int turns = 0; turns < 1000; ++turns) {
    pollfd p{optimiser.Fd(), POLLIN, 0};
    ASSERT_GT(poll(&p, 1, 10000), 0);
    if (optimiser.Collect(bytes, ok)) break;
  }
  EXPECT_TRUE(ok);
  EXPECT_GT(bytes, 0u);
  EXPECT_LT(bytes, stream.size());  // the repetition code at least
  EXPECT_FALSE(optimiser.Running());

  ASSERT_TRUE(optimiser.Start(stream, false));
  optimiser.Stop();  // a new page before the answer: the child goes
  EXPECT_FALSE(optimiser.Running());
}

}  // namespace
}  // namespace zepc
