// The emulator's reset and the operations that no byte stream reaches from a
// reset: the decoder scripts cover everything else.
#include "emulator/emulator.h"

#include <gtest/gtest.h>

#include "emulator/screen_ops.h"

namespace zepc {
namespace {

class EmulatorTest : public ::testing::Test {
 protected:
  EmulatorTest() { ClearGrid(&grid_); }

  // The pointer converts to a string_view that ends at the first NUL, so a stream containing one
  // cannot be pushed whole this way.
  void Push(const char* bytes) { EmulateBytes(emu_, bytes); }

  // Declared before emu_, whose initialiser takes its address. The constructor body clears the
  // grid afterwards, which is fine because EmulatorOn only stores the pointer.
  ScreenGrid grid_;
  Emulator emu_ = EmulatorOn(grid_, EMULATOR_RESET_OPTIONS);
};

TEST_F(EmulatorTest, ResetKeepsTheGridAndStartsEverythingElseAfresh) {
  // The literal is split after the ESC because A is a hex digit and would be read as part of the
  // escape. US @ A addresses row 0, column 0, where the x lands.
  Push(
      "\x1b[4h\x1b:iC\x1b"
      "A\x1f@Ax\x1b[12;5");  // leaves a CSI open on the status row
  // Each option gets the opposite of its reset value, so one that the reset failed to restore
  // would show.
  emu_.options = EmulatorOptions{0, 0, 0, 1, 1};
  ResetEmulator(emu_);

  EXPECT_EQ(emu_.grid, &grid_);
  EXPECT_EQ(grid_.At(0, 0).ch, 'x');  // the grid is not cleared
  EXPECT_EQ(emu_.state, DecoderState::Ground);
  EXPECT_EQ(emu_.options.ET, 1);
  EXPECT_EQ(emu_.options.boxChars, 1);
  EXPECT_EQ(emu_.options.ER, 1);
  EXPECT_EQ(emu_.options.EI, 0);
  EXPECT_EQ(emu_.options.EC, 0);
  EXPECT_EQ(emu_.col, 0);
  EXPECT_EQ(emu_.row, 1);
  EXPECT_EQ(emu_.attr, ATTR_DEFAULT);
  EXPECT_EQ(emu_.pendingZone, 0);
  EXPECT_EQ(emu_.lastChar, 0);
  EXPECT_TRUE(emu_.pageMode);
  EXPECT_FALSE(emu_.insertMode);
  EXPECT_FALSE(emu_.savedValid);
  EXPECT_EQ(emu_.seqCount, 0);
  EXPECT_EQ(emu_.csiValue, 0);
  EXPECT_EQ(emu_.csiIndex, 0);
  for (std::uint8_t p : emu_.csiParams)
    EXPECT_EQ(p, 0);
}

TEST_F(EmulatorTest, LeavingTheStatusRowWithNothingSavedGoesHome) {
  // Setting the row directly leaves savedValid false, so the LF takes the HomeCursor branch of
  // LeaveStatusRow.
  emu_.row = 0;
  emu_.col = 12;
  emu_.attr = 0x0211;
  emu_.pendingZone = ATTR_BG;
  Push("\n");
  EXPECT_EQ(emu_.col, 0);
  EXPECT_EQ(emu_.row, 1);
  EXPECT_EQ(emu_.attr, ATTR_DEFAULT);
  EXPECT_EQ(emu_.pendingZone, 0);
}

TEST_F(EmulatorTest, RowOperationsLeaveRowsZeroAndTwentyFourAlone) {
  // Each row holds its own letter, A for row 0 up to Y for row 24, so a shifted or blanked row
  // differs from before.
  for (int r = 0; r < GRID_ROWS; ++r)
    for (int c = 0; c < GRID_COLS; ++c)
      grid_.At(c, r) = Cell{static_cast<std::uint8_t>('A' + r), ATTR_DEFAULT};
  const ScreenGrid before = grid_;
  // Rows 0 and 24 lie just outside the movable range 1..23; the others are outside the grid and
  // must be ignored too.
  for (int r : {-1, 0, 24, 25, 200}) {
    InsertRow(emu_, r);
    DeleteRow(emu_, r);
  }
  for (int r = 0; r < GRID_ROWS; ++r)
    EXPECT_EQ(grid_.At(5, r).ch, before.At(5, r).ch) << "row " << r;
}

}  // namespace
}  // namespace zepc
