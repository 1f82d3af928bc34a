/*
 * Checks how a cursor move is chosen and encoded, in two ways. Tables pin down each stage by
 * itself: RelativeMove and RowMove count single steps, CsiShorten trades long counts for escape
 * sequences, PlanMove picks a prefix and an attribute plan, and EmitMove turns the plan into
 * bytes. A sweep over the whole screen then replays the emitted bytes on a CursorModel, so a move
 * is judged by where the cursor ends and not by an expected string. Columns run from 0 to 39 and
 * rows from 0 to 24, row 0 being the status row.
 */
#include "encoder/cursor_plan.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace zepc {
namespace {

using namespace std::string_view_literals;
using enum MoveKind;

// Returns a copy, because Emitted passes a local CodeString that is gone once it returns.
std::string Bytes(const CodeString& s) {
  return std::string(s.View());
}

// The bytes are those of the move alone. The attribute codes are not among them, although the
// plan's totalCost counts them.
std::string Emitted(const CellPlan& plan) {
  CodeString out;
  EmitMove(plan, out);
  return Bytes(out);
}

// Encoder{} zeroes the other fields, so the encoder's own curCol and curRow stay 0. The tests hand
// the starting position to PlanMove as arguments instead.
Encoder MakeEncoder(bool csi, bool dc) {
  Encoder encoder{};
  encoder.options.CSI = csi ? 1 : 0;
  encoder.options.DC = dc ? 1 : 0;
  return encoder;
}

// Attribute plans as the attribute planner would give them, told apart by
// their newState so the test can see which one PlanMove copied.
CellPlan MakePlan(int col, int row, int attrCost, Attr newState) {
  CellPlan plan;
  plan.col = static_cast<std::uint8_t>(col);
  plan.row = static_cast<std::uint8_t>(row);
  plan.ch = 'A';
  plan.attrCost = static_cast<std::uint16_t>(attrCost);
  plan.newState = newState;
  return plan;
}

// STATE_A marks the plan for moves that keep the drawing state, STATE_B the one for moves by RS or
// US. CheckMove relies on the two values being different.
constexpr Attr STATE_A = 0x0001;
constexpr Attr STATE_B = 0x0002;

// One call of RelativeMove and the step counts it must return. The total is the sum of the four
// counts, one byte a step.
struct RelativeCase {
  const char* title;
  int fromCol, fromRow, col, row;
  bool wrap, dc;
  int left, right, down, up, total;
};

// Half a row is 20 columns and half the page 12 rows; a wrap is taken only beyond that. From (0,5)
// to (21,5), 19 steps left land on (21,4) because passing the row start also goes up a row, so one
// step down follows: 20 codes instead of 21. The wrap changes the row from which the vertical way
// is counted: from (35,23) to (2,10), 7 steps right reach row 24, then 14 up, or 10 down with DC.
TEST(CursorPlan, RelativeMoveTakesTheShorterWayRound) {
  const RelativeCase cases[] = {
      {"left through the row start", 3, 24, 30, 24, true, false, 13, 0, 1, 0, 14},
      {"no wrap goes straight", 3, 24, 30, 24, false, false, 0, 27, 0, 0, 27},
      {"right through the row end", 35, 5, 2, 6, true, false, 0, 7, 0, 0, 7},
      {"20 left is not wrapped", 20, 5, 0, 5, true, false, 20, 0, 0, 0, 20},
      {"21 left wraps then goes up", 21, 5, 0, 5, true, false, 0, 19, 0, 1, 20},
      {"20 right is not wrapped", 0, 5, 20, 5, true, false, 0, 20, 0, 0, 20},
      {"21 right wraps then goes down", 0, 5, 21, 5, true, false, 19, 0, 1, 0, 20},
      {"no right wrap from row 24 without DC", 30, 24, 5, 1, true, false, 25, 0, 0, 23, 48},
      {"right wrap from row 24 to row 1 with DC", 30, 24, 5, 1, true, true, 0, 15, 0, 0, 15},
      {"no left wrap from row 1 without DC", 5, 1, 30, 24, true, false, 0, 25, 23, 0, 48},
      {"left wrap from row 1 to row 24 with DC", 5, 1, 30, 24, true, true, 15, 0, 0, 0, 15},
      {"right wrap onto row 24, then up", 35, 23, 2, 10, true, false, 0, 7, 0, 14, 21},
      {"right wrap onto row 24, then down past the bottom", 35, 23, 2, 10, true, true, 0, 7, 10, 0,
       17},
      {"right wrap to row 1, then down 12", 30, 24, 5, 13, true, true, 0, 15, 12, 0, 27},
      {"left wrap to row 24, then up 12", 5, 1, 30, 12, true, true, 15, 0, 0, 12, 27},
      {"no vertical wrap without DC", 5, 2, 5, 22, true, false, 0, 0, 20, 0, 20},
      {"up past the top with DC", 5, 2, 5, 22, true, true, 0, 0, 0, 4, 4},
      {"down past the bottom with DC", 5, 22, 5, 2, true, true, 0, 0, 4, 0, 4},
      {"12 rows down is not wrapped", 5, 2, 5, 14, true, true, 0, 0, 12, 0, 12},
      {"13 rows down wraps", 5, 2, 5, 15, true, true, 0, 0, 0, 11, 11},
      {"no wrap even with DC", 5, 2, 5, 22, false, true, 0, 0, 20, 0, 20},
      {"no move", 7, 7, 7, 7, true, true, 0, 0, 0, 0, 0},
  };
  for (const RelativeCase& c : cases) {
    // The cases share the same EXPECT lines, so without the trace a failure would not tell which
    // case it belongs to.
    SCOPED_TRACE(c.title);
    MoveSet m = RelativeMove(c.fromCol, c.fromRow, c.col, c.row, c.wrap, c.dc);
    EXPECT_EQ(m.left, c.left);
    EXPECT_EQ(m.right, c.right);
    EXPECT_EQ(m.down, c.down);
    EXPECT_EQ(m.up, c.up);
    EXPECT_EQ(m.total, c.total);
  }
}

// RowMove counts the plain distance and never wraps: from column 39 to 0 it gives 39 steps left,
// where one step right would reach column 0 of another row.
TEST(CursorPlan, RowMoveStaysInTheRow) {
  MoveSet left = RowMove(39, 0);
  EXPECT_EQ(left.left, 39);
  EXPECT_EQ(left.right, 0);
  EXPECT_EQ(left.total, 39);
  MoveSet right = RowMove(0, 39);
  EXPECT_EQ(right.left, 0);
  EXPECT_EQ(right.right, 39);
  EXPECT_EQ(right.total, 39);
  EXPECT_EQ(RowMove(7, 7).total, 0);
}

// The counts before and after CsiShorten. A negative count means one escape sequence for that many
// steps.
struct ShortenCase {
  int left, right, down, up;
  int wantLeft, wantRight, wantDown, wantUp, wantTotal;
};

// A sequence takes three bytes plus the digits of its count: 5 steps become 4 bytes and 12 become
// 5. Four steps already cost 4 bytes, so nothing is gained below five. Each direction is judged
// separately: 30 right and 4 down become 5 + 4 = 9 bytes.
TEST(CursorPlan, CsiShortenRewritesCountsOfFiveOrMore) {
  const ShortenCase cases[] = {
      {0, 4, 0, 0, 0, 4, 0, 0, 4},      // four HT stay
      {0, 5, 0, 0, 0, -5, 0, 0, 4},     // ESC [ 5 C
      {9, 0, 0, 0, -9, 0, 0, 0, 4},     // ESC [ 9 D
      {0, 10, 0, 0, 0, -10, 0, 0, 5},   // ESC [ 1 0 C
      {0, 12, 0, 0, 0, -12, 0, 0, 5},   // ESC [ 1 2 C
      {0, 12, 5, 0, 0, -12, -5, 0, 9},  // both counts
      {0, 30, 4, 0, 0, -30, 4, 0, 9},   // the short count stays
      {3, 0, 0, 23, 3, 0, 0, -23, 8},   // up
  };
  for (const ShortenCase& c : cases) {
    MoveSet m;
    m.left = static_cast<std::int8_t>(c.left);
    m.right = static_cast<std::int8_t>(c.right);
    m.down = static_cast<std::int8_t>(c.down);
    m.up = static_cast<std::int8_t>(c.up);
    // The total starts as one byte a step, which is the state CsiShorten expects to find. For 3
    // left and 23 up it goes from 26 to 3 + 5 = 8.
    m.total = static_cast<std::uint16_t>(c.left + c.right + c.down + c.up);
    CsiShorten(m);
    SCOPED_TRACE(testing::Message() << c.left << " " << c.right << " " << c.down << " " << c.up);
    EXPECT_EQ(m.left, c.wantLeft);
    EXPECT_EQ(m.right, c.wantRight);
    EXPECT_EQ(m.down, c.wantDown);
    EXPECT_EQ(m.up, c.wantUp);
    EXPECT_EQ(m.total, c.wantTotal);
  }
}

// One call of PlanMove. The fields a and b are the attribute costs of the two plans offered, and
// totalCost is the move's bytes plus the cost of the plan taken: a US sequence of 3 bytes with b =
// 9 gives 12. When first is set, the terminal's cursor may not be used as a starting point.
struct PlanCase {
  const char* title;
  int curCol, curRow, col, row;
  bool first, csi, dc;
  int a, b;
  MoveKind strategy;
  int totalCost;
  std::string_view bytes;
};

// Several cases exist for the order of preference at equal cost: relative before CR, relative
// before US on the status row, home before US, US before CSI absolute, and CSI absolute before CSI
// home. In the case for US over CSI absolute, US costs 3 + 5 and ESC [ 12 ; 21 H costs 8 + 0, so
// both come to 8. A change in the order in which PlanMove compares its candidates shows up here.
TEST(CursorPlan, PlanMovePicksTheCheapestCandidate) {
  const PlanCase cases[] = {
      {"two HT", 10, 5, 12, 5, false, false, false, 0, 0, MOVE_RELATIVE, 2, "\t\t"sv},
      // Relative costs 7 (right through the row end), home 12, direct 7.
      {"CR then steps", 35, 5, 2, 6, false, false, false, 0, 4, MOVE_CR, 4, "\r\t\t\n"sv},
      {"home alone", 20, 10, 0, 1, false, false, false, 2, 2, MOVE_HOME, 3, "\x1e"sv},
      // RS with 20 HT and 11 LF costs 32; the CSI forms cannot beat 3.
      {"first call goes direct", 0, 1, 20, 12, true, true, false, 0, 0, MOVE_DIRECT, 3,
       "\x1f\x4c\x55"sv},
      {"first call never steps from the cursor", 0, 1, 1, 1, true, false, false, 0, 0, MOVE_HOME, 2,
       "\x1e\t"sv},
      {"status row from the page", 5, 10, 7, 0, false, true, true, 0, 9, MOVE_DIRECT, 12,
       "\x1f\x40\x48"sv},
      {"status row on the first call", 0, 1, 0, 0, true, true, false, 0, 0, MOVE_DIRECT, 3,
       "\x1f\x40\x41"sv},
      {"status row: BS", 10, 0, 5, 0, false, false, false, 0, 3, MOVE_RELATIVE, 5, "\b\b\b\b\b"sv},
      {"status row: BS over US at equal cost", 10, 0, 5, 0, false, true, false, 0, 2, MOVE_RELATIVE,
       5, "\b\b\b\b\b"sv},
      {"status row: US", 10, 0, 5, 0, false, false, false, 0, 0, MOVE_DIRECT, 3, "\x1f\x40\x46"sv},
      {"status row: CR", 30, 0, 2, 0, false, false, false, 0, 9, MOVE_CR, 3, "\r\t\t"sv},
      {"status row: no CSI shortening", 39, 0, 20, 0, false, true, false, 0, 30, MOVE_RELATIVE, 19,
       "\b\b\b\b\b\b\b\b\b\b\b\b\b\b\b\b\b\b\b"sv},
      // A LF would do, but steps out of the status row are not used.
      {"leaving the status row by home", 0, 0, 0, 1, false, false, false, 0, 2, MOVE_HOME, 3,
       "\x1e"sv},
      {"leaving the status row by US", 5, 0, 3, 2, false, false, false, 0, 0, MOVE_DIRECT, 3,
       "\x1f\x42\x44"sv},
      {"relative over CR at equal cost", 1, 5, 0, 5, false, false, false, 0, 0, MOVE_RELATIVE, 1,
       "\b"sv},
      {"home over direct at equal cost", 20, 20, 2, 1, false, false, false, 0, 0, MOVE_HOME, 3,
       "\x1e\t\t"sv},
      {"direct over CSI absolute at equal cost", 0, 1, 20, 12, true, true, false, 0, 5, MOVE_DIRECT,
       8, "\x1f\x4c\x55"sv},
      {"CSI absolute", 0, 1, 20, 12, true, true, false, 0, 6, MOVE_CSI_ABSOLUTE, 8,
       "\x1b[12;21H"sv},
      // Without CSI: 10 BS and a LF (11); with it, one CSI count beats ESC [ 5 ; 3 1 H.
      {"steps without CSI", 0, 5, 30, 5, false, false, false, 0, 10, MOVE_RELATIVE, 11,
       "\b\b\b\b\b\b\b\b\b\b\n"sv},
      {"CSI relative", 0, 5, 30, 5, false, true, false, 0, 10, MOVE_RELATIVE, 5, "\x1b[30C"sv},
      // CR, HT and LF x5 cost 7, as do ESC [ 1 5 ; 2 H; CR, HT and one CSI count 6.
      {"CSI CR", 30, 10, 1, 15, false, true, false, 0, 10, MOVE_CR, 6, "\r\t\x1b[5B"sv},
      {"CSI absolute to row 1, column 0", 0, 5, 0, 1, false, true, false, 0, 10, MOVE_CSI_ABSOLUTE,
       3, "\x1b[H"sv},
      {"CSI home", 0, 1, 1, 1, true, true, false, 0, 10, MOVE_CSI_HOME, 4, "\x1b[H\t"sv},
      {"CSI absolute over CSI home at equal cost", 0, 1, 2, 1, true, true, false, 0, 10,
       MOVE_CSI_ABSOLUTE, 5, "\x1b[;3H"sv},
      {"up past the top with DC", 5, 2, 5, 22, false, false, true, 0, 9, MOVE_RELATIVE, 4,
       "\v\v\v\v"sv},
      {"no vertical wrap without DC", 5, 2, 5, 22, false, false, false, 0, 9, MOVE_DIRECT, 12,
       "\x1f\x56\x46"sv},
      // Without DC neither the wrap from row 24 to row 1 (15 HT) nor LF past
      // row 24 is used: CR, 5 HT and 23 VT.
      {"no wrap from row 24 without DC", 30, 24, 5, 1, false, false, false, 0, 30, MOVE_CR, 29,
       "\r\t\t\t\t\t\v\v\v\v\v\v\v\v\v\v\v\v\v\v\v\v\v\v\v\v\v\v\v"sv},
      {"CR and LF past row 24 with DC", 30, 24, 5, 1, false, false, true, 0, 30, MOVE_CR, 7,
       "\r\t\t\t\t\t\n"sv},
  };
  for (const PlanCase& c : cases) {
    SCOPED_TRACE(c.title);
    Encoder encoder = MakeEncoder(c.csi, c.dc);
    // Both plans aim at the same cell and differ only in cost and state, so the choice between
    // them depends on the prefix alone.
    CellPlan planA = MakePlan(c.col, c.row, c.a, STATE_A);
    CellPlan planB = MakePlan(c.col, c.row, c.b, STATE_B);
    CellPlan plan = PlanMove(encoder, c.curCol, c.curRow, c.col, c.row, planA, planB, c.first);
    // The strategy is checked as well as the cost, since at a tie the cost would be right
    // whichever candidate won.
    EXPECT_EQ(plan.strategy, c.strategy);
    EXPECT_EQ(plan.totalCost, c.totalCost);
    EXPECT_EQ(Emitted(plan), c.bytes);
  }
}

// Recomputes by hand the figures behind the table's "CR then steps" case, so that a failure there
// can be traced to the step counts or to the comparison.
TEST(CursorPlan, CrIsCheaperThanTheOtherCandidates) {
  // (35, 5) to (2, 6), no DC, a = 0, b = 4: the costs of the candidates PlanMove weighs.
  EXPECT_EQ(RelativeMove(35, 5, 2, 6, true, false).total, 7);          // relative: 7
  // Steps are counted from column 0 of the same row, where CR leaves the cursor: two HT and one
  // LF, plus one byte for CR itself.
  EXPECT_EQ(RelativeMove(0, 5, 2, 6, true, false).total + 1, 4);       // CR: 4
  // RS leaves the cursor at (0,1), so two HT and five LF follow: 7 steps, 1 byte for RS and 4 for
  // the attributes it makes necessary.
  EXPECT_EQ(RelativeMove(0, 1, 2, 6, true, false).total + 1 + 4, 12);  // home: 12
}

// A plan filled in by hand, without PlanMove, and the bytes it must give. Negative counts are in
// the form CsiShorten leaves behind.
struct EmitCase {
  MoveKind strategy;
  int col, row;
  int left, right, down, up;
  std::string_view bytes;
};

// Horizontal steps go out before vertical ones. US sends the row plus 0x40 and the column plus
// 0x41, so (39,24) becomes 0x58 0x68. CSI positions count columns from 1 and leave out a row of 1
// and a column of 0: (9,1) gives ESC [ ; 10 H and (0,1) gives ESC [ H.
TEST(CursorPlan, EmitMoveSendsPrefixThenSteps) {
  const EmitCase cases[] = {
      {MOVE_RELATIVE, 3, 5, 2, 0, 0, 1, "\b\b\v"sv},
      {MOVE_RELATIVE, 3, 5, 0, 3, 2, 0, "\t\t\t\n\n"sv},
      {MOVE_RELATIVE, 3, 5, -12, 0, 0, -7, "\x1b[12D\x1b[7A"sv},
      {MOVE_RELATIVE, 3, 5, 0, -5, -19, 0, "\x1b[5C\x1b[19B"sv},
      {MOVE_CR, 3, 5, 0, 3, 0, 0, "\r\t\t\t"sv},
      {MOVE_CR, 0, 5, 0, 0, 0, 0, "\r"sv},
      {MOVE_HOME, 0, 1, 0, 0, 0, 0, "\x1e"sv},
      {MOVE_HOME, 2, 3, 0, 2, 2, 0, "\x1e\t\t\n\n"sv},
      {MOVE_DIRECT, 0, 0, 0, 0, 0, 0, "\x1f\x40\x41"sv},
      {MOVE_DIRECT, 39, 24, 0, 0, 0, 0, "\x1f\x58\x68"sv},
      {MOVE_CSI_ABSOLUTE, 0, 1, 0, 0, 0, 0, "\x1b[H"sv},
      {MOVE_CSI_ABSOLUTE, 4, 12, 0, 0, 0, 0, "\x1b[12;5H"sv},
      {MOVE_CSI_ABSOLUTE, 0, 2, 0, 0, 0, 0, "\x1b[2H"sv},
      {MOVE_CSI_ABSOLUTE, 9, 1, 0, 0, 0, 0, "\x1b[;10H"sv},
      {MOVE_CSI_ABSOLUTE, 39, 24, 0, 0, 0, 0, "\x1b[24;40H"sv},
      {MOVE_CSI_HOME, 0, 1, 0, 0, 0, 0, "\x1b[H"sv},
      {MOVE_CSI_HOME, 1, 7, 0, 1, -6, 0, "\x1b[H\t\x1b[6B"sv},
  };
  for (const EmitCase& c : cases) {
    CellPlan plan = MakePlan(c.col, c.row, 0, 0);
    plan.strategy = c.strategy;
    plan.moves.left = static_cast<std::int8_t>(c.left);
    plan.moves.right = static_cast<std::int8_t>(c.right);
    plan.moves.down = static_cast<std::int8_t>(c.down);
    plan.moves.up = static_cast<std::int8_t>(c.up);
    // Only the byte count matters to EmitMove's guard; any non-zero total will do.
    plan.moves.total = (c.left | c.right | c.down | c.up) != 0 ? 1 : 0;
    SCOPED_TRACE(testing::Message()
                 << "strategy " << static_cast<int>(c.strategy) << " at " << c.col << "," << c.row);
    EXPECT_EQ(Emitted(plan), c.bytes);
  }
}

// The terminal's cursor as the planner relies on it. Steps wrap at the row ends
// and, with DC, at the screen's top and bottom; without DC a step across
// between rows 24 and 1 is a fault, as is any step that leaves the screen or,
// on the status row, the row.
struct CursorModel {
  int col;
  int row;
  bool dc;

