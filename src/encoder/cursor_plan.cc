#include "encoder/cursor_plan.h"

#include <cstdint>

#include "screen/videotex_codes.h"

namespace zepc {

namespace {

using enum MoveKind;

// What each way of moving costs, in bytes sent.
constexpr int COST_CR = 1;        // CR
constexpr int COST_HOME = 1;      // RS
constexpr int COST_DIRECT = 3;    // US row col
constexpr int COST_CSI_HOME = 3;  // ESC [ H
// ESC [ and the final byte around the digits of a CSI sequence.
constexpr int COST_CSI_FRAME = 3;
// The shortest CSI count sequence, ESC [ n X: the least a CSI relative move costs.
constexpr int COST_CSI_SHORTEST_COUNT = COST_CSI_FRAME + 1;
// Single steps are rewritten as one CSI count sequence from this many on,
// where the sequence becomes strictly shorter.
constexpr int CSI_SHORTEN_FROM = COST_CSI_SHORTEST_COUNT + 1;

// The page area that single steps wrap around: 40 columns of rows 1 to 24.
constexpr int WRAP_COLS = GRID_COLS;
constexpr int WRAP_ROWS = GRID_ROWS - 1;
constexpr int LAST_PAGE_ROW = WRAP_ROWS;

// Marks "no candidate yet": every real cost is far below it.
constexpr int COST_NONE = 0xFFFF;

// The cheapest candidate so far. A new one replaces it only when strictly
// cheaper, so among equal costs the one tried first stays.
struct Best {
  int cost = COST_NONE;
  MoveKind strategy = MOVE_RELATIVE;
  MoveSet moves;

