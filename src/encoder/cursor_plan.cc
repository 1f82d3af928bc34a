#include "encoder/cursor_plan.h"

#include <cstdint>

#include "screen/videotex_codes.h"

namespace zepc {

namespace {

// Marks "no candidate yet": every real cost is far below it.
constexpr int COST_NONE = 0xFFFF;

// The cheapest candidate so far. A new one replaces it only when strictly
// cheaper, so among equal costs the one tried first stays.
struct Best {
  int cost = COST_NONE;
  std::uint8_t strategy = MOVE_RELATIVE;
  MoveSet moves;

  void Offer(int candidateCost, std::uint8_t candidateStrategy, const MoveSet& candidateMoves) {
    if (candidateCost < cost) {
      cost = candidateCost;
      strategy = candidateStrategy;
      moves = candidateMoves;
    }
  }
};

MoveSet CsiRelativeMove(int fromCol, int fromRow, int col, int row) {
  // The CSI forms are always planned without wraps.
  MoveSet moves = RelativeMove(fromCol, fromRow, col, row, false, false);
  CsiShorten(moves);
  return moves;
}

// Characters the row and the column take in ESC [ row ; col H, where row 1 and
// column 0 are the defaults and are left out.
int CsiAbsoluteDigits(int col, int row) {
  int rowDigits = row <= 1 ? 0 : (row <= 9 ? 1 : 2);
  int colDigits = col == 0 ? 0 : (col <= 8 ? 2 : 3);
  return rowDigits + colDigits;
}

void AppendCsiCount(int n, std::uint8_t letter, CodeString& out) {
  out.Append(CODE_ESC);
  out.Append('[');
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
  if (dCol < 0) {
    if (wrap && -dCol > 20 && (r <= 23 || dc)) {
      right = dCol + 40;
      r = r + 1;
      if (r == 25) r = 1;
    } else {
      left = -dCol;
    }
  } else {
    if (wrap && dCol > 20 && (r >= 2 || dc)) {
      left = 40 - dCol;
      r = r - 1;
      if (r < 1) r = 24;
    } else {
      right = dCol;
    }
  }
  int dRow = row - r;
  if (dRow < 0) {
    if (wrap && -dRow > 12 && dc) {
      down = dRow + 24;
    } else {
      up = -dRow;
    }
  } else {
    if (wrap && dRow > 12 && dc) {
      up = 24 - dRow;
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
    if (n < 5) continue;
    // ESC [ and the letter, with one digit up to 9 and two from 10.
    total = total - n + (n <= 9 ? 4 : 5);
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
    best.Offer(col + 1 + a, MOVE_CR, RowMove(0, col));
    best.Offer(b + 3, MOVE_DIRECT, noMoves);
  } else if (curRow == 0 && row > 0 && !first) {
    // Single steps out of the status row are never used: the way back to the
    // page is home or direct positioning.
    MoveSet home = RelativeMove(0, 1, col, row, true, dc);
    best.Offer(home.total + 1 + b, MOVE_HOME, home);
    best.Offer(b + 3, MOVE_DIRECT, noMoves);
    if (csi && b + 5 < best.cost) {
      MoveSet csiHome = CsiRelativeMove(0, 1, col, row);
      best.Offer(csiHome.total + 1 + b, MOVE_HOME, csiHome);
    }
  } else if (row == 0) {
    best.Offer(b + 3, MOVE_DIRECT, noMoves);
  } else {
    if (!first) {
      MoveSet relative = RelativeMove(curCol, curRow, col, row, true, dc);
      best.Offer(relative.total + a, MOVE_RELATIVE, relative);
      MoveSet cr = RelativeMove(0, curRow, col, row, true, dc);
      best.Offer(cr.total + 1 + a, MOVE_CR, cr);
    }
    MoveSet home = RelativeMove(0, 1, col, row, true, dc);
    best.Offer(home.total + 1 + b, MOVE_HOME, home);
    best.Offer(b + 3, MOVE_DIRECT, noMoves);
    if (csi) {
      // The guards skip the CSI forms when even their shortest prefix cannot
      // beat what is already found.
      if (a + 3 < best.cost) {
        best.Offer(a + 3 + CsiAbsoluteDigits(col, row), MOVE_CSI_ABSOLUTE, noMoves);
        if (a + 4 < best.cost) {
          if (!first) {
            MoveSet relative = CsiRelativeMove(curCol, curRow, col, row);
            best.Offer(relative.total + a, MOVE_RELATIVE, relative);
            MoveSet cr = CsiRelativeMove(0, curRow, col, row);
            best.Offer(cr.total + 1 + a, MOVE_CR, cr);
          }
          MoveSet csiHome = CsiRelativeMove(0, 1, col, row);
          best.Offer(csiHome.total + 3 + a, MOVE_CSI_HOME, csiHome);
        }
      }
      if (b + 5 < best.cost) {
        MoveSet csiHome = CsiRelativeMove(0, 1, col, row);
        best.Offer(csiHome.total + 1 + b, MOVE_HOME, csiHome);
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
      out.Append(static_cast<std::uint8_t>(0x40 + plan.row));
      out.Append(static_cast<std::uint8_t>(0x41 + plan.col));
      break;
    case MOVE_CSI_ABSOLUTE:
      out.Append(CODE_ESC);
      out.Append('[');
      if (plan.row > 1) out.AppendDecimal(plan.row);
      if (plan.col > 0) {
        out.Append(';');
        out.AppendDecimal(plan.col + 1);
      }
      out.Append('H');
      break;
    case MOVE_CSI_HOME:
      out.Append(CODE_ESC);
      out.Append('[');
      out.Append('H');
      break;
    default:
      break;
  }
  if (plan.moves.total == 0) return;
  AppendSteps(plan.moves.left, CODE_BS, 'D', out);
  AppendSteps(plan.moves.right, CODE_HT, 'C', out);
  AppendSteps(plan.moves.down, CODE_LF, 'B', out);
  AppendSteps(plan.moves.up, CODE_VT, 'A', out);
}

}  // namespace zepc
