#include "image/image_page.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "image/image_stream.h"
#include "options/options.h"
#include "render/cell_look.h"
#include "render/palette.h"

namespace zepc {
namespace {

// A picture of the size of the whole screen's 24 rows (320 x 240 pixels, the
// screen's own pixels), coloured by a function of the pixel.
RgbImage ScreenPicture(const std::function<Rgb(int x, int y)>& colourAt) {
  RgbImage p(40 * CELL_WIDTH_PX, 24 * CELL_HEIGHT_PX);
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x)
      p.Set(x, y, colourAt(x, y));
  return p;
}

// The block (0..79, 0..71) a screen pixel of the picture lies in.
int BlockColumn(int x) {
  return x / BLOCK_WIDTH_PX;
}
int BlockRow(int y) {
  const int band = y % CELL_HEIGHT_PX;
  return 3 * (y / CELL_HEIGHT_PX) + (band < 3 ? 0 : band < 7 ? 1 : 2);
}

// The colour rank a page cell shows in block i (bits as in CellColours).
int ShownRank(const Cell& cell, int i) {
  std::uint8_t bits = static_cast<std::uint8_t>((cell.ch & 0x7F) | 0x20);
  if (cell.ch == 0x5F) bits = 0x7F;
  const int bit = i == 5 ? 6 : i;
  return (bits >> bit) & 1 ? FgRank(cell.attr) : BgRank(cell.attr);
}

// The rank every block of the page shows, as 72 rows of 80.
std::vector<std::vector<int>> ShownBlocks(const PageImage& page) {
  std::vector<std::vector<int>> blocks(72, std::vector<int>(80, -1));
  for (int r = 0; r < 24; ++r)
    for (int c = 0; c < 40; ++c) {
      const Cell& cell = page.CellAt(c, r);
      if (cell.ch == CHAR_EMPTY) continue;
      for (int i = 0; i < 6; ++i)
        blocks[3 * r + i / 2][2 * c + i % 2] = ShownRank(cell, i);
    }
  return blocks;
}

ImageOptions Options(FitMode fit = FitMode::FIT, bool grey = false, bool dither = false,
                     CellRect area = {}) {
  ImageOptions options;
  options.area = area;
  options.fit = fit;
  options.grey = grey;
  options.dither = dither;
  return options;
}

std::unique_ptr<PageImage> Convert(const RgbImage& picture, const ImageOptions& options) {
  auto page = std::make_unique<PageImage>();
  PictureToPage(picture, options, TerminalPalette(options.grey), *page);
  return page;
}

TEST(MosaicCode, EveryBlockPatternDrawsItsBlocks) {
  // The viewer's glyph of the code: 8 x 10 pixels, blocks 4 wide and 3, 4, 3 high.
  for (int blocks = 0; blocks < 64; ++blocks) {
    const std::uint8_t code = MosaicCode(static_cast<std::uint8_t>(blocks));
    ASSERT_TRUE(code >= 0x20 && code <= 0x7E && (code < 0x40 || code >= 0x5F)) << blocks;
    const GlyphRows glyph = MosaicGlyph(code, false);
    for (int i = 0; i < 6; ++i) {
      const int x = (i % 2) * BLOCK_WIDTH_PX;
      const int y = BLOCK_TOP_PX[i / 2];
      const bool set = (glyph[y] >> (7 - x)) & 1;
      EXPECT_EQ(set, ((blocks >> i) & 1) != 0) << "blocks " << blocks << " block " << i;
    }
  }
}

TEST(PictureToPage, BandsOfTheEightColours) {
  // Eight upright bands of 5 cells, in rank order; then the same across.
  const std::array<Rgb, 8> ranks = {Rgb{0, 0, 0},     Rgb{0, 0, 255},    Rgb{255, 0, 0},
                                    Rgb{255, 0, 255}, Rgb{0, 255, 0},    Rgb{0, 255, 255},
                                    Rgb{255, 255, 0}, Rgb{255, 255, 255}};
  for (const bool dither : {false, true}) {
    const auto upright = Convert(ScreenPicture([&](int x, int) { return ranks[x / 40]; }),
                                 Options(FitMode::FIT, false, dither));
    const auto blocks = ShownBlocks(*upright);
    for (int y = 0; y < 72; ++y)
      for (int x = 0; x < 80; ++x)
        ASSERT_EQ(blocks[y][x], x / 10) << "block " << x << "," << y << " dither " << dither;
    // Bands of three cell rows across: 30 pixels each.
    const auto across = Convert(ScreenPicture([&](int, int y) { return ranks[y / 30]; }),
                                Options(FitMode::FIT, false, dither));
    const auto rows = ShownBlocks(*across);
    for (int y = 0; y < 72; ++y)
      ASSERT_EQ(rows[y][0], y / 9) << "block row " << y << " dither " << dither;
  }
}

TEST(PictureToPage, CheckerboardOfBlocks) {
  const Rgb red{255, 0, 0};
  const Rgb cyan{0, 255, 255};
  const RgbImage board =
      ScreenPicture([&](int x, int y) { return (BlockColumn(x) + BlockRow(y)) % 2 ? cyan : red; });
  const auto page = Convert(board, Options());
  const auto blocks = ShownBlocks(*page);
  for (int y = 0; y < 72; ++y)
    for (int x = 0; x < 80; ++x)
      ASSERT_EQ(blocks[y][x], (x + y) % 2 ? 5 : 2) << "block " << x << "," << y;
  // Every cell of a row is one of two patterns in one pair of colours, shown
  // the same way round: no colour code between the cells of a row.
  for (int r = 0; r < 24; ++r)
    for (int c = 1; c < 40; ++c)
      EXPECT_EQ(Attr{page->CellAt(c, r).attr}, Attr{page->CellAt(0, r).attr}) << c << "," << r;
}

TEST(PictureToPage, GreyLevelsInTheTerminalsOrder) {
  // A monochrome Minitel shows the ranks as 0, 40, 50, ... 100 % of white.
  const int percent[8] = {0, 40, 50, 60, 70, 80, 90, 100};
  const RgbImage levels = ScreenPicture([&](int x, int) {
    const auto v = static_cast<std::uint8_t>(255 * percent[x / 40] / 100);
    return Rgb{v, v, v};
  });
  const auto blocks = ShownBlocks(*Convert(levels, Options(FitMode::FIT, true, false)));
  for (int x = 0; x < 80; ++x)
    EXPECT_EQ(blocks[36][x], x / 10) << "block column " << x;
  // The colours of a colour picture fall on the grey of their brightness:
  // pure blue is darker than red, red than magenta, and so on.
  const auto greys = TerminalPalette(true);
  for (int rank = 1; rank < 8; ++rank)
    EXPECT_LT(greys[rank - 1].r, greys[rank].r);
}

TEST(PictureToPage, GradientRisesAndDitheringKeepsItsMean) {
  const RgbImage ramp = ScreenPicture([](int x, int) {
    const auto v = static_cast<std::uint8_t>(x * 255 / 319);
    return Rgb{v, v, v};
  });
  const auto greys = TerminalPalette(true);
  const auto plain = ShownBlocks(*Convert(ramp, Options(FitMode::FIT, true, false)));
  for (int x = 1; x < 80; ++x)
    EXPECT_LE(plain[30][x - 1], plain[30][x]) << x;
  EXPECT_EQ(plain[30][0], 0);
  EXPECT_EQ(plain[30][79], 7);
  // With dithering the shown grey, averaged over bands of 8 block columns,
  // follows the ramp; without, the flat steps miss it more.
  const auto dithered = ShownBlocks(*Convert(ramp, Options(FitMode::FIT, true, true)));
  double ditheredMiss = 0;
  double plainMiss = 0;
  for (int band = 0; band < 10; ++band) {
    double want = 0;
    double shownD = 0;
    double shownP = 0;
    for (int y = 0; y < 72; ++y)
      for (int x = 8 * band; x < 8 * band + 8; ++x) {
        want += (x * 4 + 2) * 255.0 / 319;
        shownD += greys[dithered[y][x]].r;
        shownP += greys[plain[y][x]].r;
      }
    EXPECT_NEAR(shownD / 576, want / 576, 12) << "band " << band;
    ditheredMiss += std::abs(shownD - want) / 576;
    plainMiss += std::abs(shownP - want) / 576;
  }
  EXPECT_LT(ditheredMiss, plainMiss);
}

TEST(PictureToPage, FitFillStretchAndARectangle) {
  RgbImage square(100, 100);
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x)
      square.Set(x, y, Rgb{255, 0, 0});
  const auto covered = [](const PageImage& page, int c, int r) {
    return page.CellAt(c, r).ch != CHAR_EMPTY;
  };
  // Fit: 240 x 240 screen pixels in the middle of 320, so cells 5 to 34.
  const auto fit = Convert(square, Options());
  for (int c = 0; c < 40; ++c)
    EXPECT_EQ(covered(*fit, c, 12), c >= 5 && c < 35) << c;
  for (const FitMode mode : {FitMode::FILL, FitMode::STRETCH}) {
    const auto blocks = ShownBlocks(*Convert(square, Options(mode, false, false)));
    for (int y = 0; y < 72; ++y)
      for (int x = 0; x < 80; ++x)
        ASSERT_EQ(blocks[y][x], 2);
  }
  // A rectangle of 6 rows and 8 columns from row 3, column 10 (0-based):
  // the square fits 6 x 7.5 cells of 8 x 10 pixels, centred.
  const auto boxed = Convert(square, Options(FitMode::STRETCH, false, false, {3, 10, 6, 8}));
  for (int r = 0; r < 24; ++r)
    for (int c = 0; c < 40; ++c)
      EXPECT_EQ(covered(*boxed, c, r), r >= 3 && r < 9 && c >= 10 && c < 18) << c << "," << r;
}

