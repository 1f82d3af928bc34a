#include "render/rasterise.h"

#include <gtest/gtest.h>

#include <string>

#include "render/palette.h"

namespace zepc {
namespace {

constexpr Rgb BLACK{0, 0, 0};
constexpr Rgb BLUE{0, 0, 255};
constexpr Rgb RED{255, 0, 0};
constexpr Rgb GREEN{0, 255, 0};
constexpr Rgb WHITE{255, 255, 255};

// Text attributes: steady, foreground and background ranks and more bits.
constexpr Attr Text(int fg, int bg, Attr more = 0) {
  return static_cast<Attr>(ATTR_STEADY | fg | (bg << 3) | more);
}
constexpr Attr Mosaic(int fg, int bg, Attr more = 0) {
  return static_cast<Attr>(Text(fg, bg, more) | ATTR_MOSAIC);
}

struct Screen {
  ScreenGrid grid;
  Screen() { ClearGrid(&grid); }
  RgbImage Draw(RenderOptions options = {}) const { return RasteriseGrid(grid, options); }
};

// A pixel expected at (x, y) of a picture at scale 1.
struct PixelCheck {
  int x;
  int y;
  Rgb colour;
};

void ExpectPixels(const RgbImage& image, std::initializer_list<PixelCheck> checks,
                  const std::string& title) {
  for (const PixelCheck& c : checks)
    EXPECT_EQ(image.At(c.x, c.y), c.colour) << title << " at (" << c.x << ", " << c.y << ")";
}

TEST(Rasterise, ClearedScreenIsBlackAtMinitelProportions) {
  const RgbImage image = Screen().Draw();
  ASSERT_EQ(image.width, 320);
  ASSERT_EQ(image.height, 250);
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      ASSERT_EQ(image.At(x, y), BLACK) << x << ", " << y;
}

TEST(Rasterise, LetterStrokesInTheirCellStatusRowOnTop) {
  Screen s;
  PutGlyph(s.grid, 2, 1, 'L', Text(7, 0));
  PutGlyph(s.grid, 39, 0, 'L', Text(7, 0));
  const RgbImage image = s.Draw();
  // 'L' at column 2 of row 1: its stem is glyph column 1, rows 1 to 7, and its
  // foot glyph row 7, columns 1 to 5.
  ExpectPixels(image,
               {{17, 11, WHITE},
                {17, 17, WHITE},
                {21, 17, WHITE},
                {22, 17, BLACK},
                {17, 10, BLACK},
                {18, 14, BLACK},
                {17, 18, BLACK}},
               "row 1");
  ExpectPixels(image, {{313, 1, WHITE}, {313, 7, WHITE}, {317, 7, WHITE}, {313, 8, BLACK}},
               "status row");
}

TEST(Rasterise, MosaicBlocksContiguousAndSeparated) {
  struct Case {
    std::uint8_t ch;
    bool separated;
    std::initializer_list<PixelCheck> checks;  // in the cell at (0, 1), green on blue
  };
  const Case cases[] = {
      // The full block reaches all four corners; 0x7F is the same pattern.
      {0x5F, false, {{0, 10, GREEN}, {7, 10, GREEN}, {0, 19, GREEN}, {7, 19, GREEN}}},
      {0x7F, false, {{0, 10, GREEN}, {7, 19, GREEN}}},
      // Top left alone (bit 0): 4 x 3 pixels.
      {0x21, false, {{0, 10, GREEN}, {3, 12, GREEN}, {4, 10, BLUE}, {0, 13, BLUE}}},
      // Bottom right alone (bit 6): columns 4 to 7, rows 7 to 9.
      {0x60, false, {{4, 17, GREEN}, {7, 19, GREEN}, {3, 19, BLUE}, {7, 16, BLUE}}},
      // Middle left and right (bits 2 and 3): rows 3 to 6.
      {0x2C, false, {{0, 13, GREEN}, {7, 16, GREEN}, {0, 12, BLUE}, {7, 17, BLUE}}},
      // Separated: each block loses its left column and bottom row.
      {0x5F,
       true,
       {{0, 10, BLUE},
        {1, 10, GREEN},
        {3, 11, GREEN},
        {1, 12, BLUE},
        {4, 13, BLUE},
        {5, 13, GREEN},
        {5, 15, GREEN},
        {5, 16, BLUE},
        {7, 18, GREEN},
        {7, 19, BLUE}}},
      // A mosaic space shows its own background.
      {0x20, false, {{0, 10, BLUE}, {7, 19, BLUE}}},
  };
  for (const Case& c : cases) {
    Screen s;
    PutGlyph(s.grid, 0, 1, c.ch, Mosaic(4, 1, c.separated ? ATTR_UNDERLINE : 0));
    ExpectPixels(s.Draw(), c.checks,
                 "mosaic " + std::to_string(c.ch) + (c.separated ? " separated" : ""));
  }
}

TEST(Rasterise, ColoursInverseAndGreyLevels) {
  Screen s;
  PutGlyph(s.grid, 0, 1, 'L', Text(2, 1));
  PutGlyph(s.grid, 1, 1, 'L', Text(2, 1, ATTR_INVERSE));
  PutGlyph(s.grid, 2, 1, 'L', Text(6, 0));
  // The stem pixel is (1, 11) of each cell, the background (7, 10).
  ExpectPixels(s.Draw(),
               {{1, 11, RED}, {7, 10, BLUE}, {9, 11, BLUE}, {15, 10, RED}, {17, 11, {255, 255, 0}}},
               "colour");
  RenderOptions grey;
  grey.grey = true;
  ExpectPixels(s.Draw(grey),
               {{1, 11, {128, 128, 128}},
                {7, 10, {102, 102, 102}},
                {9, 11, {102, 102, 102}},
                {17, 11, {230, 230, 230}},
                {23, 10, BLACK},
                {200, 200, BLACK}},
               "grey");
  // Black 0 %, blue 40 %, red 50 %, magenta 60 %, green 70 %, cyan 80 %,
  // yellow 90 %, white 100 %.
  const int percent[8] = {0, 40, 50, 60, 70, 80, 90, 100};
  for (int rank = 0; rank < 8; ++rank) {
    const Rgb level = ColourOfRank(rank, true);
    EXPECT_NEAR(level.r, 255 * percent[rank] / 100.0, 0.5) << rank;
    EXPECT_TRUE(level.r == level.g && level.g == level.b) << rank;
  }
}

TEST(Rasterise, DoubleSizesEnlargeOverTheCoveredCells) {
  // 'L' on row 3 at column 5 (cell origin x 40, y 30). Each case gives the
  // pixels of the stem's top, the stem's bottom, the foot's right end, and a
  // pixel just past each.
  struct Case {
    Attr size;
    std::initializer_list<PixelCheck> checks;
  };
  const Case cases[] = {
      {0, {{41, 31, WHITE}, {41, 37, WHITE}, {45, 37, WHITE}, {46, 37, BLACK}, {41, 30, BLACK}}},
      {ATTR_DOUBLE_HEIGHT,
       {{41, 22, WHITE},
        {41, 21, BLACK},
        {41, 35, WHITE},
        {45, 35, WHITE},
        {46, 35, BLACK},
        {41, 36, BLACK}}},
      {ATTR_DOUBLE_WIDTH,
       {{42, 31, WHITE},
        {43, 31, WHITE},
        {41, 31, BLACK},
        {51, 37, WHITE},
        {52, 37, BLACK},
        {44, 31, BLACK}}},
      {ATTR_SIZE,
       {{42, 22, WHITE},
        {43, 23, WHITE},
        {42, 21, BLACK},
        {41, 22, BLACK},
        {51, 35, WHITE},
        {52, 35, BLACK},
        {51, 36, BLACK}}},
  };
  for (const Case& c : cases) {
    Screen s;
    PutGlyph(s.grid, 5, 3, 'L', Text(7, 0, c.size));
    ExpectPixels(s.Draw(), c.checks, "size " + std::to_string(c.size));
  }
}

TEST(Rasterise, HalvesWrittenOverOrOffTheScreenAreNotDrawn) {
  Screen s;
  PutGlyph(s.grid, 5, 3, 'L', Text(7, 0, ATTR_SIZE));
  PutGlyph(s.grid, 5, 2, ' ', Text(7, 1));  // over the upper left quarter
  PutGlyph(s.grid, 10, 1, 'L', Text(7, 0, ATTR_DOUBLE_HEIGHT));
  PutGlyph(s.grid, 39, 5, 'L', Text(7, 0, ATTR_DOUBLE_WIDTH));
  ExpectPixels(s.Draw(),
               {{42, 22, BLUE},  // the space over the stem's top
                {42, 31, WHITE},
                {51, 35, WHITE},
                {81, 9, BLACK},  // nothing on the status row
                {81, 10, WHITE},
                {81, 15, WHITE},
                {81, 16, BLACK},
                {313, 51, BLACK},
                {314, 51, WHITE},
                {319, 57, WHITE}},
               "halves");
}

TEST(Rasterise, UnderlineConcealAndFlashing) {
  Screen s;
  PutGlyph(s.grid, 0, 1, 'L', Text(7, 0, ATTR_UNDERLINE));
  PutGlyph(s.grid, 1, 1, 'L', Text(7, 0, ATTR_CONCEAL));
  PutGlyph(s.grid, 2, 1, 0x5F, Mosaic(7, 1, ATTR_CONCEAL));
  PutGlyph(s.grid, 3, 1, 'L', static_cast<Attr>(Text(7, 0) & ~ATTR_STEADY));
  ExpectPixels(s.Draw(),
               {{0, 19, WHITE}, {7, 19, WHITE}, {9, 11, BLACK}, {16, 10, BLUE}, {25, 11, WHITE}},
               "hidden");
  RenderOptions reveal;
  reveal.reveal = true;
  ExpectPixels(s.Draw(reveal), {{9, 11, WHITE}, {16, 10, WHITE}}, "revealed");
  // An unmasked screen shows its concealed cells, as revealing does.
  DisplayState unmasked;
  unmasked.masked = false;
  ExpectPixels(RasteriseScreen(s.grid, unmasked, {}), {{9, 11, WHITE}, {16, 10, WHITE}},
               "unmasked");
  // The flashing 'L' (its stem at x 25, y 11 to 17) in each phase; marked, its
  // set pixels alternate with the background.
  RenderOptions phase;
  phase.flash = FlashPhase::HIDDEN;
  ExpectPixels(s.Draw(phase), {{25, 11, BLACK}, {25, 12, BLACK}, {0, 19, WHITE}}, "hidden phase");
  phase.flash = FlashPhase::MARKED;
  ExpectPixels(s.Draw(phase), {{25, 11, WHITE}, {25, 12, BLACK}, {25, 13, WHITE}, {0, 19, WHITE}},
               "marked");
  EXPECT_TRUE(HasFlashingCell(s.grid));
  EXPECT_FALSE(HasFlashingCell(Screen().grid));
}

TEST(Rasterise, DownloadedGlyphsTakeTheCellsAttributes) {
  Screen s;
  GlyphPattern corners{};
  corners[0] = 0x80;  // the top left pixel
  corners[5] = 0x01;  // and the right one of row 5
  s.grid.glyphs.Of(false, '!') = corners;
  s.grid.glyphs.Of(true, 'A') = GlyphPattern{0xFF};
  PutGlyph(s.grid, 0, 1, '!', Text(7, 0, ATTR_DOWNLOADED));
  PutGlyph(s.grid, 1, 1, '!', Text(7, 0, ATTR_DOWNLOADED | ATTR_INVERSE));
  PutGlyph(s.grid, 2, 1, '!', Text(7, 0, ATTR_DOWNLOADED | ATTR_UNDERLINE));
  PutGlyph(s.grid, 3, 1, '!', Text(7, 0, ATTR_DOWNLOADED | ATTR_CONCEAL));
  // Separation is for the standard mosaics: a downloaded one shows as loaded.
  PutGlyph(s.grid, 4, 1, 'A', Mosaic(7, 1, ATTR_DOWNLOADED | ATTR_UNDERLINE));
  PutGlyph(s.grid, 5, 1, 'A', Mosaic(7, 1));
  PutGlyph(s.grid, 6, 3, '!', Text(7, 0, ATTR_DOWNLOADED | ATTR_DOUBLE_WIDTH));
  ExpectPixels(s.Draw(), {{0, 10, WHITE},  {1, 10, BLACK},  {7, 15, WHITE},  {0, 15, BLACK},
                          {8, 10, BLACK},  {9, 10, WHITE},  {15, 15, BLACK}, {16, 10, WHITE},
                          {17, 19, WHITE}, {23, 19, WHITE}, {24, 10, BLACK}, {32, 10, WHITE},
                          {39, 10, WHITE}, {32, 11, BLUE},  {39, 19, BLUE},  {44, 10, BLUE},
                          {48, 30, WHITE}, {49, 30, WHITE}, {50, 30, BLACK}, {63, 35, WHITE}},
               "downloaded");
}

TEST(Rasterise, ScaleEnlargesEveryPixel) {
  Screen s;
  PutGlyph(s.grid, 3, 4, 'A', Text(6, 2, ATTR_SIZE));
  PutGlyph(s.grid, 20, 12, 0x35, Mosaic(5, 3, ATTR_UNDERLINE));
  const RgbImage one = s.Draw();
  RenderOptions three;
  three.scale = 3;
  const RgbImage big = s.Draw(three);
  ASSERT_EQ(big.width, 960);
  ASSERT_EQ(big.height, 750);
  for (int y = 0; y < big.height; ++y)
    for (int x = 0; x < big.width; ++x)
      ASSERT_EQ(big.At(x, y), one.At(x / 3, y / 3)) << x << "," << y;
}

}  // namespace
}  // namespace zepc