  void Offer(int candidateCost, MoveKind candidateStrategy, const MoveSet& candidateMoves) {
    if (candidateCost < cost) {
      cost = candidateCost;
      strategy = candidateStrategy;
      moves = candidateMoves;
    }
  }
};

// Digits a number of a CSI sequence takes.
constexpr int DecimalDigits(int n) {
  return n <= 9 ? 1 : 2;
}

MoveSet CsiRelativeMove(int fromCol, int fromRow, int col, int row) {
  // The CSI forms are always planned without wraps.
  MoveSet moves = RelativeMove(fromCol, fromRow, col, row, false, false);
  CsiShorten(moves);
  return moves;
}

// Characters the row and the column take in ESC [ row ; col H, where row 1 and
// column 0 are the defaults and are left out.
int CsiAbsoluteDigits(int col, int row) {
  const int rowDigits = row <= 1 ? 0 : DecimalDigits(row);
  const int colDigits = col == 0 ? 0 : 1 + DecimalDigits(col + 1);  // ';' and col + 1
  return rowDigits + colDigits;
}

void AppendCsiCount(int n, std::uint8_t letter, CodeString& out) {
  out.Append(CODE_ESC);
  out.Append(ESC_CSI);
  out.AppendDecimal(n);
  out.Append(letter);
}

void AppendSteps(int count, std::uint8_t step, std::uint8_t csiLetter, CodeString& out) {
  if (count > 0) {
    for (int i = 0; i < count; ++i)
      out.Append(step);
  } else if (count < 0) {
    AppendCsiCount(-count, csiLetter, out);
  }
}

}  // namespace

MoveSet RelativeMove(int fromCol, int fromRow, int col, int row, bool wrap, bool dc) {
  MoveSet moves;
  int r = fromRow;
  int dCol = col - fromCol;
  int left = 0;
  int right = 0;
  int down = 0;
  int up = 0;
  // A horizontal wrap changes the row; without DC it must not cross between
  // row 24 and row 1, which the terminal only does when overflow is allowed.
  // Going the other way round is shorter once the distance passes half the
  // row (or half the page area).
  if (dCol < 0) {
    if (wrap && -dCol > WRAP_COLS / 2 && (r < LAST_PAGE_ROW || dc)) {
      right = dCol + WRAP_COLS;
      r = r + 1;
      if (r > LAST_PAGE_ROW) r = 1;
    } else {
      left = -dCol;
    }
  } else {
    if (wrap && dCol > WRAP_COLS / 2 && (r >= 2 || dc)) {
      left = WRAP_COLS - dCol;
      r = r - 1;
      if (r < 1) r = LAST_PAGE_ROW;
    } else {
      right = dCol;
    }
  }
  int dRow = row - r;
  if (dRow < 0) {
    if (wrap && -dRow > WRAP_ROWS / 2 && dc) {
      down = dRow + WRAP_ROWS;
    } else {
      up = -dRow;
    }
  } else {
    if (wrap && dRow > WRAP_ROWS / 2 && dc) {
      up = WRAP_ROWS - dRow;
    } else {
      down = dRow;
    }
  }
  moves.left = static_cast<std::int8_t>(left);
  moves.right = static_cast<std::int8_t>(right);
  moves.down = static_cast<std::int8_t>(down);
  moves.up = static_cast<std::int8_t>(up);
  moves.total = static_cast<std::uint16_t>(left + right + down + up);
  return moves;
}

MoveSet RowMove(int fromCol, int col) {
  MoveSet moves;
  int d = col - fromCol;
  if (d < 0) {
    moves.left = static_cast<std::int8_t>(-d);
    moves.total = static_cast<std::uint16_t>(-d);
  } else {
    moves.right = static_cast<std::int8_t>(d);
    moves.total = static_cast<std::uint16_t>(d);
  }
  return moves;
}

void CsiShorten(MoveSet& moves) {
  int total = moves.total;
  for (std::int8_t* count : {&moves.left, &moves.right, &moves.down, &moves.up}) {
    int n = *count;
    if (n < CSI_SHORTEN_FROM) continue;
    total = total - n + COST_CSI_FRAME + DecimalDigits(n);
    *count = static_cast<std::int8_t>(-n);
  }
  moves.total = static_cast<std::uint16_t>(total);
}

CellPlan PlanMove(const Encoder& encoder, int curCol, int curRow, int col, int row,
                  const CellPlan& planA, const CellPlan& planB, bool first) {
  const int a = planA.attrCost;
  const int b = planB.attrCost;
  const bool csi = encoder.options.CSI != 0;
  const bool dc = encoder.options.DC != 0;
  const MoveSet noMoves;
  Best best;

  if (curRow == 0 && row == 0 && !first) {
    MoveSet moves = RowMove(curCol, col);
    best.Offer(moves.total + a, MOVE_RELATIVE, moves);
    best.Offer(COST_CR + col + a, MOVE_CR, RowMove(0, col));
    best.Offer(b + COST_DIRECT, MOVE_DIRECT, noMoves);
  } else if (curRow == 0 && row > 0 && !first) {
    // Single steps out of the status row are never used: the way back to the
    // page is home or direct positioning.
    MoveSet home = RelativeMove(0, 1, col, row, true, dc);
    best.Offer(home.total + COST_HOME + b, MOVE_HOME, home);
    best.Offer(b + COST_DIRECT, MOVE_DIRECT, noMoves);
    if (csi && b + COST_HOME + COST_CSI_SHORTEST_COUNT < best.cost) {
      MoveSet csiHome = CsiRelativeMove(0, 1, col, row);
      best.Offer(csiHome.total + COST_HOME + b, MOVE_HOME, csiHome);
    }
  } else if (row == 0) {
    best.Offer(b + COST_DIRECT, MOVE_DIRECT, noMoves);
  } else {
    if (!first) {
      MoveSet relative = RelativeMove(curCol, curRow, col, row, true, dc);
      best.Offer(relative.total + a, MOVE_RELATIVE, relative);
      MoveSet cr = RelativeMove(0, curRow, col, row, true, dc);
      best.Offer(cr.total + COST_CR + a, MOVE_CR, cr);
    }
    MoveSet home = RelativeMove(0, 1, col, row, true, dc);
    best.Offer(home.total + COST_HOME + b, MOVE_HOME, home);
    best.Offer(b + COST_DIRECT, MOVE_DIRECT, noMoves);
    if (csi) {
      // The guards skip the CSI forms when even their shortest prefix cannot
      // beat what is already found.
      if (a + COST_CSI_FRAME < best.cost) {
        best.Offer(a + COST_CSI_FRAME + CsiAbsoluteDigits(col, row), MOVE_CSI_ABSOLUTE, noMoves);
        if (a + COST_CSI_SHORTEST_COUNT < best.cost) {
          if (!first) {
            MoveSet relative = CsiRelativeMove(curCol, curRow, col, row);
            best.Offer(relative.total + a, MOVE_RELATIVE, relative);
            MoveSet cr = CsiRelativeMove(0, curRow, col, row);
            best.Offer(cr.total + COST_CR + a, MOVE_CR, cr);
          }
          MoveSet csiHome = CsiRelativeMove(0, 1, col, row);
          best.Offer(csiHome.total + COST_CSI_HOME + a, MOVE_CSI_HOME, csiHome);
        }
      }
      if (b + COST_HOME + COST_CSI_SHORTEST_COUNT < best.cost) {
        MoveSet csiHome = CsiRelativeMove(0, 1, col, row);
        best.Offer(csiHome.total + COST_HOME + b, MOVE_HOME, csiHome);
      }
    }
  }

  // Home and direct positioning reset the drawing state, so their attribute
  // codes are the ones planned from the reset state.
  const bool reset = best.strategy == MOVE_HOME || best.strategy == MOVE_DIRECT;
  CellPlan plan = reset ? planB : planA;
  plan.strategy = best.strategy;
  plan.moves = best.moves;
  plan.totalCost = static_cast<std::uint16_t>(best.cost);
  return plan;
}

void EmitMove(const CellPlan& plan, CodeString& out) {
  switch (plan.strategy) {
    case MOVE_CR:
      out.Append(CODE_CR);
      break;
    case MOVE_HOME:
      out.Append(CODE_RS);
      break;
    case MOVE_DIRECT:
      out.Append(CODE_US);
      out.Append(static_cast<std::uint8_t>(US_ROW_BASE + plan.row));
      out.Append(static_cast<std::uint8_t>(US_COL_BASE + plan.col));
      break;
    case MOVE_CSI_ABSOLUTE:
      out.Append(CODE_ESC);
      out.Append(ESC_CSI);
      if (plan.row > 1) out.AppendDecimal(plan.row);
      if (plan.col > 0) {
        out.Append(CSI_SEPARATOR);
        out.AppendDecimal(plan.col + 1);
      }
      out.Append(CSI_POSITION);
      break;
    case MOVE_CSI_HOME:
      out.Append(CODE_ESC);
      out.Append(ESC_CSI);
      out.Append(CSI_POSITION);
      break;
    case MOVE_RELATIVE:
      break;
  }
  if (plan.moves.total == 0) return;
  AppendSteps(plan.moves.left, CODE_BS, CSI_CURSOR_LEFT, out);
  AppendSteps(plan.moves.right, CODE_HT, CSI_CURSOR_RIGHT, out);
  AppendSteps(plan.moves.down, CODE_LF, CSI_CURSOR_DOWN, out);
  AppendSteps(plan.moves.up, CODE_VT, CSI_CURSOR_UP, out);
}

}  // namespace zepc