TEST(PictureToPage, TwoColoursShownTheWayThatKeepsTheColours) {
  // White on black after a reset: a black block in white is shown as white
  // blocks on black, and its complement the same way round.
  const CellColours oneBlack{0, 7, 0x01};
  const CellColours fiveBlack{0, 7, 0x3E};
  const std::vector<Cell> cells =
      MosaicCells({oneBlack, fiveBlack, {4, 4, BLOCKS_ALL}}, Cell{CHAR_SPACE, ATTR_DEFAULT});
  const Attr whiteOnBlack = ATTR_MOSAIC | ATTR_STEADY | 7;
  EXPECT_EQ(cells[0].ch, MosaicCode(0x3E));
  EXPECT_EQ(Attr{cells[0].attr}, whiteOnBlack);
  EXPECT_EQ(cells[1].ch, MosaicCode(0x01));
  EXPECT_EQ(Attr{cells[1].attr}, whiteOnBlack);
  // One colour: a full block in green keeps the black background.
  EXPECT_EQ(cells[2].ch, 0x5F);
  EXPECT_EQ(Attr{cells[2].attr}, ATTR_MOSAIC | ATTR_STEADY | 4);
}

// A picture of one row of cells at the screen's own pixels, each mosaic block
// in one colour: blocks[y][x] is block x of the block row y (0 to 2).
RgbImage BlockPicture(const std::vector<std::vector<Rgb>>& blocks) {
  const int cols = static_cast<int>(blocks[0].size()) / 2;
  RgbImage p(cols * CELL_WIDTH_PX, CELL_HEIGHT_PX);
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x)
      p.Set(x, y, blocks[BlockRow(y)][BlockColumn(x)]);
  return p;
}

