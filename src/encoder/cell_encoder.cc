#include "encoder/cell_encoder.h"

#include <algorithm>

#include "encoder/attr_plan.h"
#include "encoder/cell_plan.h"
#include "encoder/char_convert.h"
#include "encoder/cursor_plan.h"
#include "screen/cursor_advance.h"
#include "screen/videotex_codes.h"

namespace zepc {

namespace {

constexpr int LAST_ROW = LAST_GRID_ROW;
constexpr int LAST_COL = LAST_GRID_COL;

// What a mosaic space sent for an empty cell keeps of the drawing state: all
// but the background (black), the mode and the text-only bits.
constexpr Attr EMPTY_CELL_KEPT = ATTR_FG | ATTR_STEADY | ATTR_UNDERLINE | ATTR_CONCEAL;
static_assert(EMPTY_CELL_KEPT == 0x0E07);

// A REP costs two bytes: itself and its count.
constexpr int REP_COST = 2;

// REP repeats what the terminal last received, so two characters count as
// the same only when they were sent as the same bytes.
bool SameAsLast(const Encoder& encoder, std::uint8_t ch, bool mosaic) {
  return encoder.lastChar != 0 &&
         ConvertChar(encoder.lastChar, encoder.lastMosaic) == ConvertChar(ch, mosaic);
}

bool RunMosaic(const Encoder& encoder) {
  return IsMosaic(encoder.runState);
}

// True when the run's first character must be sent before REP can repeat it.
bool FirstSentLiterally(const Encoder& encoder) {
  return !SameAsLast(encoder, encoder.runChar, RunMosaic(encoder)) ||
         (encoder.options.ORX && !encoder.lastLiteral);
}

// A run whose last character scrolled the screen in roll mode must really be
// sent: a CAN in its place would not scroll, and the model already has.
bool MayClearRun(const Encoder& encoder) {
  return encoder.runChar == CHAR_SPACE && !encoder.runScrolled;
}

// The column after k characters from col, for a run shown with `state`.
int RunEnd(int col, int k, Attr state) {
  if (!(state & ATTR_DOUBLE_WIDTH)) return col + k;
  // A double-width run that starts in an odd column ends half past the row.
  const int end = col + 2 * k;
  return end == GRID_COLS + 1 ? GRID_COLS : end;
}

void RememberLast(Encoder& encoder, std::uint8_t ch, bool mosaic) {
  encoder.lastChar = ch;
  encoder.lastMosaic = mosaic;
}

// Sends the run as its characters, or as its first character and REP.
void SendRun(Encoder& encoder, const CharCode& s, CodeString& out) {
  if (FirstSentLiterally(encoder)) {
    AppendCode(out, s);
    --encoder.runCount;
    RememberLast(encoder, encoder.runChar, RunMosaic(encoder));
  }
  const int count = encoder.runCount;
  if (count > 0) {
    // REP only where it is shorter than the copies.
    if (s.length * count > REP_COST) {
      out.Append(CODE_REP);
      out.Append(static_cast<std::uint8_t>(REP_BASE + count));
    } else {
      for (int i = 0; i < count; ++i)
        AppendCode(out, s);
    }
  }
  encoder.runCount = 0;
  encoder.lastLiteral = false;
}

// With REP off every character of the run is sent as it is.
void SendRunLiterally(Encoder& encoder, CodeString& out) {
  const CharCode s = ConvertChar(encoder.runChar, RunMosaic(encoder));
  for (int i = 0; i < encoder.runCount; ++i)
    AppendCode(out, s);
  encoder.runCount = 0;
  RememberLast(encoder, encoder.runChar, RunMosaic(encoder));
  encoder.lastLiteral = false;
}

// The run was cleared with CAN instead of being sent: the cursor is back at
// its first character, and whatever its last character wrapped never happened.
void DropRunForCan(Encoder& encoder) {
  encoder.runCount = 0;
  encoder.curCol = encoder.runCol;
  encoder.curRow = encoder.runRow;
  encoder.state = encoder.runState;
  encoder.lastLiteral = false;
  encoder.wrapped = false;
}

// Sends the pending run before the cell (col, row, ch, attr) whose plan is
// `plan`. A run of spaces that reaches the row end may be replaced by CAN when
// that and the move from the run's start are cheaper; `plan` then becomes that
// move. With `moving` the caller emits the plan's move itself.
void FlushRun(Encoder& encoder, int col, int row, std::uint8_t ch, Attr attr, CellPlan& plan,
              CodeString& out, bool moving) {
  if (encoder.runCount == 0) return;
  if (!encoder.options.OR) {
    SendRunLiterally(encoder, out);
    return;
  }
  if (encoder.options.ORC && MayClearRun(encoder)) {
    int c = encoder.runCol;
    int k = encoder.runCount;
    int extra = REP_COST;
    bool onRunRow = true;
    if (FirstSentLiterally(encoder)) {
      const CursorAdvance next =
          AdvancePastChar(c, encoder.runRow, encoder.runState, encoder.options.roll);
      onRunRow = !next.wrapped;
      c = next.col;
      k -= 1;
      extra = REP_COST + 1;  // and the literal first space
    }
    // CAN clears from the run's first character to the end of its row, so it
    // stands for the run only when the run ends exactly there.
    if (onRunRow && RunEnd(c, k, encoder.runState) == GRID_COLS) {
      const CellPlan planA =
          PlanAttributes(encoder, *encoder.grid, col, row, ch, attr, encoder.runState);
      const CellPlan planB = PlanAttributes(encoder, *encoder.grid, col, row, ch, attr,
                                            StateAfterReset(encoder.runState));
      const CellPlan alt =
          PlanMove(encoder, encoder.runCol, encoder.runRow, col, row, planA, planB, false);
      const bool sizeAllowed = IsMosaic(encoder.runState) || encoder.runCol <= LAST_COL - 1 ||
                               (encoder.runState & ATTR_SIZE) == 0;
      if (alt.totalCost + 1 < plan.totalCost + extra && sizeAllowed) {
        out.Append(CODE_CAN);
        if (!moving && alt.totalCost > 0) EmitMove(alt, out);
        plan = alt;
        DropRunForCan(encoder);
        return;
      }
    }
  }
  SendRun(encoder, ConvertChar(encoder.runChar, RunMosaic(encoder)), out);
}

void StartRun(Encoder& encoder, const CellPlan& plan) {
  encoder.runCount = 1;
  encoder.runChar = plan.ch;
  encoder.runState = plan.newState;
  encoder.runCol = plan.col;
  encoder.runRow = plan.row;
}

// The character at the page position left of a covered cell tells whether the
// cell is the right half of a double-width character. Mosaic characters are
// never shown in double size.
bool IsDoubleWidthCharacter(const Cell& cell) {
  return cell.ch != CHAR_EMPTY && cell.ch != CHAR_COVERED && !IsMosaic(cell.attr) &&
         (cell.attr & ATTR_DOUBLE_WIDTH);
}

// A covered position is sent as a space only with CE, never when it is the
// right half of a double-width character, and with OM only where the screen
// is still empty.
bool SendCoveredAsSpace(const Encoder& encoder, int col, int row, const Cell& pageLeft) {
  if (!encoder.options.CE || IsDoubleWidthCharacter(pageLeft)) return false;
  const ScreenGrid& grid = *encoder.grid;
  if (encoder.options.omMode != OM_MODE_OFF && grid.At(col, row).ch != CHAR_EMPTY) return false;
  if (col == 0) return true;
  const Cell& left = grid.At(col - 1, row);
  return left.ch == CHAR_COVERED || left.ch == CHAR_EMPTY || !(left.attr & ATTR_DOUBLE_WIDTH);
}

bool AlreadyOnScreen(const Encoder& encoder, const CellPlan& plan) {
  const Cell& cell = encoder.grid->At(plan.col, plan.row);
  return cell.ch == plan.ch && cell.attr == plan.cellAttr;
}

// The run grows by the cell at the cursor; once REP would have to repeat it
// more than REP_MAX times it is sent.
void GrowRun(Encoder& encoder, int col, int row, std::uint8_t ch, Attr attr, CellPlan& plan,
             CodeString& out) {
  const int limit = FirstSentLiterally(encoder) ? REP_MAX + 1 : REP_MAX;
  encoder.runCount = static_cast<std::uint16_t>(encoder.runCount + 1);
  if (encoder.runCount >= limit) FlushRun(encoder, col, row, ch, attr, plan, out, false);
}

}  // namespace

void ResetEncoder(Encoder& encoder) {
  ScreenGrid* grid = encoder.grid;
  encoder = Encoder{};
  encoder.grid = grid;
  encoder.curCol = 0;
  encoder.curRow = 1;
  encoder.state = ATTR_DEFAULT;
  encoder.positionKnown = false;
  encoder.options.CSI = 1;
  encoder.options.OR = 1;
  encoder.options.ORC = 1;
}

void AdvanceCursor(Encoder& encoder, int& col, int& row, Attr state) {
  const CursorAdvance advance = AdvancePastChar(col, row, state, encoder.options.roll);
  col = advance.col;
  row = advance.row;
  if (advance.wrapped) encoder.wrapped = true;
  for (int i = 0; i < advance.scrolls; ++i) {
    encoder.runRow = static_cast<std::uint8_t>(std::max(1, encoder.runRow - 1));
    ScrollRowsUp(*encoder.grid, 1, LAST_ROW);
  }
  encoder.runScrolled = advance.scrolls > 0;
}

CodeString EncodeCell(Encoder& encoder, int col, int row, std::uint8_t ch, Attr attr,
                      const Cell& pageLeft) {
  CodeString out;
  if (ch == CHAR_COVERED) {
    if (!SendCoveredAsSpace(encoder, col, row, pageLeft)) return out;
    ch = CHAR_SPACE;
    attr = static_cast<Attr>(encoder.state & ~ATTR_SIZE);
  } else if (ch == CHAR_EMPTY) {
    if (!encoder.options.VE) return out;
    // A mosaic space on black looks like a cleared position and can join a
    // run of spaces.
    ch = CHAR_SPACE;
    attr = static_cast<Attr>((encoder.state & EMPTY_CELL_KEPT) | ATTR_MOSAIC);
  }

  const CellPlan planA = PlanAttributes(encoder, *encoder.grid, col, row, ch, attr, encoder.state);
  CellPlan plan;
  if (col == encoder.curCol && row == encoder.curRow && planA.attrCost == 0) {
    if (encoder.options.omMode == OM_MODE_OMC && AlreadyOnScreen(encoder, planA)) return out;
    plan = planA;
    if (encoder.runCount > 0 && encoder.runChar == plan.ch) {
      GrowRun(encoder, col, row, ch, attr, plan, out);
    } else {
      FlushRun(encoder, col, row, ch, attr, plan, out, false);
      StartRun(encoder, plan);
    }
  } else {
    if (encoder.options.omMode == OM_MODE_OM && AlreadyOnScreen(encoder, planA)) return out;
    const CellPlan planB =
        PlanAttributes(encoder, *encoder.grid, col, row, ch, attr, StateAfterReset(encoder.state));
    plan = PlanMove(encoder, encoder.curCol, encoder.curRow, col, row, planA, planB,
                    !encoder.positionKnown);
    encoder.positionKnown = true;
    encoder.lastLiteral = false;
    FlushRun(encoder, col, row, ch, attr, plan, out, true);
    EmitMove(plan, out);
    if (plan.attrCost > 0) EmitAttributes(plan.cellAttr, plan.mask, out);
    if (plan.cellAttr & ATTR_DELIMITER) {
      // A delimiter is sent at once: its codes only take effect with it.
      const bool mosaic = IsMosaic(plan.cellAttr);
      AppendCode(out, ConvertChar(plan.ch, mosaic));
      encoder.runCount = 0;
      RememberLast(encoder, plan.ch, mosaic);
      encoder.lastLiteral = true;
    } else {
      StartRun(encoder, plan);
    }
  }

  PutGlyph(*encoder.grid, plan.col, plan.row, plan.ch, plan.cellAttr);
  int curCol = plan.col;
  int curRow = plan.row;
  encoder.state = plan.newState;
  encoder.wrapped = false;
  AdvanceCursor(encoder, curCol, curRow, encoder.state);
  encoder.curCol = static_cast<std::uint8_t>(curCol);
  encoder.curRow = static_cast<std::uint8_t>(curRow);
  return out;
}

CodeString FlushPending(Encoder& encoder) {
  CodeString out;
  if (encoder.runCount == 0) return out;
  if (!encoder.options.OR) {
    SendRunLiterally(encoder, out);
    return out;
  }
  if (MayClearRun(encoder) &&
      RunEnd(encoder.runCol, encoder.runCount, encoder.runState) == GRID_COLS) {
    if (encoder.runCount >= 2) {
      out.Append(CODE_CAN);
      DropRunForCan(encoder);
    } else {
      out.Append(CHAR_SPACE);
      RememberLast(encoder, CHAR_SPACE, RunMosaic(encoder));
      encoder.runCount = 0;
      encoder.lastLiteral = false;
    }
    return out;
  }
  SendRun(encoder, ConvertChar(encoder.runChar, RunMosaic(encoder)), out);
  return out;
}

CodeString FlushThenLineFeed(Encoder& encoder) {
  CodeString out = FlushPending(encoder);
  if (encoder.curRow > 0) {
    out.Append(CODE_LF);
    if (encoder.curRow == LAST_ROW) {
      if (encoder.options.roll) ScrollRowsUp(*encoder.grid, 1, LAST_ROW);
    } else {
      ++encoder.curRow;
    }
  }
  return out;
}

CodeString FlushThenLineUp(Encoder& encoder) {
  CodeString out = FlushPending(encoder);
  if (encoder.curRow > 0) {
    out.Append(CODE_VT);
    if (encoder.curRow == 1) {
      if (encoder.options.roll) ScrollRowsDown(*encoder.grid, 1, LAST_ROW);
    } else {
      --encoder.curRow;
    }
  }
  return out;
}

}  // namespace zepc
