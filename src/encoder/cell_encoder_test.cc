#include "encoder/cell_encoder.h"

#include <gtest/gtest.h>

#include <string>

namespace zepc {
namespace {

using namespace std::string_literals;

constexpr Attr TEXT = ATTR_DEFAULT;
constexpr Attr MOSAIC = ATTR_DEFAULT | ATTR_MOSAIC;
constexpr Attr TEXT_DOUBLE_HEIGHT = TEXT | ATTR_DOUBLE_HEIGHT;
constexpr Attr TEXT_DOUBLE_WIDTH = TEXT | ATTR_DOUBLE_WIDTH;

std::string Str(const CodeString& codes) {
  return std::string(codes.View());
}

// An encoder on a cleared grid, fed cell by cell as a driver would; the page
// it is fed is remembered so that each call gets its left page neighbour.
class CellEncoderTest : public ::testing::Test {
 protected:
  CellEncoderTest() {
    ClearGrid(&grid_);
    encoder_.grid = &grid_;
    ResetEncoder(encoder_);
  }

  // Starts as a driver does after replaying an empty prologue: position known.
  void KnownAt(int col, int row, Attr state = ATTR_DEFAULT) {
    encoder_.curCol = static_cast<std::uint8_t>(col);
    encoder_.curRow = static_cast<std::uint8_t>(row);
    encoder_.state = state;
    encoder_.positionKnown = true;
  }

  std::string Encode(int col, int row, std::uint8_t ch, Attr attr) {
    const Cell left = col > 0 ? page_[row][col - 1] : Cell{CHAR_EMPTY, 0};
    page_[row][col] = Cell{ch, attr};
    return Str(EncodeCell(encoder_, col, row, ch, attr, left));
  }

  // Encodes the text from column `col` on; '.' stands for an empty page cell.
  std::string Row(int row, const std::string& text, Attr attr = TEXT, int col = 0) {
    std::string out;
    for (char c : text) {
      const bool empty = c == '.';
      out += Encode(col++, row, empty ? CHAR_EMPTY : static_cast<std::uint8_t>(c),
                    empty ? Attr{0} : attr);
    }
    return out;
  }

  std::string Flush() { return Str(FlushPending(encoder_)); }