// The stream of a picture put on the first cells of row 1.
std::string StreamOf(const RgbImage& picture, bool grey, bool dither) {
  const int cols = picture.width / CELL_WIDTH_PX;
  const auto page = Convert(picture, Options(FitMode::STRETCH, grey, dither, {0, 0, 1, cols}));
  return EncodeImagePage(*page).bytes;
}

// Pictures of mixed colours, none of them a terminal's colour, where the
// colour weights, the blocks' areas, the grey levels of colours and the
// dithering's weights all decide which pair of colours a cell gets and which
// blocks take which: each expected stream changes when any of them does
// (the eye's weights 2, 4, 3 made 1, 1, 1 or 3, 4, 2, blocks of one area,
// other luma weights, other error shares than 7, 3, 5 and 1 sixteenths,
// no dithering). After FF and SO (mosaic mode), ESC 0x40 + n sets the
// foreground colour n (0 black, 1 red, 2 green, 3 yellow, 4 blue, 5 magenta,
// 6 cyan, 7 white), ESC 0x50 + n the background; then each cell's character.
TEST(PictureToPage, MixedColoursTakeTheWeightedNearestPairs) {
  const std::vector<std::vector<Rgb>> twelve = {
      {{224, 192, 160}, {96, 0, 32}, {0, 32, 0}, {224, 64, 192}},
      {{0, 96, 96}, {32, 96, 224}, {32, 224, 32}, {192, 32, 224}},
      {{0, 64, 0}, {0, 0, 128}, {64, 0, 0}, {32, 224, 192}},
  };
  // Cyan on black, then magenta on green.
  EXPECT_EQ(StreamOf(BlockPicture(twelve), false, false),
            "\x0c\x0e"
            "\x1b\x46)"
            "\x1b\x52\x1b\x45:");
}