  // Plays one single-step code and returns false when the planner may not use it at this position.
  bool Step(std::uint8_t code) {
    // On the status row only BS and HT inside the row are accepted. LF and VT fail, so a plan that
    // steps out of the row is caught.
    if (row == 0) {
      if (code == 0x08 && col > 0) return --col, true;
      if (code == 0x09 && col < 39) return ++col, true;
      return false;
    }
    switch (code) {
      case 0x08:
        // BS in column 0 goes to the last column of the row above: (0,5) becomes (39,4). From row
        // 1 this also crosses the top edge, which VerticalStep allows only with DC.
        if (--col >= 0) return true;
        col = 39;
        return VerticalStep(-1);
      case 0x09:
        // The mirror case: HT in column 39 goes to column 0 of the next row.
        if (++col <= 39) return true;
        col = 0;
        return VerticalStep(1);
      case 0x0A:
        return VerticalStep(1);
      case 0x0B:
        return VerticalStep(-1);
    }
    return false;
  }

  // Takes a step of 1 or -1 on the page rows. Going up from row 1 gives 0, which is turned into
  // 24, so a step never ends on the status row; going down from 24 gives 25, which becomes 1.
  // Either crossing is valid only with DC.
  bool VerticalStep(int d) {
    row += d;
    if (row >= 1 && row <= 24) return true;
    row = row < 1 ? 24 : 1;
    return dc;
  }

