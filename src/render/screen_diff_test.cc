/*
 * Plays pairs of byte streams into screens and checks what comparing them yields: the text report,
 * chosen pixels of the boxed picture, and that whole picture against one put together by a
 * separate route. Each stream becomes a Decoded, whose Shown view feeds DiffScreens; the resulting
 * CellDiff then goes to DiffReport, DiffPicture or DiffPictureRows. The diff has to be made first,
 * since the picture functions box the cells it flags and compare nothing themselves.
 */
#include "render/screen_diff.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "emulator/display_watch.h"
#include "render/cell_marks.h"
#include "render/picture_layout.h"
#include "render/rasterise.h"

namespace zepc {
namespace {

struct Decoded {
  ScreenGrid grid;
  DisplayState display;
  explicit Decoded(const std::string& stream) { PlayWatched(stream, grid, display); }
  // The view refers to this object's grid, so the Decoded must outlive it; the tests keep each one
  // in a named local.
  ShownScreen Shown() const { return {grid, display}; }
};

// Loads the text set G'0: '!' with its top row and a half set, '"' with the
// same pattern, '#' with one pixel; then back to row 1, G'0 in use.
constexpr const char* LOAD_G0 =
    "\x1f#   BI\x1f#!0\x7f\x7f"
    "0\x7f\x7f"
    "0\x41"
    "0\x1f\x41\x41\x1b( B";

TEST(ScreenDiff, CellsDifferByWhatTheScreenShows) {
  // Literals are split after an escape such as \x0c when a hex digit follows, because "\x0cabc"
  // would be read as one overlong escape. In "letters and colours", b becomes X, e changes colour
  // and f becomes Y, which gives columns 2 and 5-6, count 3.
  const struct {
    const char* name;
    std::string a;
    std::string b;
    std::string report;
  } cases[] = {
      {"the same stream",
       "\x0c"
       "abc",
       "\x0c"
       "abc",
       "0 differing cells\n"},
      {"spaces where nothing was written look the same",
       "\x0c"
       "a   b",
       "\x0c"
       "a\x1f\x41\x45"
       "b",
       "0 differing cells\n"},
      {"letters and colours",
       "\x0c"
       "abcdef",
       "\x0c"
       "aXcd\x1b"
       "AeY",
       "row 1: columns 2, 5-6\n3 differing cells\n"},
      {"concealed cells on an unmasked screen", "\x0c\x1bX ab", "\x0c\x1bX ab\x1b# _",
       "row 1: columns 2-3\n2 differing cells\n"},
      {"underlined against plain: the bottom pixel row only", "\x0c\x1bZ a", "\x0c a",
       "row 1: columns 1-2\n2 differing cells\n"},
      {"steady against flashing",
       "\x0c"
       "a",
       "\x0c\x1bH"
       "a",
       "row 1: column 1\n1 differing cell\n"},
      {"a letter in black on black against nothing written", "\x0c\x1b@a", "\x0c",
       "0 differing cells\n"},
      {"a letter in white on black against its inverse",
       "\x0c"
       "a",
       "\x0c\x1b]a", "row 1: column 1\n1 differing cell\n"},
      {"a downloaded glyph against the standard character of its code", std::string(LOAD_G0) + "!#",
       "\x0c!#", "row 1: columns 1-2\n2 differing cells\n"},
      {"the same pixels downloaded under another code", std::string(LOAD_G0) + "!",
       std::string(LOAD_G0) + "\"", "0 differing cells\n"},
      {"one code downloaded with other pixels", std::string(LOAD_G0) + "!",
       "\x1f#   BI\x1f#!0\x41"
       "0\x1f\x41\x41\x1b( B!",
       "row 1: column 1\n1 differing cell\n"},
  };
  for (const auto& c : cases) {
    const Decoded a(c.a);
    const Decoded b(c.b);
    EXPECT_EQ(DiffReport(DiffScreens(a.Shown(), b.Shown(), {})), c.report) << c.name;
  }
}

TEST(ScreenDiff, PictureBoxesTheDifferingCellsOnBothSides) {
  const Decoded a(
      "\x0c"
      "ab");
  const Decoded b(
      "\x0c"
      "aX");
  RenderOptions options;
  options.scale = 2;
  const CellDiff diff = DiffScreens(a.Shown(), b.Shown(), options);
  ASSERT_EQ(diff.count, 1);
  const RgbImage picture = DiffPicture(a.Shown(), b.Shown(), diff, options, {});
  // At scale 2 a side is 320 x 2 = 640 pixels wide and the gap takes 16, so the right side starts
  // at x 656.
  ASSERT_EQ(picture.width, 2 * 640 + 16);
  ASSERT_EQ(picture.height, 500);
  // The top left corner of column 1 of row 1 on each side is orange.
  EXPECT_EQ(picture.At(16, 20), MARK_BOX_COLOUR);
  EXPECT_EQ(picture.At(656 + 16, 20), MARK_BOX_COLOUR);
  EXPECT_EQ(picture.At(0, 20), (Rgb{0, 0, 0}));
  // x 645 falls in the gap, pixels 640 to 655, which belongs to neither screen.
  EXPECT_EQ(picture.At(645, 20), (Rgb{128, 128, 128}));
}

// The picture DiffPicture paints in one piece is the two sides drawn alone,
// boxed and finished, then put side by side.
TEST(ScreenDiff, PictureIsBothSidesDrawnAloneSideBySide) {
  const Decoded a(
      "\x0c\x1bHab\x1b]cd\n\x1bN\x0e\x7f\x1bG\x1b\x4c"
      "E");
  const Decoded b(
      "\x0c\x1bHaX\x1b]cd\n\x1bM\x0e\x7f\x1bG\x1b\x4e"
      "E");
  for (const int scale : {1, 2, 3}) {
    for (const char indicator : {'\0', 'C'}) {
      RenderOptions options;
      options.scale = scale;
      const CellDiff diff = DiffScreens(a.Shown(), b.Shown(), options);
      ASSERT_GT(diff.count, 0);
      // DiffScreens sets the visible and hidden phases itself; the marked phase matters to the
      // drawing calls below, which must share it to match.
      options.flash = FlashPhase::MARKED;
      PictureOptions picture;
      picture.indicator = indicator;
      // Boxes go on before FinishPicture, the order the bands must reproduce where a box and the
      // indicator could overlap.
      const auto side = [&](const Decoded& d) {
        RgbImage image = RasteriseScreen(d.grid, d.display, options);
        for (int row = 0; row < GRID_ROWS; ++row)
          for (int col = 0; col < GRID_COLS; ++col)
            if (diff.differs[row][col]) DrawCellBox(image, col, row, scale);
        return FinishPicture(std::move(image), picture, scale);
      };
      const RgbImage expected = SideBySide(side(a), side(b), scale);
      const RgbImage painted = DiffPicture(a.Shown(), b.Shown(), diff, options, picture);
      EXPECT_EQ(painted.width, expected.width) << scale << indicator;
      EXPECT_TRUE(painted.pixels == expected.pixels) << "scale " << scale << " " << indicator;
      // Handed over in bands, the same rows, each with the one above still
      // there, and again from the top as a writer's second pass reads them.
      const std::unique_ptr<PictureRows> rows =
          DiffPictureRows(a.Shown(), b.Shown(), diff, options, picture);
      // The sizes are asserted because the memcmp calls below read expected.width x 3 bytes from
      // each row.
      ASSERT_EQ(rows->Width(), expected.width);
      ASSERT_EQ(rows->Height(), expected.height);
      const std::size_t bytes = static_cast<std::size_t>(expected.width) * 3;
      // After the first pass the two bands hold cell rows 24 and 23, so asking for row 0 again
      // must repaint.
      for (int pass = 0; pass < 2; ++pass) {
        const std::uint8_t* above = nullptr;
        for (int y = 0; y < expected.height; ++y) {
          const std::uint8_t* row = rows->Row(y);
          ASSERT_EQ(std::memcmp(row, expected.Row(y), bytes), 0)
              << "row " << y << " scale " << scale;
          // At scale 1, y 10 paints cell row 1 into the other band, leaving pixel row 9 readable
          // through the old pointer.
          if (above != nullptr) {
            ASSERT_EQ(std::memcmp(above, expected.Row(y - 1), bytes), 0) << "row " << y;
          }
          above = row;
        }
      }
    }
  }
}

}  // namespace
}  // namespace zepc