TEST(PictureToPage, GreyLevelsOfMixedColoursFollowTheirLuma) {
  const Rgb a{96, 160, 128};
  const Rgb b{32, 192, 160};
  const std::vector<std::vector<Rgb>> two = {{a, a, b, b}, {a, a, b, b}, {a, b, b, a}};
  // Red (50 % grey) on magenta (60 %) in both cells.
  EXPECT_EQ(StreamOf(BlockPicture(two), true, false),
            "\x0c\x0e"
            "\x1b\x55\x1b\x41?`");
}

TEST(PictureToPage, DitheringSpreadsTheErrorByItsWeights) {
  const Rgb a{48, 160, 64};
  const Rgb b{96, 192, 96};
  const std::vector<std::vector<Rgb>> greens = {
      {a, a, a, a, b, b, a, a},
      {a, a, a, a, a, b, a, b},
      {a, a, b, a, b, a, b, a},
  };
  const RgbImage picture = BlockPicture(greens);
  // Blue on green, blue on yellow, black on green, magenta on green.
  const std::string dithered =
      "\x0c\x0e"
      "\x1b\x52\x1b\x44\x64"
      "\x1b\x53)"
      "\x1b\x52\x1b\x40\x38"
      "\x1b\x45\x32";
  EXPECT_EQ(StreamOf(picture, false, true), dithered);
  EXPECT_NE(StreamOf(picture, false, false), dithered);
}

TEST(EncodeImagePage, StreamDrawsThePagesScreen) {
  // A busy picture: its stream, decoded, draws the picture the page means,
  // pixel for pixel (the optimiser may write a look-alike cell, a space on a
  // green background for a green full block), whichever option set made it,
  // and sends no CSI sequence, which not every Minitel knows.
  const RgbImage noise = ScreenPicture([](int x, int y) {
    const unsigned h = static_cast<unsigned>(x) * 73856093u ^ static_cast<unsigned>(y) * 19349663u;
    return Rgb{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(h >> 8),
               static_cast<std::uint8_t>(y)};
  });
  for (const bool dither : {false, true}) {
    const auto page = Convert(noise, Options(FitMode::FIT, false, dither));
    const ImageStream stream = EncodeImagePage(*page);
    std::string where;
    EXPECT_TRUE(StreamDrawsPage(*page, stream.bytes, &where)) << where << ": " << stream.options;
    // Cut short, it leaves cells of the picture undrawn.
    EXPECT_FALSE(StreamDrawsPage(*page, stream.bytes.substr(0, stream.bytes.size() / 2)));
    EXPECT_EQ(stream.bytes.find("\x1b["), std::string::npos) << "no CSI: " << stream.options;
  }
}

}  // namespace
}  // namespace zepc
