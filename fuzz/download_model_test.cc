// The download fuzzer's model: the patterns it expects the groups to load,
// and the pixel check it holds every plain downloaded cell to, shown to pass
// the renderer's pictures and to report pictures drawn wrong.
#include "fuzz/download_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>

#include "render/rasterise.h"

namespace zepc {
namespace {

TEST(DownloadModel, PatternsOfGroups) {
  // Rows of all set and all clear in turn need every group, the last one
  // holding only the pattern's two last bits: its four lower bits (0x0F)
  // would be bits 80..83 and are dropped.
  const std::uint8_t stripes[] = {0x3F, 0x30, 0x03, 0x3F, 0x00, 0x0F, 0x3C,
                                  0x00, 0x3F, 0x30, 0x03, 0x3F, 0x00, 0x0F};
  std::uint8_t allSet[14];
  std::fill(std::begin(allSet), std::end(allSet), 0x3F);
  std::uint8_t lastBits[14] = {};
  lastBits[13] = 0x3F;
  const struct {
    const char* name;
    const std::uint8_t* groups;
    int n;
    GlyphPattern want;
  } cases[] = {
      {"a full pattern of stripes",
       stripes,
       14,
       {0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00}},
      {"every bit set, the four past the 80th dropped",
       allSet,
       14,
       {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
      {"the last group: its first two bits end the last row",
       lastBits,
       14,
       {0, 0, 0, 0, 0, 0, 0, 0, 0, 0x03}},
      {"no group: a clear pattern", allSet, 0, {}},
      {"two groups, the groups after them left out", allSet, 2, {0xFF, 0xF0}},
      {"one group, its first bit on the left", stripes + 9, 1, {0xC0}},
      {"a group's last bit in the sixth column", stripes + 2, 1, {0x0C}},
      {"the second group goes on in the first row", stripes + 4, 2, {0x00, 0xF0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(fuzz::PatternOf(c.groups, c.n), c.want);
  }
}

constexpr int COL = 5;
constexpr int ROW = 3;
constexpr std::uint8_t CODE = '!';
constexpr GlyphPattern ARROW = {0x80, 0xC0, 0xE0, 0xF0, 0xF8, 0xFC, 0xFE, 0xFF, 0x18, 0x01};
constexpr GlyphPattern RING = {0x3C, 0x42, 0x81, 0x81, 0x42, 0x3C};

constexpr Attr Colours(int fg, int bg) {
  return static_cast<Attr>(fg | (bg << 3));
}

// A cleared grid with one cell at (COL, ROW) in attributes a, its code loaded
// with ARROW in the text set and RING in the mosaic set, so that a pattern
// looked up in the wrong set shows.
std::unique_ptr<ScreenGrid> GridWith(std::uint8_t ch, Attr a) {
  auto grid = std::make_unique<ScreenGrid>();
  ClearGrid(grid.get());
  grid->glyphs.Of(false, CODE) = ARROW;
  grid->glyphs.Of(true, CODE) = RING;
  grid->At(COL, ROW) = Cell{ch, a};
  return grid;
}

RgbImage Drawn(const ScreenGrid& grid) {
  RenderOptions options;
  options.scale = 1;
  return RasteriseGrid(grid, options);
}

const struct PlainCell {
  const char* name;
  Attr attr;
} PLAIN_CELLS[] = {
    {"text, yellow on blue", ATTR_DOWNLOADED | ATTR_STEADY | Colours(3, 4)},
    {"text in inverse", ATTR_DOWNLOADED | ATTR_STEADY | ATTR_INVERSE | Colours(2, 5)},
    {"underlined text", ATTR_DOWNLOADED | ATTR_STEADY | ATTR_UNDERLINE | Colours(7, 1)},
    {"mosaic, green on red", ATTR_DOWNLOADED | ATTR_STEADY | ATTR_MOSAIC | Colours(2, 1)},
};

TEST(DownloadModel, RenderersPictureOfAPlainCellPasses) {
  for (const PlainCell& c : PLAIN_CELLS) {
    SCOPED_TRACE(c.name);
    const auto grid = GridWith(CODE, c.attr);
    EXPECT_EQ(fuzz::PlainCellFault(*grid, Drawn(*grid), COL, ROW), nullptr);
  }
}

// One pixel of the cell drawn in the other of its two colours, or in a
// colour of neither: at each corner, in the middle and on the bottom row
// where the underline goes.
TEST(DownloadModel, OnePixelWrongIsReported) {
  const std::string want = "a downloaded glyph is drawn as its pattern in its colours";
  const struct { int x, y; } pixels[] = {{0, 0}, {7, 0}, {0, 9}, {7, 9}, {3, 4}, {4, 9}};
  for (const PlainCell& c : PLAIN_CELLS)
    for (const auto& p : pixels) {
      SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(p.x) + "," + std::to_string(p.y));
      const auto grid = GridWith(CODE, c.attr);
      const RgbImage right = Drawn(*grid);
      const int x = COL * 8 + p.x;
      const int y = ROW * 10 + p.y;
      const Rgb ink = ColourOfRank(FgRank(c.attr), false);
      const Rgb paper = ColourOfRank(BgRank(c.attr), false);
      const Rgb now = right.At(x, y);
      const bool isInk = now.r == ink.r && now.g == ink.g && now.b == ink.b;
      for (const Rgb wrong : {isInk ? paper : ink, Rgb{1, 2, 3}}) {
        RgbImage image = right;
        image.Set(x, y, wrong);
        const char* fault = fuzz::PlainCellFault(*grid, image, COL, ROW);
        ASSERT_NE(fault, nullptr);
        EXPECT_EQ(fault, want);
      }
    }
}

// Whole cells drawn as another cell: another pattern, the colours the
// other way round, the underline left out or added.
TEST(DownloadModel, ACellDrawnAsAnotherIsReported) {
  const Attr text = ATTR_DOWNLOADED | ATTR_STEADY | Colours(3, 4);
  const struct {
    const char* name;
    Attr attr;
    Attr drawnAs;
    bool otherPattern;
  } cases[] = {
      {"another pattern", text, text, true},
      {"inverse drawn plain", text | ATTR_INVERSE, text, false},
      {"plain drawn in inverse", text, text | ATTR_INVERSE, false},
      {"underline left out", text | ATTR_UNDERLINE, text, false},
      {"underline added", text, text | ATTR_UNDERLINE, false},
      {"mosaic drawn with the text set's pattern", text | ATTR_MOSAIC, text, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto drawn = GridWith(CODE, c.drawnAs);
    if (c.otherPattern) drawn->glyphs.Of(false, CODE) = RING;
    const auto grid = GridWith(CODE, c.attr);
    const char* fault = fuzz::PlainCellFault(*grid, Drawn(*drawn), COL, ROW);
    ASSERT_NE(fault, nullptr);
    EXPECT_EQ(fault, std::string("a downloaded glyph is drawn as its pattern in its colours"));
  }
}

TEST(DownloadModel, ADownloadedCellWithoutADownloadableCodeIsReported) {
  for (const std::uint8_t ch : {std::uint8_t{0x20}, std::uint8_t{0x7F}}) {
    SCOPED_TRACE(static_cast<int>(ch));
    const auto grid = GridWith(ch, ATTR_DOWNLOADED | ATTR_STEADY | Colours(7, 0));
    const char* fault = fuzz::PlainCellFault(*grid, Drawn(*grid), COL, ROW);
    ASSERT_NE(fault, nullptr);
    EXPECT_EQ(fault, std::string("a downloaded glyph has a downloadable code"));
  }
}

// Cells whose pixels are not their pattern in their own position alone are
// left to other checks: a picture all black does not make them fail.
TEST(DownloadModel, CellsOfOtherKindsAreNotLookedAt) {
  const Attr text = ATTR_DOWNLOADED | ATTR_STEADY | Colours(3, 4);
  const struct {
    const char* name;
    Attr attr;
  } cases[] = {
      {"a standard character", ATTR_STEADY | Colours(3, 4)},
      {"double height", text | ATTR_DOUBLE_HEIGHT},
      {"double width", text | ATTR_DOUBLE_WIDTH},
      {"concealed", text | ATTR_CONCEAL},
      {"flashing", ATTR_DOWNLOADED | Colours(3, 4)},
  };
  const RgbImage black(PICTURE_WIDTH, PICTURE_HEIGHT);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(fuzz::PlainCellFault(*GridWith(CODE, c.attr), black, COL, ROW), nullptr);
  }
}

}  // namespace
}  // namespace zepc
