// The cheapest way to bring the cursor to a cell: single steps with or
// without wraps, CR, RS, US and the ANSI cursor sequences.
#pragma once

#include "codebuf/code_string.h"
#include "encoder/cell_plan.h"
#include "encoder/encoder.h"

namespace zepc {

// Picks the cheapest strategy. planA is planned from the current state, planB
// from StateAfterReset of it. Returns planB for MOVE_HOME and MOVE_DIRECT, planA
// otherwise, with strategy, moves and totalCost filled. `first` is true while
// the terminal's cursor position is not known. Of equal costs the candidate
// tried first wins.
CellPlan PlanMove(const Encoder& encoder, int curCol, int curRow, int col, int row,
                  const CellPlan& planA, const CellPlan& planB, bool first);

// Single steps from (fromCol, fromRow) to (col, row); with wrap, steps past a
// row end (and with dc past the screen's top and bottom) where that is shorter.
MoveSet RelativeMove(int fromCol, int fromRow, int col, int row, bool wrap, bool dc);

// Left or right steps within a row, no wrap.
MoveSet RowMove(int fromCol, int col);

// Rewrites each count of 5 or more as one CSI sequence.
void CsiShorten(MoveSet& moves);

// Appends the strategy's prefix and the moves.
void EmitMove(const CellPlan& plan, CodeString& out);

}  // namespace zepc
