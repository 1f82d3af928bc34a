/*
 * Tests the carrying of downloaded glyphs from a byte stream to the finished page. Imported runs
 * the whole path in its constructor, and the tests then read the literals, the chain list and the
 * warnings it leaves. One case fits in the literals, the other overflows both.
 */
#include "import/page_downloads.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "emulator/emulator.h"
#include "import/page_from_grid.h"

namespace zepc {
namespace {

std::string Text(const StoredString& s) {
  return std::string(s.chars, s.chars + s.length);
}

struct Imported {
  std::unique_ptr<ScreenGrid> grid = std::make_unique<ScreenGrid>();
  std::unique_ptr<PageImage> page = std::make_unique<PageImage>();
  std::vector<std::string> warnings;
  CarriedDownloads carried;

  // PageFromGrid clears the page, so it must run before CarryDownloads adds to it.
  explicit Imported(const std::string& stream) {
    ClearGrid(grid.get());
    Emulator emu = EmulatorOn(*grid, PROGRAM_EMULATOR_OPTIONS);
    EmulateBytes(emu, stream);
    PageFromGrid(*grid, *page);
    carried = CarryDownloads(*grid, "X.DRC", *page, warnings);
  }
};

// The string is split before the 0 because a hex escape would otherwise take that digit in as its
// own.
const std::string LOAD =
    "\x1f#   BI\x1f#!0\x7f\x7f"
    "0\x1f\x41\x41";

TEST(CarryDownloads, SmallLoadingInThePrefixLiteralCellsInTheSuffix) {
  // The stream draws the same code twice, from the downloaded set and then from the standard one;
  // only the first is redrawn in the suffix.
  const Imported i(LOAD + "\x1b( B!\x1b(@!");
  EXPECT_EQ(Text(i.page->prefixLiteral), "'" + LOAD + "'");
  EXPECT_EQ(Text(i.page->suffixLiteral), "'\x1f\x41\x41\x1b( B!\x1b(@'");
  EXPECT_EQ(i.carried.chainedLoading, "");
  EXPECT_EQ(i.page->chainList.length, 0);
  EXPECT_TRUE(i.warnings.empty());
  // The page holds the standard form: the code as a standard character.
  EXPECT_EQ(i.page->CellAt(0, 0).ch, '!');
  EXPECT_EQ(Attr{i.page->CellAt(0, 0).attr} & ATTR_DOWNLOADED, 0);
  // Glyphs that no cell shows are not carried.
  const Imported unseen(LOAD + "!");
  EXPECT_EQ(unseen.page->prefixLiteral.length, 0);
  EXPECT_EQ(unseen.page->suffixLiteral.length, 0);
}

TEST(CarryDownloads, LargeLoadingChainedTooManyCellsNamed) {
  // Forty patterns, then two full rows of downloaded glyphs in four colours.
  std::string stream = "\x1f#   BI\x1f#!0";
  // Each pattern takes 14 + 1 bytes, so forty take 600, far over the 255 a literal holds.
  for (int i = 0; i < 40; ++i)
    stream += std::string(14, '\x7f') + "0";
  stream += "\x1f\x41\x41";
  // Eight rows of forty cells make the 320 of the second warning. The colour changes from each
  // cell to the next, so a row has no run of equal cells.
  for (int row = 1; row <= 8; ++row) {
    stream.push_back('\x1f');
    stream.push_back(static_cast<char>(0x40 + row));
    stream += "\x41\x1b( B";
    for (int c = 0; c < 40; ++c) {
      stream.push_back('\x1b');
      stream.push_back(static_cast<char>(0x40 + c % 4));
      stream.push_back('!');
    }
  }
  const Imported i(stream);
  EXPECT_EQ(i.page->prefixLiteral.length, 0);
  EXPECT_GT(i.carried.chainedLoading.size(), 500u);
  // The list was empty, so the name stands without a separator.
  EXPECT_EQ(Text(i.page->chainList), "X.DRC");
  EXPECT_EQ(i.page->header.chainFiles, 1);
  ASSERT_EQ(i.warnings.size(), 2u);
  EXPECT_NE(i.warnings[0].find("are in X.DRC"), std::string::npos) << i.warnings[0];
  EXPECT_EQ(i.warnings[1],
            "the page cannot draw 320 cells drawn with downloaded characters, which show the "
            "standard ones of their codes: row 1: columns 1-40; row 2: columns 1-40; row 3: "
            "columns 1-40; row 4: columns 1-40; row 5: columns 1-40; row 6: columns 1-40; row 7: "
            "columns 1-40; row 8: columns 1-40");
}

}  // namespace
}  // namespace zepc
