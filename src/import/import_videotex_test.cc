/*
 * Feeds short streams through the import and checks the page's cells and warnings. Most tests then
 * compile the page again and compare the screen it draws with the grid the import left, so a cell
 * must be both stored right and drawn right. The streams are written as adjacent literals wherever
 * a hex escape would otherwise swallow a following letter that is also a hex digit.
 */
#include "import/import_videotex.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "import/recompile.h"

namespace zepc {
namespace {

using namespace std::string_literals;

struct ExpectedCell {
  int col;
  int pageRow;  // 0 for screen row 1
  std::uint8_t ch;
  Attr attr;
};

struct ImportCase {
  const char* name;
  std::string stream;
  std::vector<ExpectedCell> cells;  // the page's written cells, all of them
};

// The background rank sits three bits above the ink rank: 2 << 3 is 0x10, while a plain 2 in the
// attributes is red ink.
constexpr Attr RED_BG = 2 << 3;  // colour code 1 (ESC Q, and ESC A for red ink) is rank 2

// Positioning codes count from 0x40 and from 1, the expected cells from 0: 0x45 0x4b is row 5,
// column 11, so Z is expected at col 10, pageRow 4. A double-size character is written at its
// lower left cell, which is why X, sent to row 2, is expected in pageRow 1 with covered halves
// above it.
const ImportCase CASES[] = {
    {"text with a background delimiter",
     "\x0c"
     "ab\x1bQ cd",
     {{0, 0, 'a', ATTR_DEFAULT},
      {1, 0, 'b', ATTR_DEFAULT},
      {2, 0, ' ', ATTR_DEFAULT | RED_BG},  // the delimiter bit is the encoder's
      {3, 0, 'c', ATTR_DEFAULT | RED_BG},
      {4, 0, 'd', ATTR_DEFAULT | RED_BG}}},
    {"mosaic art, separated and coloured",
     "\x0c\x0e\x1b"
     "A\x21\x7f\x1bZ\x35 ",
     {{0, 0, 0x21, ATTR_MOSAIC | ATTR_STEADY | 2},
      {1, 0, 0x5F,  // the full block is kept as 0x5F
       ATTR_MOSAIC | ATTR_STEADY | 2},
      {2, 0, 0x35, ATTR_MOSAIC | ATTR_STEADY | ATTR_UNDERLINE | 2},
      {3, 0, ' ', ATTR_MOSAIC | ATTR_STEADY | ATTR_UNDERLINE | 2}}},
    {"double size, its covered halves, and normal size after it",
     "\x0c\x1f\x42\x41\x1bOX\x1bLy",
     {{0, 0, CHAR_COVERED, ATTR_DEFAULT | ATTR_SIZE},
      {1, 0, CHAR_COVERED, ATTR_DEFAULT | ATTR_SIZE},
      {0, 1, 'X', ATTR_DEFAULT | ATTR_SIZE},
      {1, 1, CHAR_COVERED, ATTR_DEFAULT | ATTR_SIZE},
      {2, 1, 'y', ATTR_DEFAULT}}},
    {"accented letters composed into code page 437",
     "\x0c\x19\x42"
     "e\x19\x41"
     "a\x19\x4b"
     "c",
     {{0, 0, 0x82, ATTR_DEFAULT}, {1, 0, 0x85, ATTR_DEFAULT}, {2, 0, 0x87, ATTR_DEFAULT}}},
    {"positions never written stay empty",
     "\x0c\x1f\x45\x4bZ\x1f\x58\x68!",
     {{10, 4, 'Z', ATTR_DEFAULT}, {39, 23, '!', ATTR_DEFAULT}}},
};

TEST(ImportVideotex, ScreenBecomesPageAndComesBackTheSame) {
  for (const ImportCase& c : CASES) {
    SCOPED_TRACE(c.name);
    auto grid = std::make_unique<ScreenGrid>();
    auto page = std::make_unique<PageImage>();
    std::vector<std::string> warnings;
    ImportVideotex({c.stream}, *grid, *page, warnings);
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    EXPECT_NE(page->header.clearScreen, 0);
    // Counting the cells in use catches strays: the loop below looks only at the listed positions
    // and would miss an extra cell elsewhere. A cell with no character but some attribute bit set
    // counts as well.
    int written = 0;
    for (const Cell& cell : page->cells)
      written += cell.ch != CHAR_EMPTY || Attr{cell.attr} != 0;
    EXPECT_EQ(written, static_cast<int>(c.cells.size()));
    for (const ExpectedCell& e : c.cells) {
      const Cell cell = page->CellAt(e.col, e.pageRow);
      EXPECT_EQ(cell.ch, e.ch) << "col " << e.col << " row " << e.pageRow;
      EXPECT_EQ(Attr{cell.attr}, e.attr) << "col " << e.col << " row " << e.pageRow;
    }
    Recompiled r;
    ASSERT_TRUE(Recompile(*page, DefaultOptionsFor(*page), *grid, r));
    // All 25 rows can be compared here because no case writes to the status row.
    EXPECT_TRUE(r.identical) << r.difference;
  }
}

TEST(ImportVideotex, FilesAreDecodedOneAfterTheOther) {
  auto grid = std::make_unique<ScreenGrid>();
  auto page = std::make_unique<PageImage>();
  std::vector<std::string> warnings;
  // The second file goes on with the first one's cursor and attributes.
  ImportVideotex({"\x0c"
                  "a\x1b"
                  "A",
                  "b"},
                 *grid, *page, warnings);
  // The second stream is a bare b with no position or colour of its own, so column 1 and rank 2
  // can only come from state kept after the first.
  EXPECT_EQ(page->CellAt(1, 0).ch, 'b');
  EXPECT_EQ(FgRank(page->CellAt(1, 0).attr), 2);
}

// What the page cannot hold is told, and the page keeps the final screen.
TEST(ImportVideotex, WarnsOfWhatThePageCannotHold) {
  // The roll mode and insert mode cases switch the mode off again before they end, so the warning
  // has to come from what was noted on the way, not from the final state.
  const struct {
    const char* name;
    std::string stream;
    const char* warning;
  } cases[] = {
      {"status row", "\x0c\x1f\x40\x41Hi\x0a",
       "the status row holds 2 characters (0 of them spaces)"},
      {"status row with a space", "\x0c\x1f\x40\x41Hi there\x0a",
       "the status row holds 8 characters (1 of them spaces)"},
      {"roll mode",
       "\x0c\x1b\x3a\x69\x43"
       "a\x1b\x3a\x6a\x43",
       "roll mode"},
      {"insert mode",
       "\x0c"
       "ab\x08\x1b[4hX\x1b[4l",
       "inserts or deletes"},
      {"deleted characters",
       "\x0c"
       "abc\x0d\x1b[1P",
       "inserts or deletes"},
      {"deleted rows",
       "\x0c\x1f\x43\x41"
       "a\x1b[1M",
       "inserts or deletes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto grid = std::make_unique<ScreenGrid>();
    auto page = std::make_unique<PageImage>();
    std::vector<std::string> warnings;
    ImportVideotex({c.stream}, *grid, *page, warnings);
    // Exactly one warning: a stream that trips one check must not trip another.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(c.warning), std::string::npos) << warnings[0];
    Recompiled r;
    ASSERT_TRUE(Recompile(*page, DefaultOptionsFor(*page), *grid, r));
    // Only rows 1 to 24 are compared, since the status row cases leave characters in row 0 that
    // the page does not carry.
    EXPECT_TRUE(r.pageIdentical) << r.pageDifference;
  }
}

}  // namespace
}  // namespace zepc
