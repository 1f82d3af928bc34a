/*
 * Drives PreparePage through one success and three failures with a shared helper, comparing the
 * result and the exact console text.
 */
#include "front/prepare_page.h"

#include <gtest/gtest.h>

#include "platform/console.h"
#include "support/page_builder.h"
#include "support/page_options.h"
#include "support/test_paths.h"

namespace zepc {
namespace {

using testing::HeaderWith;
using testing::Settled;

struct Prepared {
  bool ok;
  std::string console;
  ProgramOptions options;
};

Prepared Prepare(const PageFileName& pageFile) {
  Prepared p{};
  // The options start undecided, so what a successful run settles can be seen in them afterwards.
  MarkUndecidedOptions(p.options);
  ConsoleCapture capture;
  std::unique_ptr<PageImage> page;
  p.ok = PreparePage(p.options, pageFile, page);
  p.console = capture.Text();
  // The image exists once a name is given, even when loading or settling then fails.
  EXPECT_EQ(page != nullptr, !pageFile.pageName.empty());
  return p;
}

TEST(PreparePage, NeedsAPageName) {
  const Prepared p = Prepare(PageFileName{"dir\\", ""});
  EXPECT_FALSE(p.ok);
  EXPECT_EQ(p.console, "Nom du fichier ZEP manquant\r\n");
}

TEST(PreparePage, ReportsAPageThatCannotBeLoaded) {
  testing::TempDir dir;
  const Prepared p = Prepare(PageFileName{dir.Path() + "/", "nothere"});
  EXPECT_FALSE(p.ok);
  EXPECT_EQ(p.console, "disk error : 2\r\nImpossible de charger le fichier ZEP\r\n");
}

TEST(PreparePage, LoadsNameDotZepAndSettles) {
  testing::TempDir dir;
  dir.WriteFile("PAGE.ZEP", testing::PageBuilder().Header(HeaderWith(1, 1, 0, 1, 0)).Bytes());
  dir.WriteFile("BAD.ZEP", testing::PageBuilder().Header(HeaderWith(9, 0, 1, 0, 1)).Bytes());

  // The lower-case name must still find PAGE.ZEP.
  const Prepared good = Prepare(PageFileName{dir.Path() + "/", "page"});
  EXPECT_TRUE(good.ok);
  EXPECT_EQ(good.console, "");
  EXPECT_EQ(Settled(good.options), "1 1 1 1 0");

  // BAD.ZEP can be read, so no disk error line comes first: it fails only when its header is
  // settled.
  const Prepared bad = Prepare(PageFileName{dir.Path() + "/", "BAD"});
  EXPECT_FALSE(bad.ok);
  EXPECT_EQ(bad.console, "Mode d'affichage inconnu !\r\n");
}

}  // namespace
}  // namespace zepc