  // Applies one parsed sequence. Unlike single steps, counted moves do not wrap here: running over
  // an edge is a fault even with DC.
  bool Csi(int p1, int p2, bool hasP2, std::uint8_t letter) {
    switch (letter) {
      case 'H':
        // A parameter left out arrives as 0 and stands for 1. ESC [ ; 3 H gives p1 = 0 and p2 = 3,
        // hence row 1 and column 2.
        row = p1 == 0 ? 1 : p1;
        col = hasP2 && p2 > 0 ? p2 - 1 : 0;
        return row <= 24 && col <= 39;
      case 'A':
        row -= p1;
        return row >= 1;
      case 'B':
        row += p1;
        return row <= 24;
      case 'C':
        col += p1;
        return col <= 39;
      case 'D':
        col -= p1;
        return col >= 0;
    }
    return false;
  }

  // Plays the codes; false on a code the planner must not produce here.
  bool Play(const CodeString& codes) {
    const std::uint8_t* p = codes.begin();
    const std::uint8_t* end = codes.end();
    while (p != end) {
      std::uint8_t code = *p++;
      if (code == 0x0D) {
        col = 0;
      } else if (code == 0x1E) {
        col = 0;
        row = 1;
      } else if (code == 0x1F) {
        // Both position bytes must be there before they are read.
        if (end - p < 2) return false;
        // Undoes the offsets EmitMove adds: 0x4C 0x55 gives row 12, column 20. The range is not
        // checked here; CheckMove compares the result with the target.
        row = *p++ - 0x40;
        col = *p++ - 0x41;
      } else if (code == 0x1B) {
        if (p == end || *p++ != '[') return false;
        int params[2] = {0, 0};
        int index = 0;
        // Digits build up the current parameter and a semicolon moves on to the second: "12;21"
        // ends with params {12, 21} and index 1. A second semicolon is refused, which also keeps
        // index inside the array.
        while (p != end && ((*p >= '0' && *p <= '9') || *p == ';')) {
          if (*p == ';') {
            if (++index > 1) return false;
          } else {
            params[index] = params[index] * 10 + (*p - '0');
          }
          ++p;
        }
        // The test for the end comes first, as the loop may have used up the last byte before any
        // letter was seen.
        if (p == end || !Csi(params[0], params[1], index == 1, *p++)) return false;
      } else if (!Step(code)) {
        return false;
      }
    }
    return true;
  }
};

// Checks one planned move: its cost is what it emits plus the attribute codes,
// it lands on the target, and it carries the attribute plan its prefix needs.
testing::AssertionResult CheckMove(const Encoder& encoder, int curCol, int curRow, int col, int row,
                                   int a, int b, bool first) {
  CellPlan planA = MakePlan(col, row, a, STATE_A);
  CellPlan planB = MakePlan(col, row, b, STATE_B);
  CellPlan plan = PlanMove(encoder, curCol, curRow, col, row, planA, planB, first);
  CodeString codes;
  EmitMove(plan, codes);
  // Captures by reference, so each message names the case and the strategy PlanMove chose for it.
  auto fail = [&]() {
    return testing::AssertionFailure()
           << "from (" << curCol << "," << curRow << ") to (" << col << "," << row << ") a=" << a
           << " b=" << b << " first=" << first << " CSI=" << int{encoder.options.CSI}
           << " DC=" << int{encoder.options.DC} << " strategy " << static_cast<int>(plan.strategy)
           << ": ";
  };
  // An error in the cost would not move the cursor to a wrong place, only make PlanMove choose
  // badly, so the replay below could not find it.
  if (plan.totalCost != codes.length + plan.attrCost) {
    return fail() << "cost " << plan.totalCost << ", emitted " << int{codes.length};
  }
  // Home by RS and direct positioning by US take planB; the other strategies, CSI home included,
  // take planA. With a equal to b only newState can show a mix-up.
  bool reset = plan.strategy == MOVE_HOME || plan.strategy == MOVE_DIRECT;
  if (plan.newState != (reset ? STATE_B : STATE_A) || plan.attrCost != (reset ? b : a)) {
    return fail() << "wrong attribute plan";
  }
  // These sequences reach the target by themselves, so counts left over from another candidate
  // would be wrong in the plan.
  if (plan.strategy == MOVE_DIRECT || plan.strategy == MOVE_CSI_ABSOLUTE) {
    const MoveSet& m = plan.moves;
    if (m.left != 0 || m.right != 0 || m.down != 0 || m.up != 0 || m.total != 0) {
      return fail() << "moves left in an absolute position";
    }
  }
  // The model starts where PlanMove was told the cursor is, and with the same DC setting, so a
  // wrap is judged by the rule it was planned under.
  CursorModel cursor{curCol, curRow, encoder.options.DC != 0};
  if (!cursor.Play(codes))
    return fail() << "unusable code in " << testing::PrintToString(Bytes(codes));
  if (cursor.col != col || cursor.row != row) {
    return fail() << "lands on (" << cursor.col << "," << cursor.row << ")";
  }
  return testing::AssertionSuccess();
}

// Covers 4 option sets, 4 cost pairs, 1000 targets and 1000 starting cells, or 16 million moves,
// plus 16000 first calls. Anything added inside the inner loop is paid for that many times.
TEST(CursorPlan, EveryMoveLandsOnTheTargetAndCostsWhatItSends) {
  // Pairs of a and b: no attribute cost, dearer after a reset, dearer without one, and both above
  // zero.
  const int costs[][2] = {{0, 0}, {0, 4}, {3, 0}, {2, 9}};
  int failures = 0;
  auto check = [&](const Encoder& encoder, int curCol, int curRow, int col, int row, int a, int b,
                   bool first) {
    // The result is turned into a gtest failure only when it is false, and counted so that the
    // outer loops can stop early.
    testing::AssertionResult result = CheckMove(encoder, curCol, curRow, col, row, a, b, first);
    if (!result) {
      ADD_FAILURE() << result.message();
      ++failures;
    }
  };
  // Bit 0 is CSI and bit 1 is DC, so 0 to 3 gives each combination. The limit of 10 failures is
  // tested here and once a row, not in the inner loops, so a single row may report more than that.
  for (int options = 0; options < 4 && failures < 10; ++options) {
    Encoder encoder = MakeEncoder((options & 1) != 0, (options & 2) != 0);
    for (const auto& ab : costs) {
      for (int row = 0; row <= 24 && failures < 10; ++row) {
        for (int col = 0; col < 40; ++col) {
          // A first call is tried only from (0,1), as its starting point must not matter to the
          // plan.
          check(encoder, 0, 1, col, row, ab[0], ab[1], true);
          // Every pair of positions, the status row included.
          for (int curRow = 0; curRow <= 24; ++curRow) {
            for (int curCol = 0; curCol < 40; ++curCol) {
              check(encoder, curCol, curRow, col, row, ab[0], ab[1], false);
            }
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace zepc
