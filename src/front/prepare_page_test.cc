#include "front/prepare_page.h"

#include <gtest/gtest.h>

#include "platform/console.h"
#include "support/page_builder.h"
#include "support/test_paths.h"

namespace zepc {
namespace {

// The five page bytes as "order CSI VE CE OR".
std::string Settled(const ProgramOptions& o) {
  const EncoderOptions& en = o.encoder;
  return std::to_string(o.DisplayOrder) + " " + std::to_string(en.CSI) + " " +
         std::to_string(en.VE) + " " + std::to_string(en.CE) + " " + std::to_string(en.OR);
}

PageHeader HeaderWith(int order, int csi, int emptyIsNotSpace, int ce, int orByte) {
  PageHeader header = testing::DefaultPage().header;
  header.pageDisplayOrder = static_cast<std::uint8_t>(order);
  header.pageCSI = static_cast<std::uint8_t>(csi);
  header.emptyIsNotSpace = static_cast<std::uint8_t>(emptyIsNotSpace);
  header.pageCE = static_cast<std::uint8_t>(ce);
  header.pageOR = static_cast<std::uint8_t>(orByte);
  return header;
}

constexpr int U = OPTION_UNDECIDED;

// The record with the five page bytes as the options left them.
ProgramOptions OptionsWith(int order, int csi, int ve, int ce, int orByte) {
  ProgramOptions options;
  options.DisplayOrder = static_cast<std::uint8_t>(order);
  options.encoder.CSI = static_cast<std::uint8_t>(csi);
  options.encoder.VE = static_cast<std::uint8_t>(ve);
  options.encoder.CE = static_cast<std::uint8_t>(ce);
  options.encoder.OR = static_cast<std::uint8_t>(orByte);
  return options;
}

TEST(PreparePage, SettlesUndecidedOptionsFromHeader) {
  struct Case {
    ProgramOptions options;
    PageHeader header;
    std::string_view settled;  // empty: refused
  };
  const Case cases[] = {
      {OptionsWith(U, U, U, U, U), testing::DefaultPage().header, "0 0 0 0 1"},
      {OptionsWith(U, U, U, U, U), HeaderWith(3, 1, 0, 1, 0), "3 1 1 1 0"},
      // Header bytes are taken unchanged, even outside 0 and 1.
      {OptionsWith(U, U, U, U, U), HeaderWith(2, 7, 5, 9, 4), "2 7 0 9 4"},
      // An explicit option wins over the page: /VE-, /MGD, /CSI+ /CE- /OR-.
      {OptionsWith(U, U, 0, U, U), HeaderWith(0, 0, 0, 0, 1), "0 0 0 0 1"},
      {OptionsWith(4, U, U, U, U), HeaderWith(9, 0, 1, 0, 1), "4 0 0 0 1"},
      {OptionsWith(3, 1, U, 0, 0), HeaderWith(9, 0, 1, 1, 1), "3 1 0 0 0"},
      // The page can only name orders 0 to 3.
      {OptionsWith(U, U, U, U, U), HeaderWith(4, 0, 1, 0, 1), ""},
      {OptionsWith(U, 1, 1, 1, 1), HeaderWith(9, 0, 1, 0, 1), ""},
  };
  for (const Case& c : cases) {
    ProgramOptions options = c.options;
    ConsoleCapture capture;
    const bool ok = SettleOptionsFromPage(options, c.header);
    const std::string where = "header order " + std::to_string(c.header.pageDisplayOrder);
    EXPECT_EQ(ok, !c.settled.empty()) << where;
    if (ok) {
      EXPECT_EQ(Settled(options), c.settled) << where;
      EXPECT_EQ(capture.Text(), "") << where;
    } else {
      EXPECT_EQ(capture.Text(), "Mode d'affichage inconnu !\r\n") << where;
    }
  }
}

struct Prepared {
  bool ok;
  std::string console;
  ProgramOptions options;
};

Prepared Prepare(const PageFileName& pageFile) {
  Prepared p{};
  MarkUndecidedOptions(p.options);
  ConsoleCapture capture;
  std::unique_ptr<PageImage> page;
  p.ok = PreparePage(p.options, pageFile, page);
  p.console = capture.Text();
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

  const Prepared good = Prepare(PageFileName{dir.Path() + "/", "page"});
  EXPECT_TRUE(good.ok);
  EXPECT_EQ(good.console, "");
  EXPECT_EQ(Settled(good.options), "1 1 1 1 0");

  const Prepared bad = Prepare(PageFileName{dir.Path() + "/", "BAD"});
  EXPECT_FALSE(bad.ok);
  EXPECT_EQ(bad.console, "Mode d'affichage inconnu !\r\n");
}

}  // namespace
}  // namespace zepc
