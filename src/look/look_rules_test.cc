// The equal-pixel rules, each checked against the viewer's rasteriser: the
// rules that hold, and the ones that look true and are not.
#include "look/look_rules.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "emulator/emulator.h"
#include "look/cell_pixels.h"
#include "look/screen_look.h"
#include "render/rasterise.h"

namespace zepc {
namespace {

constexpr Attr Text(int fg, int bg, Attr more = ATTR_STEADY) {
  return static_cast<Attr>(fg | (bg << 3) | more);
}
constexpr Attr Mosaic(int fg, int bg, Attr more = ATTR_STEADY) {
  return static_cast<Attr>(Text(fg, bg, more) | ATTR_MOSAIC);
}
constexpr Attr FLASHING = 0;  // no ATTR_STEADY

// The rasteriser's own verdict on two screens, in all four variants.
bool RasterisedAlike(const ScreenGrid& a, const ScreenGrid& b) {
  for (const LookVariant v : LOOK_VARIANTS) {
    auto x = std::make_unique<ScreenGrid>();
    auto y = std::make_unique<ScreenGrid>();
    for (int r = 0; r < GRID_ROWS; ++r)
      for (int c = 0; c < GRID_COLS; ++c) {
        x->At(c, r) = CellForVariant(a.At(c, r), v);
        y->At(c, r) = CellForVariant(b.At(c, r), v);
      }
    if (RasteriseGrid(*x, {}).pixels != RasteriseGrid(*y, {}).pixels) return false;
  }
  return true;
}

std::unique_ptr<ScreenGrid> OneCell(const Cell& cell) {
  auto grid = std::make_unique<ScreenGrid>();
  ClearGrid(grid.get());
  grid->At(7, 5) = cell;
  return grid;
}

// A cleared screen after the stream, as the emulator leaves it.
std::unique_ptr<ScreenGrid> Decoded(const std::string& stream) {
  auto grid = std::make_unique<ScreenGrid>();
  ClearGrid(grid.get());
  Emulator emu = EmulatorOn(*grid, EMULATOR_RESET_OPTIONS);
  EmulateBytes(emu, stream);
  return grid;
}

struct PairCase {
  const char* rule;
  Cell a;
  Cell b;
  bool alike;
};

const PairCase CELL_PAIRS[] = {
    // Rules that hold.
    {"an empty glyph is its background: text and mosaic spaces",
     {' ', Text(3, 2)},
     {' ', Mosaic(5, 2)},
     true},
    {"a cell never written is a black space", {CHAR_EMPTY, ATTR_BLANK}, {' ', Text(7, 0)}, true},
    {"a steady full block is its foreground", {0x5F, Mosaic(4, 1)}, {' ', Mosaic(0, 4)}, true},
    {"a glyph in its background colour is a blank", {'A', Text(6, 6)}, {' ', Text(1, 6)}, true},
    {"a glyph in its background colour, flashing, is a blank",
     {'A', Text(6, 6, FLASHING)},
     {' ', Text(1, 6)},
     true},
    {"a steady contiguous mosaic is its complement in exchanged colours",
     {0x21, Mosaic(2, 5)},
     {ComplementMosaicCode(0x21), Mosaic(5, 2)},
     true},
    {"a blank's foreground and flash bit do not show",
     {' ', Text(1, 3, FLASHING)},
     {' ', Text(6, 3)},
     true},
    {"a concealed blank is a blank",
     {' ', Text(1, 3, ATTR_STEADY | ATTR_CONCEAL)},
     {' ', Text(1, 3)},
     true},
    {"inverse text is text in exchanged colours",
     {'K', Text(2, 5, ATTR_STEADY | ATTR_INVERSE)},
     {'K', Text(5, 2)},
     true},
    // Rules that look true and are not.
    {"a flashing mosaic is not its complement: its hidden phase is the background",
     {0x21, Mosaic(2, 5, FLASHING)},
     {ComplementMosaicCode(0x21), Mosaic(5, 2, FLASHING)},
     false},
    {"a separated mosaic is not its complement: the gaps keep the background",
     {0x21, Mosaic(2, 5, ATTR_STEADY | ATTR_UNDERLINE)},
     {ComplementMosaicCode(0x21), Mosaic(5, 2, ATTR_STEADY | ATTR_UNDERLINE)},
     false},
    {"a flashing full block is not a blank of its colour",
     {0x5F, Mosaic(4, 1, FLASHING)},
     {' ', Mosaic(0, 4)},
     false},
    {"a separated full block is not a blank of its colour",
     {0x5F, Mosaic(4, 1, ATTR_STEADY | ATTR_UNDERLINE)},
     {' ', Mosaic(0, 4)},
     false},
    {"a concealed glyph is not a blank: revealed it shows",
     {'A', Text(7, 0, ATTR_STEADY | ATTR_CONCEAL)},
     {' ', Text(7, 0)},
     false},
    {"an underlined blank is not a blank",
     {' ', Text(7, 0, ATTR_STEADY | ATTR_UNDERLINE)},
     {' ', Text(7, 0)},
     false},
};

TEST(LookRules, CellPairsAgreeWithTheRasteriser) {
  for (const PairCase& p : CELL_PAIRS) {
    SCOPED_TRACE(p.rule);
    EXPECT_EQ(RasterisedAlike(*OneCell(p.a), *OneCell(p.b)), p.alike);
    EXPECT_EQ(SameCellLook(p.a, p.b), p.alike);
    EXPECT_EQ(SamePicture(*OneCell(p.a), *OneCell(p.b)), p.alike);
  }
}

TEST(LookRules, OneColourCellsAndTheirColour) {
  int rank = -1;
  EXPECT_TRUE(IsOneColour({0x5F, Mosaic(4, 1)}, rank));
  EXPECT_EQ(rank, 4);
  EXPECT_TRUE(IsOneColour({' ', Text(3, 6, FLASHING)}, rank));
  EXPECT_EQ(rank, 6);
  EXPECT_TRUE(IsOneColour({'x', Text(2, 2, ATTR_STEADY | ATTR_INVERSE)}, rank));
  EXPECT_EQ(rank, 2);
  EXPECT_FALSE(IsOneColour({0x5F, Mosaic(4, 1, FLASHING)}, rank));
  EXPECT_FALSE(IsOneColour({'x', Text(2, 2, ATTR_STEADY | ATTR_CONCEAL)}, rank) && rank != 2);
  EXPECT_FALSE(IsOneColour({' ', Text(2, 3, ATTR_STEADY | ATTR_UNDERLINE)}, rank));
}

TEST(LookRules, ComplementHoldsOnlyForSteadyContiguousShownMosaics) {
  Cell out{};
  EXPECT_TRUE(ComplementedMosaic({0x5F, Mosaic(3, 6)}, out));
  EXPECT_EQ(out.ch, ' ');
  EXPECT_EQ(FgRank(out.attr), 6);
  EXPECT_EQ(BgRank(out.attr), 3);
  EXPECT_TRUE(ComplementedMosaic({0x60, Mosaic(1, 2)}, out));  // bottom right only
  EXPECT_EQ(out.ch, 0x3F);
  EXPECT_FALSE(ComplementedMosaic({0x21, Mosaic(2, 5, FLASHING)}, out));
  EXPECT_FALSE(ComplementedMosaic({0x21, Mosaic(2, 5, ATTR_STEADY | ATTR_UNDERLINE)}, out));
  EXPECT_FALSE(ComplementedMosaic({0x21, Mosaic(2, 5, ATTR_STEADY | ATTR_CONCEAL)}, out));
  EXPECT_FALSE(ComplementedMosaic({'A', Text(2, 5)}, out));
  for (int ch = 0x20; ch < 0x7F; ++ch) {  // the grid keeps the full block as 0x5F
    if (ch >= 0x40 && ch < 0x60 && ch != 0x5F) continue;
    EXPECT_EQ(ComplementMosaicCode(ComplementMosaicCode(static_cast<std::uint8_t>(ch))), ch);
  }
}

// A stand-in that looks right alone changes its text neighbour through the
// zone rule: a full block (black background) and a red mosaic space look the
// same, but the text after them takes the background of the one on its left.
TEST(LookRules, StandInBackgroundReachesTheTextOnItsRight) {
  const auto block = Decoded(
      "\x0c\x0e\x1b\x41\x7f\x0f"
      "A");
  const auto space = Decoded(
      "\x0c\x0e\x1b\x51 \x0f"
      "A");
  EXPECT_TRUE(SameCellLook(block->At(0, 1), space->At(0, 1)));
  EXPECT_FALSE(RasterisedAlike(*block, *space));
  EXPECT_FALSE(SamePicture(*block, *space));
  EXPECT_FALSE(ZoneSafe(*block, 0, 1, space->At(0, 1).attr));
  // With a mosaic cell after it, the stand-in's zone goes nowhere.
  const auto blockThen = Decoded("\x0c\x0e\x1b\x41\x7f\x21");
  EXPECT_TRUE(ZoneSafe(*blockThen, 0, 1, space->At(0, 1).attr));
  EXPECT_FALSE(ZoneSafe(*blockThen, 0, 1, static_cast<Attr>(space->At(0, 1).attr | ATTR_CONCEAL)));
}

// The separated bit of an empty mosaic shows nowhere in its own cell, but the
// text on its right is underlined by it.
TEST(LookRules, SeparatedEmptyMosaicUnderlinesItsTextNeighbour) {
  const auto separated = Decoded(
      "\x0c\x0e\x1bZ \x0f"
      "A");
  const auto contiguous = Decoded(
      "\x0c\x0e \x0f"
      "A");
  EXPECT_TRUE(SameCellLook(separated->At(0, 1), contiguous->At(0, 1)));
  EXPECT_FALSE(RasterisedAlike(*separated, *contiguous));
  EXPECT_FALSE(SamePicture(*separated, *contiguous));
}

// CAN blanks to the row's end: the blanks it was sent for come out right, and
// the text further on is gone.
TEST(LookRules, ClearToRowEndLeaksIntoTheTextBeyond) {
  const auto text = Decoded(
      "\x0c"
      "ab\x1f\x41\x4b"
      "xy");
  const auto cleared = Decoded(
      "\x0c"
      "ab\x1f\x41\x4b"
      "xy\x0d\x18"
      "ab");
  EXPECT_TRUE(SameCellLook(text->At(5, 1), cleared->At(5, 1)));
  EXPECT_FALSE(RasterisedAlike(*text, *cleared));
  EXPECT_FALSE(SamePicture(*text, *cleared));
}

// A double-height character written over leaves its upper half: the
// rasteriser paints it as a blank, a terminal keeps half the old glyph there.
// Only the same orphan counts as the same picture.
TEST(LookRules, OrphanCoveredHalfIsKeptNotDrawn) {
  const auto orphan = Decoded(
      "\x0c\x1f\x45\x44\x1bMA\x08\x1bL"
      "B");
  ASSERT_EQ(orphan->At(3, 4).ch, CHAR_COVERED);
  EXPECT_FALSE(IsOwnedCoveredHalf(*orphan, 3, 4));
  const auto spaced = Decoded(
      "\x0c\x1f\x44\x44 \x1f\x45\x44"
      "B");
  EXPECT_TRUE(RasterisedAlike(*orphan, *spaced));
  EXPECT_FALSE(SamePicture(*orphan, *spaced));
  EXPECT_TRUE(SamePicture(*orphan, *Decoded("\x0c\x1f\x45\x44\x1bMA\x08\x1bL"
                                            "B")));
  // A half left over a tall character of other attributes is none of its own
  // (a row shifted by insertion can leave one so): the rasteriser draws it
  // as a blank, and the judge must count it an orphan.
  auto shifted = Decoded("\x0c\x1f\x45\x44\x1bMA");
  ASSERT_EQ(shifted->At(3, 4).ch, CHAR_COVERED);
  shifted->At(3, 4).attr = static_cast<Attr>(shifted->At(3, 4).attr ^ ATTR_FG);
  EXPECT_FALSE(IsOwnedCoveredHalf(*shifted, 3, 4));
}

}  // namespace
}  // namespace zepc
