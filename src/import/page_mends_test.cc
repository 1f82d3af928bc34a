/*
 * Imports streams and compares the mended page with the imported one, cell by cell.
 */
#include "import/page_mends.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "import/import_videotex.h"

namespace zepc {
namespace {

constexpr Attr BLUE_BG = 1 << 3;
constexpr Attr RED_BG = 2 << 3;

// In the first stream the separated mosaic takes column 0 and the blue delimiter space column 1,
// which gains the mosaic bit. In the second a double-width W covers columns 1 and 2; x then
// overwrites column 1 at normal size, leaving the half in column 2 without an owner, so it becomes
// a space on red.
TEST(PageMends, CellsTheEncoderWouldDrawOtherwiseLookTheSame) {
  const struct {
    const char* name;
    std::string stream;
    int col;  // of page row 0
    Cell mended;
  } cases[] = {
      {"space right of a separated mosaic",
       "\x0c\x0e\x1bT\x1bZ\x30\x0f\x1bY\x1bT AB",
       1,
       {CHAR_SPACE, ATTR_MOSAIC | ATTR_STEADY | BLUE_BG | 7}},
      {"covered half of a character written over",
       "\x0c\x1bQ \x1bNW\x1f\x41\x42\x1bLx",
       2,
       {CHAR_SPACE, ATTR_STEADY | RED_BG | 7}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto grid = std::make_unique<ScreenGrid>();
    auto page = std::make_unique<PageImage>();
    auto mended = std::make_unique<PageImage>();
    std::vector<std::string> warnings;
    ImportVideotex({c.stream}, *grid, *page, warnings);
    ASSERT_TRUE(MendPage(*grid, *page, *mended));
    for (int i = 0; i < PAGE_CELLS; ++i) {
      // Every cell but the named one must equal the imported page's, so a mend that spills onto a
      // neighbour fails.
      const Cell want = i == c.col ? c.mended : page->cells[i];
      EXPECT_EQ(mended->cells[i].ch, want.ch) << "cell " << i;
      EXPECT_EQ(Attr{mended->cells[i].attr}, Attr{want.attr}) << "cell " << i;
    }
  }
}

// An underlined space keeps its underline from the mosaic; a covered half
// whose character still stands, on its left or below, is that character's.
TEST(PageMends, CellsDrawnRightStay) {
  // The first stream sends no ESC Y, so its space is still underlined. In the second, the T on row
  // 3 is double height and owns the covered half above it.
  const char* const streams[] = {
      "\x0c\x0e\x1bZ\x30\x0f AB",
      "\x0c\x1bNW\x1bOD\x1f\x43\x41\x1bMT",
      "\x0c AB",
  };
  for (const char* stream : streams) {
    auto grid = std::make_unique<ScreenGrid>();
    auto page = std::make_unique<PageImage>();
    auto mended = std::make_unique<PageImage>();
    std::vector<std::string> warnings;
    ImportVideotex({stream}, *grid, *page, warnings);
    EXPECT_FALSE(MendPage(*grid, *page, *mended)) << stream;
  }
}

}  // namespace
}  // namespace zepc