  ScreenGrid grid_;
  Encoder encoder_{};
  Cell page_[25][40] = {};
};

TEST_F(CellEncoderTest, RunAtTheCursorIsHeldAndSentWithRepeat) {
  KnownAt(0, 5);
  EXPECT_EQ(Row(5, "AAAA"), "");
  EXPECT_EQ(encoder_.runCount, 4);
  EXPECT_EQ(Flush(), "A\x12\x43");
  EXPECT_EQ(encoder_.curCol, 4);
  EXPECT_EQ(grid_.At(3, 5).ch, 'A');
}

TEST_F(CellEncoderTest, RepeatOffSendsEveryCharacter) {
  KnownAt(0, 5);
  encoder_.options.OR = 0;
  Row(5, "AAAA");
  EXPECT_EQ(Flush(), "AAAA");
}

TEST_F(CellEncoderTest, TwoCharactersEqualToTheLastOneAreNotWorthARepeat) {
  KnownAt(0, 5);
  Row(5, "A");
  // A move separates the next run from the literal 'A'.
  std::string out = Row(5, "AA", TEXT, 3);
  EXPECT_EQ(out, "A\x09\x09");
  EXPECT_EQ(Flush(), "AA");
}

TEST_F(CellEncoderTest, AccentedRepeatAfterTheSameAccentUsesRepeat) {
  KnownAt(0, 5);
  Row(5, "\x82");
  EXPECT_EQ(Row(5, "\x82", TEXT, 2), "\x19\x42\x65\x09");
  // One é: REP 1 (2 bytes) beats the 3 literal bytes.
  EXPECT_EQ(Flush(), "\x12\x41");
}

TEST_F(CellEncoderTest, RunLimitKeepsTheRepeatCountAt63) {
  KnownAt(0, 5);
  encoder_.options.DC = 0;
  std::string out;
  // First character literal: the run is flushed at 64 as 'A' and REP 63.
  for (int i = 0; i < 64; ++i)
    out += Encode(i % 40, 5 + i / 40, 'A', TEXT);
  EXPECT_EQ(out, "A\x12\x7F");
  EXPECT_EQ(encoder_.runCount, 0);
  // Now 'A' was sent last: the next run is flushed at 63 as REP 63 alone.
  out.clear();
  for (int i = 64; i < 64 + 63; ++i)
    out += Encode(i % 40, 5 + i / 40, 'A', TEXT);
  EXPECT_EQ(out, "\x12\x7F");
}

TEST_F(CellEncoderTest, DelimiterIsSentAtOnceAndCanBeRepeatedEvenUnderOrx) {
  KnownAt(0, 5);
  encoder_.options.ORX = 1;
  const Attr blueBg = TEXT | (1 << 3);
  EXPECT_EQ(Row(5, " ", blueBg), "\x1bT ");
  EXPECT_EQ(encoder_.runCount, 0);
  EXPECT_TRUE(encoder_.lastLiteral);
  EXPECT_EQ(Row(5, "    ", blueBg, 1), "");
  EXPECT_EQ(Flush(), "\x12\x44");
}

TEST_F(CellEncoderTest, NothingIsSentForEmptyCellsAndRightHalves) {
  KnownAt(0, 5);
  EXPECT_EQ(Row(5, "...."), "");
  encoder_.options.CE = 1;
  encoder_.options.VE = 1;
  EXPECT_EQ(Encode(0, 6, 'W', TEXT_DOUBLE_WIDTH), "\x0a\x1bN");
  EXPECT_EQ(Encode(1, 6, CHAR_COVERED, TEXT_DOUBLE_WIDTH), "");
  EXPECT_EQ(encoder_.runCount, 1);
  EXPECT_EQ(encoder_.curCol, 2);
  EXPECT_EQ(Flush(), "W");
}

// A reversed row hands the right half over before its character: the page,
// not the grid, tells that it is a right half, and it is never sent.
TEST_F(CellEncoderTest, RightHalfIsNeverSentEvenBeforeItsCharacter) {
  KnownAt(0, 5);
  encoder_.options.CE = 1;
  encoder_.options.VE = 1;
  page_[5][9] = Cell{'W', TEXT_DOUBLE_WIDTH};
  const Cell left = page_[5][9];
  EXPECT_EQ(Str(EncodeCell(encoder_, 10, 5, CHAR_COVERED, TEXT_DOUBLE_WIDTH, left)), "");
  EXPECT_EQ(encoder_.runCount, 0);
  EXPECT_EQ(grid_.At(10, 5).ch, CHAR_EMPTY);
}

// A mosaic character is shown in normal size whatever its size bits: the
// covered cell to its right is no right half, and CE sends it as a space.
TEST_F(CellEncoderTest, CoveredCellRightOfAMosaicIsSentAsASpaceWithCe) {
  KnownAt(0, 5);
  encoder_.options.CE = 1;
  EXPECT_EQ(Encode(0, 5, 'A', MOSAIC | ATTR_DOUBLE_WIDTH), "\x0e");
  EXPECT_EQ(Encode(1, 5, CHAR_COVERED, MOSAIC | ATTR_DOUBLE_WIDTH), "a");
  EXPECT_EQ(Flush(), " ");
}

TEST_F(CellEncoderTest, UpperHalfIsSentAsASpaceWithCe) {
  KnownAt(0, 5);
  encoder_.options.CE = 1;
  EXPECT_EQ(Row(5, "\xB0"), "");
  EXPECT_EQ(encoder_.runChar, ' ');
  encoder_.options.CE = 0;
  EXPECT_EQ(Row(5, "\xB0", TEXT, 1), "");
  EXPECT_EQ(encoder_.runCount, 1);
}

TEST_F(CellEncoderTest, EmptyCellsBecomeMosaicSpacesWithVe) {
  KnownAt(0, 5);
  encoder_.options.VE = 1;
  EXPECT_EQ(Row(5, ".."), "\x0e");
  EXPECT_EQ(encoder_.runChar, ' ');
  EXPECT_TRUE(IsMosaic(encoder_.runState));
}

TEST_F(CellEncoderTest, OmSkipsCellsOnScreenThatNeedAMove) {
  KnownAt(0, 5);
  grid_.At(10, 5) = Cell{'Z', TEXT};
  grid_.At(0, 5) = Cell{'Y', TEXT};
  encoder_.options.omMode = OM_MODE_OM;
  EXPECT_EQ(Encode(10, 5, 'Z', TEXT), "");
  EXPECT_EQ(Encode(0, 5, 'Y', TEXT), "");  // at the cursor: written again
  EXPECT_EQ(encoder_.runCount, 1);
}

TEST_F(CellEncoderTest, OmcSkipsCellsOnScreenAtTheCursor) {
  KnownAt(0, 5);
  grid_.At(10, 5) = Cell{'Z', TEXT};
  grid_.At(0, 5) = Cell{'Y', TEXT};
  encoder_.options.omMode = OM_MODE_OMC;
  EXPECT_EQ(Encode(0, 5, 'Y', TEXT), "");
  EXPECT_EQ(encoder_.runCount, 0);
  EXPECT_EQ(encoder_.curCol, 0);
  EXPECT_EQ(Encode(10, 5, 'Z', TEXT), "\x1f\x45\x4b");
}

TEST_F(CellEncoderTest, SpacesToTheRowEndAreClearedWithCan) {
  KnownAt(30, 5);
  EXPECT_EQ(Row(5, "ABCDEFG   ", TEXT, 30), "ABCDEFG");
  EXPECT_EQ(Flush(), "\x18");
  EXPECT_EQ(encoder_.curCol, 37);
  EXPECT_EQ(encoder_.curRow, 5);

  KnownAt(30, 7);
  Row(7, "ABCDEFGHI ", TEXT, 30);
  EXPECT_EQ(Flush(), " ");
  EXPECT_EQ(encoder_.curCol, 0);
  EXPECT_EQ(encoder_.curRow, 8);
}

TEST_F(CellEncoderTest, CanReplacesSpacesOnlyWhenCheaperThanTheRunAndTheMove) {
  KnownAt(0, 5);
  // The next cell is at the cursor: CAN and a move back (2 bytes) would cost
  // as much as the literal space and REP.
  std::string out = Row(5, "A" + std::string(39, ' '));
  out += Row(6, "B");
  EXPECT_EQ(out, "A \x12\x66");
  EXPECT_EQ(Flush(), "B");

  // The next cell needs a move anyway: CAN, then the move from the run's start.
  KnownAt(0, 8);
  out = Row(8, "A" + std::string(39, ' '));
  out += Encode(10, 10, 'B', TEXT);
  EXPECT_EQ(out, "A\x18\x1f\x4a\x4b");
  EXPECT_EQ(Flush(), "B");
}

// CAN clears from the run's first character to the end of that row only: a
// run whose literal first space wraps onto the next row is sent, or the next
// row would keep whatever it showed.
TEST_F(CellEncoderTest, CanNeverStandsForARunThatWrapsAfterItsFirstSpace) {
  KnownAt(38, 5);
  std::string out = Encode(38, 5, 'A', TEXT);
  out += Encode(39, 5, ' ', TEXT);
  out += Row(6, std::string(40, ' '));
  out += Encode(10, 8, 'B', TEXT);
  EXPECT_EQ(out, "A \x12\x68\x1f\x48\x4b");
  EXPECT_EQ(Flush(), "B");
}

// Without the position known, the first cell cannot move relative to (0, 1).
TEST_F(CellEncoderTest, FirstCellIsPositionedAbsolutely) {
  EXPECT_EQ(Encode(0, 1, 'A', TEXT), "");
  EXPECT_EQ(Flush(), "A");

  ResetEncoder(encoder_);
  ClearGrid(&grid_);
  EXPECT_EQ(Encode(1, 1, 'A', TEXT), "\x1e\x09");
  ResetEncoder(encoder_);
  EXPECT_EQ(Encode(20, 12, 'A', TEXT), "\x1f\x4c\x55");
  ResetEncoder(encoder_);
  EXPECT_EQ(Encode(0, 1, 'A', MOSAIC), "\x1e\x0e");
}

TEST_F(CellEncoderTest, CursorAdvanceNotesTheWrap) {
  encoder_.wrapped = false;
  int col = 38, row = 5;
  AdvanceCursor(encoder_, col, row, TEXT);
  EXPECT_FALSE(encoder_.wrapped);
  AdvanceCursor(encoder_, col, row, TEXT);
  EXPECT_EQ(col, 0);
  EXPECT_EQ(row, 6);
  EXPECT_TRUE(encoder_.wrapped);
}

TEST_F(CellEncoderTest, RollModeScrollsTheGridWithTheScreen) {
  encoder_.options.roll = 1;
  KnownAt(39, 24);
  grid_.At(5, 24) = Cell{'Q', TEXT};
  encoder_.runRow = 24;
  Encode(39, 24, 'H', TEXT_DOUBLE_HEIGHT);
  // The character and its upper half were written on rows 24 and 23, and the
  // screen scrolled twice.
  EXPECT_EQ(grid_.At(39, 22).ch, 'H');
  EXPECT_EQ(grid_.At(39, 21).ch, CHAR_COVERED);
  EXPECT_EQ(grid_.At(5, 22).ch, 'Q');
  EXPECT_EQ(grid_.At(5, 24).ch, CHAR_EMPTY);
  EXPECT_EQ(encoder_.runRow, 22);

  CodeString feed = FlushThenLineFeed(encoder_);
  EXPECT_EQ(Str(feed), "H\x0a");
  EXPECT_EQ(grid_.At(39, 21).ch, 'H');
  EXPECT_EQ(encoder_.curRow, 24);

  KnownAt(0, 1);
  grid_.At(3, 1) = Cell{'R', TEXT};
  EXPECT_EQ(Str(FlushThenLineUp(encoder_)), "\x0b");
  EXPECT_EQ(grid_.At(3, 2).ch, 'R');
  EXPECT_EQ(grid_.At(3, 1).ch, CHAR_EMPTY);
  EXPECT_EQ(encoder_.curRow, 1);
}

// A wrap that scrolled the screen in roll mode must really be sent: a CAN
// would leave the next row drawn over this one.
TEST_F(CellEncoderTest, RollModeNeverClearsARunWhoseWrapScrolled) {
  encoder_.options.roll = 1;
  KnownAt(0, 24);
  std::string out = Row(24, "ABC" + std::string(27, '.') + std::string(10, ' '));
  EXPECT_TRUE(encoder_.wrapped);
  EXPECT_EQ(encoder_.curRow, 24);
  out += Encode(20, 24, 'X', TEXT);
  EXPECT_EQ(out.find('\x18'), std::string::npos) << out;
  EXPECT_NE(out.find("\x20\x12\x49"), std::string::npos) << out;
  EXPECT_EQ(Flush(), "X");

  // The same run in page mode is cleared.
  ResetEncoder(encoder_);
  ClearGrid(&grid_);
  KnownAt(0, 23);
  out = Row(23, "ABC" + std::string(27, '.') + std::string(10, ' '));
  out += Encode(20, 24, 'X', TEXT);
  EXPECT_NE(out.find('\x18'), std::string::npos) << out;
}

// The same when the run is flushed by the feed of a later row.
TEST_F(CellEncoderTest, RollModeFeedSendsARunWhoseWrapScrolled) {
  encoder_.options.roll = 1;
  KnownAt(0, 24);
  Row(24, "ABC" + std::string(27, '.') + std::string(10, ' '));
  EXPECT_EQ(Flush(), " \x12\x49");

  // The scroll has happened even when roll mode ends before the flush.
  KnownAt(0, 24);
  Row(24, "ABC" + std::string(27, '.') + std::string(10, ' '));
  encoder_.options.roll = 0;
  EXPECT_EQ(Flush(), " \x12\x49");

  KnownAt(0, 23);  // page mode: the same run is cleared
  Row(23, "ABC" + std::string(27, '.') + std::string(10, ' '));
  EXPECT_EQ(Flush(), "\x18");
}

// Clearing a run with CAN undoes its wrap, so a roll-down feed after it is
// one line up, not two.
TEST_F(CellEncoderTest, CanClearsTheWrapOfTheRunItReplaces) {
  encoder_.options.roll = 1;
  KnownAt(0, 1);
  Row(1, "ABC" + std::string(27, '.') + std::string(10, ' '));
  EXPECT_TRUE(encoder_.wrapped);
  EXPECT_EQ(Str(FlushThenLineUp(encoder_)), "ABC"s.substr(0, 0) + "\x18\x0b");
  EXPECT_FALSE(encoder_.wrapped);
}

TEST_F(CellEncoderTest, WrappedOnlyChangesWhenACharacterIsWritten) {
  KnownAt(39, 5);
  Encode(39, 5, 'A', TEXT);
  EXPECT_TRUE(encoder_.wrapped);
  Encode(0, 6, CHAR_EMPTY, 0);
  EXPECT_TRUE(encoder_.wrapped);
  Encode(0, 6, 'B', TEXT);
  EXPECT_FALSE(encoder_.wrapped);
}

// REP repeats the bytes last received: a text "AAA" after a mosaic 0x41 (sent
// as 0x61) starts with a literal 'A'.
TEST_F(CellEncoderTest, RepeatComparesTheBytesSentNotThePageCharacters) {
  std::string out = Encode(0, 1, 'A', MOSAIC);
  out += Row(1, "AAA", TEXT, 1);
  out += Flush();
  EXPECT_EQ(out,
            "\x1e\x0e\x61\x0f"
            "AAA");
}

// Any page, with any options, in any order: every result fits its string and
// the model cursor stays on the screen.
TEST(CellEncoder, RandomPagesKeepTheModelOnTheScreen) {
  std::uint32_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) & 0x7FFF;
  };
  for (int round = 0; round < 300; ++round) {
    ScreenGrid grid;
    ClearGrid(&grid);
    Encoder encoder{};
    encoder.grid = &grid;
    ResetEncoder(encoder);
    std::uint8_t* options = reinterpret_cast<std::uint8_t*>(&encoder.options);
    for (int i = 0; i < 15; ++i)
      options[i] = next() % 2;
    encoder.options.omMode = static_cast<OmMode>(next() % 3);
    encoder.options.roll = round % 3 == 0;
    if (encoder.options.roll) encoder.options.DC = 0;
    const bool reversed = next() % 2;
    Cell page[24][40];
    for (auto& row : page)
      for (Cell& cell : row) {
        const int kind = static_cast<int>(next() % 8);
        const std::uint8_t ch = kind == 0   ? CHAR_EMPTY
                                : kind == 1 ? CHAR_COVERED
                                : kind == 2 ? CHAR_SPACE
                                            : static_cast<std::uint8_t>(next() % 256);
        cell = Cell{ch, static_cast<Attr>(next() | (next() << 15))};
      }
    for (int r = 0; r < 24; ++r) {
      for (int i = 0; i < 40; ++i) {
        const int c = reversed ? 39 - i : i;
        const int screenRow = encoder.options.roll ? 24 : r + 1;
        const Cell left = c > 0 ? page[r][c - 1] : Cell{CHAR_EMPTY, 0};
        const CodeString codes =
            EncodeCell(encoder, c, screenRow, page[r][c].ch, page[r][c].attr, left);
        EXPECT_LE(codes.length, 255);
        ASSERT_LE(encoder.curCol, 39);
        ASSERT_GE(encoder.curRow, 1);
        ASSERT_LE(encoder.curRow, 24);
      }
      if (encoder.options.roll) {
        if (!encoder.wrapped) FlushThenLineFeed(encoder);
        encoder.wrapped = false;
      }
    }
    FlushPending(encoder);
    EXPECT_EQ(encoder.runCount, 0);
  }
}

}  // namespace
}  // namespace zepc
