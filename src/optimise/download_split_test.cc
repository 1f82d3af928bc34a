/*
 * Checks the split on hand-written streams. Each is stripped twice, as it is and with downloaded
 * characters blanked, and compared with a literal result. The glyph filter is checked on a grid
 * that an emulator has drawn, against the patterns the grid itself holds.
 */
#include "optimise/download_split.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "emulator/emulator.h"

namespace zepc {
namespace {

// In the designations case, ESC ( space B selects the downloaded G0 until ESC ( @, so ! and a turn
// to spaces but the next ! stays. After SO, G1 decides: ! is blank until ESC ) c.
TEST(WithoutDownloads, LeavesOutDownloadsAndDesignationsOnly) {
  const struct {
    const char* name;
    // A stream holding NUL bytes is built with its length, since a bare literal would end at the
    // first NUL.
    std::string stream;
    std::string plain;
    std::string blanks;  // with the downloaded characters as spaces
  } cases[] = {
      {"a download ended by a US with a row, which stays",
       "ab\x1f#   BI\x1f#!0\x7f"
       "0\x1f\x43\x41"
       "c",
       "ab\x1f\x43\x41"
       "c",
       "ab\x1f\x43\x41"
       "c"},
      {"designations, and the characters drawn with the downloaded set",
       "\x1b( B!a \x1b(@!\x0e\x1b) C!\x1b)c!", "!a !\x0e!!", "   !\x0e !"},
      {"a control byte that ends a download acts",
       "\x1f#   BI\x1f#!0\x7f\x0c"
       "a",
       "\x0c"
       "a",
       "\x0c"
       "a"},
      {"moves, attributes and other sequences stay", "\x1f\x41\x42\x1b\x41\x1b# _\x12\x43\x1b*  B",
       "\x1f\x41\x42\x1b\x41\x1b# _\x12\x43\x1b*  B",
       "\x1f\x41\x42\x1b\x41\x1b# _\x12\x43\x1b*  B"},
      {"NUL goes with what it came beside", std::string("\x1b\0( Ba\0\x1f\0#   BI", 15),
       std::string("a\0", 2), std::string(" \0", 2)},
      {"a US or ESC at the end stays", "a\x1f", "a\x1f", "a\x1f"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(WithoutDownloads(c.stream), c.plain);
    EXPECT_EQ(WithoutDownloads(c.stream, true), c.blanks);
  }
}

TEST(GlyphsShown, KeepsThePatternsOfCellsDrawnWithThem) {
  auto grid = std::make_unique<ScreenGrid>();
  ClearGrid(grid.get());
  Emulator emu = EmulatorOn(*grid, PROGRAM_EMULATOR_OPTIONS);
  EmulateBytes(emu,
               "\x1f#   BI\x1f#!0\x7f"
               "0\x41"
               "0\x1f#   CI\x1f#!0\x42"
               "0\x1f\x41\x41\x1b( B!");
  const GlyphMemory shown = GlyphsShown(*grid);
  EXPECT_EQ(shown.Of(false, '!'), grid->glyphs.Of(false, '!'));
  EXPECT_EQ(shown.Of(false, '"'), GlyphPattern{});
  EXPECT_EQ(shown.Of(true, '!'), GlyphPattern{});
  // Shows that the mosaic pattern was loaded; without this the check above could pass on an empty
  // download.
  EXPECT_NE(grid->glyphs.Of(true, '!'), GlyphPattern{});
}

}  // namespace
}  // namespace zepc
