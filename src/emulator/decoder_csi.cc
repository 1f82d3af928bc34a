// CSI sequences: decimal parameters capped at 250, then a final byte whose
// action comes from a table. Bytes below 0x40 that are neither digits nor
// ';' are dropped, so a control byte or an ESC inside never opens anything.
#include <algorithm>
#include <array>

#include "emulator/decoder_states.h"
#include "emulator/screen_ops.h"
#include "screen/videotex_codes.h"

namespace zepc {

namespace {

constexpr int LAST_COL = GRID_COLS - 1;
constexpr int LAST_ROW = GRID_ROWS - 1;
constexpr int CSI_PARAM_CAP = 250;

// The parameters of one sequence as its final byte's action sees them.
struct CsiArgs {
  int p0;     // first parameter, 0 when absent
  int p1;     // second parameter, 0 when only one was given
  int count;  // p0 where a count is meant: 0 counts as 1
};

using CsiAction = void (*)(Emulator&, const CsiArgs&);

// Cursor moves, stopping at the page area's edges.

void CursorUpBy(Emulator& emu, const CsiArgs& a) {
  emu.row = static_cast<std::uint8_t>(emu.row <= a.count ? 1 : emu.row - a.count);
}
void CursorDownBy(Emulator& emu, const CsiArgs& a) {
  emu.row = static_cast<std::uint8_t>(std::min(emu.row + a.count, LAST_ROW));
}
void CursorRightBy(Emulator& emu, const CsiArgs& a) {
  emu.col = static_cast<std::uint8_t>(std::min(emu.col + a.count, LAST_COL));
}
void CursorLeftBy(Emulator& emu, const CsiArgs& a) {
  emu.col = static_cast<std::uint8_t>(emu.col <= a.count ? 0 : emu.col - a.count);
}

// Rows are numbered as the screen's own (row 1 is the first page row), as
// our encoder sends them; columns from 1.
void CursorPosition(Emulator& emu, const CsiArgs& a) {
  emu.row = static_cast<std::uint8_t>(std::clamp(a.p0, 1, LAST_ROW));
  emu.col = static_cast<std::uint8_t>(std::clamp(a.p1 - 1, 0, LAST_COL));
}

// Erasing; the cursor stays.

void EraseInDisplay(Emulator& emu, const CsiArgs& a) {
  switch (a.p0) {
    case 0:
      EraseInRow(emu, emu.row, emu.col, LAST_COL);
      EraseRows(emu, emu.row + 1, LAST_ROW);
      break;
    case 1:
      EraseRows(emu, 1, emu.row - 1);
      EraseInRow(emu, emu.row, 0, emu.col);
      break;
    case 2:
      EraseRows(emu, 1, LAST_ROW);
      break;
    default:
      break;
  }
}

void EraseInLine(Emulator& emu, const CsiArgs& a) {
  switch (a.p0) {
    case 0:
      EraseInRow(emu, emu.row, emu.col, LAST_COL);
      break;
    case 1:
      EraseInRow(emu, emu.row, 0, emu.col);
      break;
    case 2:
      EraseInRow(emu, emu.row, 0, LAST_COL);
      break;
    default:
      break;
  }
}

// Inserting and deleting rows and characters.

void InsertRows(Emulator& emu, const CsiArgs& a) {
  // Past the rows below the cursor, more insertions only blank them again.
  const int times = std::min(a.count, GRID_ROWS - emu.row);
  for (int i = 0; i < times; ++i)
    InsertRow(emu, emu.row);
  emu.col = 0;
}

void DeleteRows(Emulator& emu, const CsiArgs& a) {
  const int times = std::min(a.count, GRID_ROWS - emu.row);
  for (int i = 0; i < times; ++i)
    DeleteRow(emu, emu.row);
  emu.col = 0;
}

void DeleteCharsAt(Emulator& emu, const CsiArgs& a) {
  DeleteChars(emu, emu.col, emu.row, a.count);
}

void InsertCharsAt(Emulator& emu, const CsiArgs& a) {
  // Only some terminals carry out the insertion of characters.
  if (emu.options.ER) InsertChars(emu, emu.col, emu.row, a.count);
}

void SetMode(Emulator& emu, const CsiArgs& a) {
  if (a.p0 == CSI_MODE_INSERT) emu.insertMode = true;
}
void ResetMode(Emulator& emu, const CsiArgs& a) {
  if (a.p0 == CSI_MODE_INSERT) emu.insertMode = false;
}

void NoAction(Emulator&, const CsiArgs&) {}

// Final bytes 0x40..0x7F.
constexpr std::array<CsiAction, 0x40> MakeFinalTable() {
  std::array<CsiAction, 0x40> table{};
  for (CsiAction& action : table)
    action = NoAction;
  table[CSI_INSERT_CHARS - CSI_FINAL_FIRST] = InsertCharsAt;
  table[CSI_CURSOR_UP - CSI_FINAL_FIRST] = CursorUpBy;
  table[CSI_CURSOR_DOWN - CSI_FINAL_FIRST] = CursorDownBy;
  table[CSI_CURSOR_RIGHT - CSI_FINAL_FIRST] = CursorRightBy;
  table[CSI_CURSOR_LEFT - CSI_FINAL_FIRST] = CursorLeftBy;
  table[CSI_POSITION - CSI_FINAL_FIRST] = CursorPosition;
  table[CSI_ERASE_IN_DISPLAY - CSI_FINAL_FIRST] = EraseInDisplay;
  table[CSI_ERASE_IN_ROW - CSI_FINAL_FIRST] = EraseInLine;
  table[CSI_INSERT_ROWS - CSI_FINAL_FIRST] = InsertRows;
  table[CSI_DELETE_ROWS - CSI_FINAL_FIRST] = DeleteRows;
  table[CSI_DELETE_CHARS - CSI_FINAL_FIRST] = DeleteCharsAt;
  table[CSI_SET_MODE - CSI_FINAL_FIRST] = SetMode;
  table[CSI_RESET_MODE - CSI_FINAL_FIRST] = ResetMode;
  return table;
}

constexpr std::array<CsiAction, 0x40> CSI_FINALS = MakeFinalTable();

void CsiFinal(Emulator& emu, std::uint8_t final) {
  // On the status row no CSI sequence has any effect.
  if (emu.row == 0) return;
  const int index = emu.csiIndex;
  emu.csiParams[index] = emu.csiValue;
  CsiArgs args{};
  args.p0 = emu.csiParams[0];
  args.p1 = index > 0 ? emu.csiParams[1] : 0;
  args.count = args.p0 == 0 ? 1 : args.p0;
  CSI_FINALS[(final - CSI_FINAL_FIRST) & 0x3F](emu, args);
}

}  // namespace

void CsiByte(Emulator& emu, std::uint8_t b) {
  if (b >= '0' && b <= '9') {
    emu.csiValue = static_cast<std::uint8_t>(
        emu.csiValue < CSI_PARAM_CAP / 10 ? 10 * emu.csiValue + (b - '0') : CSI_PARAM_CAP);
  } else if (b == CSI_SEPARATOR) {
    emu.csiParams[emu.csiIndex] = emu.csiValue;
    emu.csiValue = 0;
    if (emu.csiIndex < EMU_CSI_PARAMS - 1) ++emu.csiIndex;
  } else if (b >= CSI_FINAL_FIRST) {
    CsiFinal(emu, b);
    emu.state = DecoderState::Ground;
  }
}

}  // namespace zepc
