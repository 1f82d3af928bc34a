#include "import/download_codes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "emulator/emulator.h"
#include "support/test_paths.h"

namespace zepc {
namespace {

std::unique_ptr<ScreenGrid> Decoded(const std::string& stream, Emulator* left = nullptr) {
  auto grid = std::make_unique<ScreenGrid>();
  ClearGrid(grid.get());
  Emulator emu = EmulatorOn(*grid, PROGRAM_EMULATOR_OPTIONS);
  EmulateBytes(emu, stream);
  if (left != nullptr) *left = emu;
  return grid;
}

std::string SharedPage(const std::string& name) {
  std::ifstream in(std::filesystem::path(testing::SourceDir()) / ".." / "shared" / "vdt" / name,
                   std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every cell the same, the delimiter bit aside; "" or the first that is not.
std::string FirstDifference(const ScreenGrid& a, const ScreenGrid& b) {
  for (int r = 1; r < GRID_ROWS; ++r)
    for (int c = 0; c < GRID_COLS; ++c) {
      const Cell x = a.At(c, r);
      const Cell y = b.At(c, r);
      if (x.ch != y.ch || ((Attr{x.attr} ^ Attr{y.attr}) & ~ATTR_DELIMITER) != 0)
        return "row " + std::to_string(r) + " col " + std::to_string(c);
    }
  return "";
}

TEST(LoadingCodes, CompactFormsOfTheCodes) {
  GlyphMemory glyphs{};
  EXPECT_EQ(LoadingCodes(glyphs), "");
  glyphs.Of(false, '!') = GlyphPattern{0xFF, 0xF0};  // two groups, twelve left out
  glyphs.Of(false, '#') = GlyphPattern{0, 0, 0, 0, 0, 0, 0, 0, 0, 0x03};  // fourteen groups
  glyphs.Of(false, '}') = GlyphPattern{0x04};
  glyphs.Of(true, 'A') = GlyphPattern{0x80};
  const std::string want = std::string("\x1f#   BI\x1f#!0\x7f\x7f") + "00" +
                           std::string(13, '\x40') + "\x70" + "0\x1f#}0\x41" + "0" +
                           "\x1f#   CI\x1f#A0\x60" + "0\x1f\x41\x41";
  EXPECT_EQ(LoadingCodes(glyphs), want);
  // A clear pattern between two runs costs its end byte; a longer gap a new run.
  EXPECT_EQ(Decoded(LoadingCodes(glyphs))->glyphs, glyphs) << "the codes load the glyphs";
  // A clear pattern that a cell draws with is loaded all the same: the
  // terminal's memory may hold anything there.
  const auto screen = Decoded("\x1b( B$");
  EXPECT_EQ(LoadingCodes(screen->glyphs), "");
  EXPECT_EQ(LoadingCodes(screen->glyphs, screen.get()), "\x1f#   BI\x1f#$00\x1f\x41\x41");
}

// The two shared pages that download characters: their glyphs loaded anew
// and their downloaded cells drawn again over the standard form of the
// screen give back the screen, in fewer bytes for the glyphs.
TEST(DownloadCodes, SharedPagesComeBack) {
  for (const char* name : {"miedit__minitel-wants-you.vdt", "corslyn__meteo.degage.vdt"}) {
    SCOPED_TRACE(name);
    const std::string stream = SharedPage(name);
    if (stream.empty()) GTEST_SKIP() << "no shared videotex files";
    const auto screen = Decoded(stream);
    ASSERT_TRUE(HasDownloads(screen->glyphs));
    const std::string loading = LoadingCodes(screen->glyphs);
    EXPECT_EQ(Decoded(loading)->glyphs, screen->glyphs);
    const Redrawing redraw = RedrawDownloadedCells(*screen, 1);
    EXPECT_TRUE(redraw.lost.empty()) << NameCells(redraw.lost);
    EXPECT_FALSE(redraw.kept.empty());
    // The standard form, drawn cell by cell as a page would, then the redrawing.
    auto page = std::make_unique<ScreenGrid>(*screen);
    StandardFormOfDownloaded(*page);
    EXPECT_NE(FirstDifference(*page, *screen), "");
    Emulator emu = EmulatorOn(*page, PROGRAM_EMULATOR_OPTIONS);
    EmulateBytes(emu, redraw.codes);
    EXPECT_EQ(FirstDifference(*page, *screen), "");
    EXPECT_FALSE(emu.g0Downloaded || emu.g1Downloaded);
    std::printf("%s: loading %zu bytes, redrawing %zu bytes (%zu cells)\n", name, loading.size(),
                redraw.codes.size(), redraw.kept.size());
  }
}

TEST(DownloadCodes, CursorStepsWhereShorterThanAUs) {
  const std::string load =
      "\x1f#   BI\x1f#!0\x7f"
      "0";
  // One cell below the other: a line feed and a step back keep the set in use.
  EXPECT_EQ(
      RedrawDownloadedCells(*Decoded(load + "\x1f\x42\x43\x1b( B!\x1f\x43\x43\x1b( B!"), 1).codes,
      "\x1f\x42\x43\x1b( B!\x0a\x08!\x1b(@");
  // Far apart: a US, and the set again.
  EXPECT_EQ(
      RedrawDownloadedCells(*Decoded(load + "\x1f\x42\x43\x1b( B!\x1f\x48\x60\x1b( B!"), 1).codes,
      "\x1f\x42\x43\x1b( B!\x1f\x48\x60\x1b( B!\x1b(@");
}

TEST(DownloadCodes, CellsThatCannotComeBackAreNamed) {
  // A downloaded glyph on the status row's right (never redrawn from row 1),
  // and one whose left neighbour was changed since: its zone is not the one
  // it was drawn with.
  auto screen = Decoded(
      "\x1f#   BI\x1f#!0\x7f"
      "0\x1f\x41\x41\x1b( B!\x1f\x41\x43\x1b( B!");
  screen->At(2, 1).attr = static_cast<Attr>(Attr{screen->At(2, 1).attr} | (1 << 3));
  const Redrawing redraw = RedrawDownloadedCells(*screen, 1);
  ASSERT_EQ(redraw.lost.size(), 1u);
  EXPECT_EQ(NameCells(redraw.lost), "row 1: column 3");
  EXPECT_EQ(redraw.kept.size(), 1u);
  const std::vector<CellPlace> many = {{3, 4}, {3, 4}, {4, 4}, {5, 4}, {39, 4}, {0, 24}};
  EXPECT_EQ(NameCells(many), "row 4: columns 4-6, 40; row 24: column 1");
}

}  // namespace
}  // namespace zepc
