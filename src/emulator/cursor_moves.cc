// Cursor moves: the single steps of BS, HT, LF and VT and the advance past a
// drawn glyph, with the page area wrapping in page mode and scrolling in roll
// mode. The status row never wraps.
#include "emulator/screen_ops.h"
#include "screen/cursor_advance.h"

namespace zepc {

namespace {

constexpr int LAST_COL = GRID_COLS - 1;
constexpr int LAST_ROW = GRID_ROWS - 1;

// One row down from a page row: past row 24 the cursor wraps to row 1 in
// page mode; in roll mode the page area scrolls up and the cursor stays on 24.
int RowBelow(Emulator& emu, int row) {
  if (++row <= LAST_ROW) return row;
  if (emu.pageMode) return 1;
  DeleteRow(emu, 1);
  return LAST_ROW;
}

// One row up from a page row: above row 1 the cursor wraps to row 24 in page
// mode; in roll mode the page area scrolls down and the cursor stays on 1.
int RowAbove(Emulator& emu, int row) {
  if (--row >= 1) return row;
  if (emu.pageMode) return LAST_ROW;
  InsertRow(emu, 1);
  return 1;
}

}  // namespace

void AdvanceAfterGlyph(Emulator& emu, int& col, int& row, Attr a) {
  const CursorAdvance next = AdvancePastChar(col, row, a, !emu.pageMode);
  for (int i = 0; i < next.scrolls; ++i)
    DeleteRow(emu, 1);
  col = next.col;
  row = next.row;
}

void CursorBack(Emulator& emu) {
  if (emu.col > 0) {
    --emu.col;
  } else if (emu.row > 0) {
    emu.col = LAST_COL;
    emu.row = static_cast<std::uint8_t>(RowAbove(emu, emu.row));
  }
}

void CursorForward(Emulator& emu) {
  if (emu.col < LAST_COL) {
    ++emu.col;
  } else if (emu.row > 0) {
    emu.col = 0;
    emu.row = static_cast<std::uint8_t>(RowBelow(emu, emu.row));
  }
}

void CursorDown(Emulator& emu) {
  if (emu.row == 0) {
    LeaveStatusRow(emu);
    return;
  }
  emu.row = static_cast<std::uint8_t>(RowBelow(emu, emu.row));
}

void CursorUp(Emulator& emu) {
  if (emu.row > 0) emu.row = static_cast<std::uint8_t>(RowAbove(emu, emu.row));
}

}  // namespace zepc
