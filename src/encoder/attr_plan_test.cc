/*
 * Checks the attribute planner and the code emitter together, mostly through one table of cases.
 * Each case gives a cell position, the cell to its left, the wanted cell and the drawing state.
 * The plan made from these is compared field by field, then its mask and cell attribute go to the
 * emitter, whose bytes must match the table and the planned cost. Separate tests cover bits that
 * belong to no attribute group, emission with a full and an empty mask, and the state left by a
 * position reset.
 */
#include "encoder/attr_plan.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace zepc {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Option = std::uint8_t EncoderOptions::*;

// Text and mosaic cells, white on black and steady unless a case adds bits.
constexpr Attr TEXT = ATTR_DEFAULT;  // 0x0207
// Differs from TEXT in one bit, 0x2000, so going from one to the other with nothing else set costs
// just the shift code.
constexpr Attr MOSAIC = ATTR_BLANK;  // 0x2207
// The background rank uses the same numbers as the foreground, three bits higher: BG_RED is 2 << 3
// = 0x10.
constexpr Attr BG_BLUE = 1 << 3;
constexpr Attr BG_RED = 2 << 3;
// TEXT already has foreground 7, and 7 | 2 is still 7. A coloured cell is therefore built from
// STEADY | FG_RED, not TEXT | FG_RED. Rank 2 is sent as ESC 'A' and rank 1 as ESC 'D', so the
// final byte does not follow the rank.
constexpr Attr FG_RED = 2;  // ranks, not colour codes
constexpr Attr FG_BLUE = 1;
// On a mosaic cell this bit means separated mosaic. A text letter inherits it from a text
// neighbour but not from a mosaic one.
constexpr Attr UL = ATTR_UNDERLINE;
constexpr Attr INV = ATTR_INVERSE;
constexpr Attr DH = ATTR_DOUBLE_HEIGHT;
constexpr Attr DW = ATTR_DOUBLE_WIDTH;
constexpr Attr HIDE = ATTR_CONCEAL;
// Belongs to the planned cell only: it is ignored in a target and never expected in a new state.
constexpr Attr DELIM = ATTR_DELIMITER;
constexpr Attr STEADY = ATTR_STEADY;

// Starts every two-byte attribute code in the table; only the shifts 0x0E and 0x0F are sent as a
// single byte.
constexpr std::uint8_t ESC = 0x1B;

// Builds the options directly instead of through ResetEncoder, which would switch on CSI, OR and
// ORC, so a case lists each option it depends on.
EncoderOptions With(std::initializer_list<Option> on = {}) {
  EncoderOptions options{};
  for (Option o : on)
    options.*o = 1;
  return options;
}

// A cell flashes when its steady bit is clear. Flashing(FG_RED) is 0x0002, and from the steady
// white TEXT state it needs two codes, ESC 'A' and ESC 'H'.
Attr Flashing(Attr a) {
  return static_cast<Attr>(a & ~STEADY);
}

// The target cell and the drawing state planned from.
struct Given {
  int col;
  // Rows 0 and 1 cannot show double height. The planner drops that bit there but keeps double
  // width, so double size on row 1 becomes ESC 'N', while row 2 accepts ESC 'M'.
  int row;
  Attr left;  // the grid cell left of the target (unused at column 0)
  std::uint8_t ch;
  // What the page asks for, which is not always what appears: a text letter cannot change its
  // background, underline or conceal, and takes them from the zone it stands in.
  Attr target;
  // May already hold a background or underline that no cell shows yet, because in text those take
  // effect only at a delimiter. That is why it is given separately from the left cell.
  Attr state;
};

struct Planned {
  // Marks whole groups, not changed bits: a change of width alone still sets all of ATTR_SIZE.
  Attr mask;
  int cost;
  Attr cellAttr;
  // What the codes leave for the next cell. It can differ from cellAttr: a letter after an
  // underlined, concealed zone shows both, yet the state stays TEXT.
  Attr newState;
};

struct Case {
  const char* title;
  EncoderOptions options;
  Given given;
  Planned planned;
  Bytes codes;  // what EmitAttributes sends for the plan
};

// Many cases come in pairs that differ only in an option. From an inverse state to plain text, for
// example, OST lets the one-byte SI end the inverse, while without OST it takes the two bytes ESC
// '\\'.
const std::vector<Case>& Cases() {
  // A space after a black zone shows how delimiters work. Asking for blue from a black state
  // differs in the background, so ESC 'T' is sent and the space becomes a delimiter. If the state
  // is already blue, no group differs, but the zone on screen is still black and a delimiter is
  // needed all the same. The planner then forces the conceal group, sending ESC '_' for two bytes
  // although the conceal value does not change.
  static const std::vector<Case> cases = {
      // Text characters take the zone they stand in.
      {"text letter, state equal to the target",
       With(),
       {5, 5, TEXT, 'a', TEXT | BG_BLUE | UL, TEXT | BG_BLUE | UL},
       {0, 0, TEXT, TEXT | BG_BLUE | UL},
       {}},
      {"text letter asking blue after black",
       With(),
       {5, 5, TEXT, 'a', TEXT | BG_BLUE, TEXT},
       {0, 0, TEXT, TEXT},
       {}},
      {"text letter after an underlined text zone",
       With(),
       {5, 5, TEXT | UL | HIDE, 'a', TEXT, TEXT},
       {0, 0, TEXT | UL | HIDE, TEXT},
       {}},
      {"text letter after separated mosaic is not underlined",
       With(),
       {5, 5, MOSAIC | UL | BG_RED, 'a', TEXT, TEXT},
       {0, 0, TEXT | BG_RED, TEXT},
       {}},
      {"text space after separated mosaic needs no delimiter",
       With(),
       {5, 5, MOSAIC | UL, ' ', TEXT, TEXT},
       {0, 0, TEXT, TEXT},
       {}},
      {"page delimiter bit is ignored",
       With(),
       {5, 5, TEXT, 'a', TEXT | DELIM, TEXT},
       {0, 0, TEXT, TEXT},
       {}},

      // Text spaces and delimiters.
      {"text space blue after black",
       With(),
       {5, 5, TEXT, ' ', TEXT | BG_BLUE, TEXT},
       {ATTR_BG, 2, TEXT | BG_BLUE | DELIM, TEXT | BG_BLUE},
       {ESC, 'T'}},
      {"text space of the neighbour's zone",
       With(),
       {5, 5, TEXT, ' ', TEXT, TEXT},
       {0, 0, TEXT, TEXT},
       {}},
      {"FDT: forced conceal makes the delimiter",
       With({&EncoderOptions::FDT}),
       {5, 5, TEXT, ' ', TEXT, TEXT},
       {HIDE, 2, TEXT | DELIM, TEXT},
       {ESC, '_'}},
      {"FDT: underline code alone is enough",
       With({&EncoderOptions::FDT}),
       {5, 5, TEXT, ' ', TEXT | UL, TEXT},
       {UL, 2, TEXT | UL | DELIM, TEXT | UL},
       {ESC, 'Z'}},
      {"zone already in the state: forced conceal only",
       With(),
       {5, 5, TEXT, ' ', TEXT | BG_BLUE, TEXT | BG_BLUE},
       {HIDE, 2, TEXT | BG_BLUE | DELIM, TEXT | BG_BLUE},
       {ESC, '_'}},
      {"concealed space sends conceal",
       With(),
       {5, 5, TEXT, ' ', TEXT | HIDE, TEXT},
       {HIDE, 2, TEXT | HIDE | DELIM, TEXT | HIDE},
       {ESC, 'X'}},
      {"text space after underlined text zone ends it",
       With(),
       {5, 5, TEXT | UL, ' ', TEXT, TEXT | UL},
       {UL, 2, TEXT | DELIM, TEXT},
       {ESC, 'Y'}},

      // Mode changes.
      {"text state to mosaic: SO, inverse and width lost silently",
       With(),
       {5, 5, TEXT, 0x41, MOSAIC | INV | DW, TEXT | INV | DW},
       {ATTR_MOSAIC, 1, MOSAIC, MOSAIC},
       {0x0E}},
      {"separated mosaic state to text: SI, underline lost",
       With(),
       {5, 5, TEXT, 'A', TEXT, MOSAIC | UL},
       {ATTR_MOSAIC, 1, TEXT, TEXT},
       {0x0F}},
      {"mosaic state to double-width text",
       With(),
       {5, 5, TEXT, 'A', TEXT | DW, MOSAIC},
       {ATTR_MOSAIC | ATTR_SIZE, 3, TEXT | DW, TEXT | DW},
       {0x0F, ESC, 'N'}},

      // Size on the top rows.
      {"double height on row 1 is dropped",
       With(),
       {5, 1, TEXT, 'A', TEXT | DH, TEXT},
       {0, 0, TEXT, TEXT},
       {}},
      {"double height on row 0 is dropped",
       With(),
       {5, 0, TEXT, 'A', TEXT | DH, TEXT},
       {0, 0, TEXT, TEXT},
       {}},
      {"double size on row 1 keeps its width",
       With(),
       {5, 1, TEXT, 'A', TEXT | DH | DW, TEXT},
       {ATTR_SIZE, 2, TEXT | DW, TEXT | DW},
       {ESC, 'N'}},
      {"double-height state on row 1 needs no size code",
       With(),
       {5, 1, TEXT, 'A', TEXT, TEXT | DH},
       {0, 0, TEXT, TEXT},
       {}},
      {"double height on row 2",
       With(),
       {5, 2, TEXT, 'A', TEXT | DH, TEXT},
       {ATTR_SIZE, 2, TEXT | DH, TEXT | DH},
       {ESC, 'M'}},

      // Foreground and steady on text spaces.
      {"OIT: plain space takes the state's colour",
       With({&EncoderOptions::OIT}),
       {5, 5, TEXT, ' ', Flashing(FG_RED), TEXT},
       {0, 0, TEXT, TEXT},
       {}},
      {"OIT off: the same space sends its colour",
       With(),
       {5, 5, TEXT, ' ', Flashing(FG_RED), TEXT},
       {ATTR_FG | STEADY, 4, Flashing(FG_RED), Flashing(FG_RED)},
       {ESC, 'A', ESC, 'H'}},
      {"OIT: underlined non-delimiter space shows its colour",
       With({&EncoderOptions::OIT}),
       {5, 5, TEXT | UL, ' ', STEADY | FG_RED | UL, TEXT | UL},
       {ATTR_FG, 2, STEADY | FG_RED | UL, STEADY | FG_RED | UL},
       {ESC, 'A'}},
      {"OIT: underlined delimiter space takes the colour",
       With({&EncoderOptions::OIT}),
       {5, 5, TEXT, ' ', STEADY | FG_RED | UL, TEXT},
       {UL, 2, TEXT | UL | DELIM, TEXT | UL},
       {ESC, 'Z'}},
      {"OIT: inverse space shows its colour",
       With({&EncoderOptions::OIT}),
       {5, 5, TEXT, ' ', STEADY | FG_RED | INV, TEXT},
       {ATTR_FG | INV, 4, STEADY | FG_RED | INV, STEADY | FG_RED | INV},
       {ESC, 'A', ESC, ']'}},
      {"OIT: letter always shows its colour",
       With({&EncoderOptions::OIT}),
       {5, 5, TEXT, 'a', STEADY | FG_RED, TEXT},
       {ATTR_FG, 2, STEADY | FG_RED, STEADY | FG_RED},
       {ESC, 'A'}},

      // Repeated shifts.
      {"OSG: SO ends separated mosaic",
       With({&EncoderOptions::OSG}),
       {5, 5, MOSAIC, 0x41, MOSAIC, MOSAIC | UL},
       {ATTR_MOSAIC, 1, MOSAIC, MOSAIC},
       {0x0E}},
      {"OSG off: contiguous code",
       With(),
       {5, 5, MOSAIC, 0x41, MOSAIC, MOSAIC | UL},
       {UL, 2, MOSAIC, MOSAIC},
       {ESC, 'Y'}},
      {"OSG: separated target needs no SO",
       With({&EncoderOptions::OSG}),
       {5, 5, MOSAIC, 0x41, MOSAIC | UL, MOSAIC | UL},
       {0, 0, MOSAIC | UL, MOSAIC | UL},
       {}},
      {"OST: SI ends inverse",
       With({&EncoderOptions::OST}),
       {5, 5, TEXT, 'A', TEXT, TEXT | INV},
       {ATTR_MOSAIC, 1, TEXT, TEXT},
       {0x0F}},
      {"OST off: inverse code",
       With(),
       {5, 5, TEXT, 'A', TEXT, TEXT | INV},
       {INV, 2, TEXT, TEXT},
       {ESC, '\\'}},
      {"OST: SI ends double width",
       With({&EncoderOptions::OST}),
       {5, 5, TEXT, 'A', TEXT, TEXT | DW},
       {ATTR_MOSAIC, 1, TEXT, TEXT},
       {0x0F}},
      {"OST: SI keeps underline without OST2",
       With({&EncoderOptions::OST}),
       {5, 5, TEXT, 'A', TEXT, TEXT | INV | UL},
       {ATTR_MOSAIC, 1, TEXT, TEXT | UL},
       {0x0F}},
      {"OST2: SI ends underline too",
       With({&EncoderOptions::OST, &EncoderOptions::OST2}),
       {5, 5, TEXT, 'A', TEXT, TEXT | INV | UL},
       {ATTR_MOSAIC, 1, TEXT, TEXT},
       {0x0F}},
      {"OST: no SI when the target keeps a size",
       With({&EncoderOptions::OST}),
       {5, 5, TEXT, 'A', TEXT | DW, TEXT | INV | DW},
       {INV, 2, TEXT | DW, TEXT | DW},
       {ESC, '\\'}},

      // Mosaic cells.
      {"mosaic background is the cell's own",
       With(),
       {5, 5, TEXT, 0x41, MOSAIC | BG_RED, MOSAIC},
       {ATTR_BG, 2, MOSAIC | BG_RED, MOSAIC | BG_RED},
       {ESC, 'Q'}},
      {"mosaic letter takes the neighbour's conceal",
       With(),
       {5, 5, MOSAIC | HIDE, 0x41, MOSAIC, MOSAIC},
       {0, 0, MOSAIC | HIDE, MOSAIC},
       {}},
      {"mosaic space of the neighbour's conceal",
       With(),
       {5, 5, MOSAIC, ' ', MOSAIC, MOSAIC},
       {0, 0, MOSAIC, MOSAIC},
       {}},
      {"mosaic space conceal differs: code even if in the state",
       With(),
       {5, 5, MOSAIC, ' ', MOSAIC | HIDE, MOSAIC | HIDE},
       {HIDE, 2, MOSAIC | HIDE | DELIM, MOSAIC | HIDE},
       {ESC, 'X'}},
      {"FDG: every mosaic space is a delimiter",
       With({&EncoderOptions::FDG}),
       {5, 5, MOSAIC, ' ', MOSAIC, MOSAIC},
       {HIDE, 2, MOSAIC | DELIM, MOSAIC},
       {ESC, '_'}},
      {"OIG: mosaic space shows only its background",
       With({&EncoderOptions::OIG}),
       {5, 5, MOSAIC, ' ', ATTR_MOSAIC | UL | BG_RED | FG_BLUE, MOSAIC},
       {ATTR_BG, 2, MOSAIC | BG_RED, MOSAIC | BG_RED},
       {ESC, 'Q'}},
      {"OIG off: the same space sends every difference",
       With(),
       {5, 5, MOSAIC, ' ', ATTR_MOSAIC | UL | BG_RED | FG_BLUE, MOSAIC},
       {ATTR_BG | UL | ATTR_FG | STEADY, 8, ATTR_MOSAIC | UL | BG_RED | FG_BLUE,
        ATTR_MOSAIC | UL | BG_RED | FG_BLUE},
       {ESC, 'Q', ESC, 'Z', ESC, 'D', ESC, 'H'}},
      {"OIG: a mosaic letter still sends its colour",
       With({&EncoderOptions::OIG}),
       {5, 5, MOSAIC, 0x41, MOSAIC | UL, MOSAIC},
       {UL, 2, MOSAIC | UL, MOSAIC | UL},
       {ESC, 'Z'}},

      // Column 0: the zone starts as that of a cleared cell.
      {"column 0 letter has a black zone",
       With(),
       {0, 5, TEXT, 'a', TEXT | BG_BLUE, TEXT},
       {0, 0, TEXT, TEXT},
       {}},
      {"column 0 black space needs no delimiter",
       With(),
       {0, 5, TEXT, ' ', TEXT, TEXT},
       {0, 0, TEXT, TEXT},
       {}},
      {"column 0 blue space is a delimiter",
       With(),
       {0, 5, TEXT, ' ', TEXT | BG_BLUE, TEXT},
       {ATTR_BG, 2, TEXT | BG_BLUE | DELIM, TEXT | BG_BLUE},
       {ESC, 'T'}},
      {"column 0 mosaic letter is not concealed",
       With(),
       {0, 5, TEXT, 0x41, MOSAIC, MOSAIC},
       {0, 0, MOSAIC, MOSAIC},
       {}},

      // Every group at once, in the fixed order.
      {"eight groups",
       With(),
       {5, 5, TEXT, ' ', HIDE | UL | INV | DW | BG_BLUE | FG_RED, MOSAIC},
       {0x2FFF, 15, HIDE | UL | INV | DW | BG_BLUE | FG_RED | DELIM,
        HIDE | UL | INV | DW | BG_BLUE | FG_RED},
       {0x0F, ESC, 'X', ESC, 'T', ESC, 'Z', ESC, 'A', ESC, 'H', ESC, 'N', ESC, ']'}},
  };
  return cases;
}

TEST(AttrPlan, PlansAndEmitsEveryCase) {
  for (const Case& c : Cases()) {
    // All cases run inside one test and the checks do not stop it, so the title is what tells
    // which case failed.
    SCOPED_TRACE(c.title);
    ScreenGrid grid;
    ClearGrid(&grid);
    // Cells that must never be read: the target itself, its right neighbour,
    // and the cell just before column 0 in memory.
    for (int col = 0; col < GRID_COLS; ++col)
      grid.At(col, c.given.row) = Cell{'z', static_cast<Attr>(TEXT | BG_RED | UL | HIDE | DELIM)};
    // With rows stored one after another, an unchecked col - 1 at column 0 would land on column 39
    // of the row above. The red, concealed cell put there would then show up in the planned
    // attributes. Row 0 has no row above it to fill.
    if (c.given.row > 0)
      grid.At(39, c.given.row - 1) = Cell{'z', static_cast<Attr>(TEXT | BG_RED | HIDE)};
    // Has to follow the fill above, since it replaces one of those cells with the real neighbour.
    // At column 0 nothing is placed, so the left value in the case has no effect.
    if (c.given.col > 0) grid.At(c.given.col - 1, c.given.row) = Cell{'x', c.given.left};
    // Only the options matter here; the grid is handed to the planner as its own argument, so the
    // encoder's grid link is not set.
    Encoder encoder{};
    encoder.options = c.options;

    const CellPlan plan = PlanAttributes(encoder, grid, c.given.col, c.given.row, c.given.ch,
                                         c.given.target, c.given.state);
    EXPECT_EQ(plan.col, c.given.col);
    EXPECT_EQ(plan.row, c.given.row);
    EXPECT_EQ(plan.ch, c.given.ch);
    EXPECT_EQ(plan.mask, c.planned.mask);
    EXPECT_EQ(plan.attrCost, c.planned.cost);
    // The word EncodeCell stores in the grid, so it must describe what the terminal shows,
    // including an inherited zone and the delimiter bit. Later cells read their zone from it.
    EXPECT_EQ(plan.cellAttr, c.planned.cellAttr);
    EXPECT_EQ(plan.newState, c.planned.newState);
    // The cursor planner's fields stay zero.
    EXPECT_EQ(plan.strategy, MoveKind::MOVE_RELATIVE);
    // Or-ing the four counts gives zero only if each of them is zero.
    EXPECT_EQ(plan.moves.left | plan.moves.right | plan.moves.down | plan.moves.up, 0);
    EXPECT_EQ(plan.moves.total, 0);
    // Stays zero even when attrCost is not. EncodeCell relies on this when the cursor is already
    // in place and no attribute changes: it passes the plan to FlushRun without PlanMove, and
    // FlushRun weighs CAN against this total.
    EXPECT_EQ(plan.totalCost, 0);

    CodeString out;
    // The values come from the planned cell, not from the target, so a dropped double height is
    // never sent. For conceal, the mask says that a code is due and the cell bit picks ESC 'X' or
    // ESC '_'.
    EmitAttributes(plan.cellAttr, plan.mask, out);
    EXPECT_EQ(Bytes(out.begin(), out.end()), c.codes);
    // The cost is computed before any byte exists, so the two must agree. With eight groups it is
    // one shift byte plus seven ESC pairs, 1 + 14 = 15.
    EXPECT_EQ(out.length, plan.attrCost);
  }
}

TEST(AttrPlan, BitsWithoutMeaningPassThrough) {
  ScreenGrid grid;
  ClearGrid(&grid);
  const Encoder encoder{};
  // Shares no bit with 0x2FFF, the mask of all eight groups, so it cannot call for a code.
  const Attr spare = 0x5000;
  // Spare bits of the target reach the cell, giving 0x5207, but not the state, which stays 0x0207.
  const CellPlan text = PlanAttributes(encoder, grid, 5, 5, 'a', TEXT | spare, TEXT);
  EXPECT_EQ(text.cellAttr, TEXT | spare);
  EXPECT_EQ(text.mask, 0);
  EXPECT_EQ(text.newState, TEXT);
  // Spare bits already in the state remain there: a target of 0x2207 planned from 0x7207 leaves
  // 0x7207.
  const CellPlan mosaic = PlanAttributes(encoder, grid, 5, 5, 0x41, MOSAIC, MOSAIC | spare);
  EXPECT_EQ(mosaic.newState, MOSAIC | spare);
}

// The mode code has to come first because a shift also cancels attributes: SO ends inverse and
// double width, and SI ends separated mosaic. Sent last, it would undo the codes before it.
TEST(AttrPlan, EmitsEveryGroupInFixedOrder) {
  const Attr everything = 0x2FFF;
  // With a full mask every group sends a code even when its value is zero, so 0x0000 still gives
  // 15 bytes, each switching something off or to black.
  const struct {
    Attr cellAttr;
    Bytes codes;
  } cases[] = {
      {0x2FFF,  // mosaic, concealed, separated, steady, double size, inverse, white on white
       {0x0E, ESC, 'X', ESC, 'W', ESC, 'Z', ESC, 'G', ESC, 'I', ESC, 'O', ESC, ']'}},
      {0x0000,  // text, shown, black on black, flashing, normal size, not inverse
       {0x0F, ESC, '_', ESC, 'P', ESC, 'Y', ESC, '@', ESC, 'H', ESC, 'L', ESC, '\\'}},
      {static_cast<Attr>(ATTR_DOUBLE_HEIGHT | (4 << 3) | 5),  // green on cyan, double height
       {0x0F, ESC, '_', ESC, 'R', ESC, 'Y', ESC, 'F', ESC, 'H', ESC, 'M', ESC, '\\'}},
      {static_cast<Attr>((3 << 3) | 6),  // magenta background, yellow foreground
       {0x0F, ESC, '_', ESC, 'U', ESC, 'Y', ESC, 'C', ESC, 'H', ESC, 'L', ESC, '\\'}},
  };
  for (const auto& c : cases) {
    CodeString out;
    out.Append(0x41);  // what is already there stays
    EmitAttributes(c.cellAttr, everything, out);
    Bytes expected = {0x41};
    expected.insert(expected.end(), c.codes.begin(), c.codes.end());
    // These cases have no title, so the attribute word in hex identifies the one that failed.
    EXPECT_EQ(Bytes(out.begin(), out.end()), expected) << std::hex << c.cellAttr;
  }
  CodeString none;
  // The mask alone decides what is sent: a cell with every group set produces nothing when the
  // mask is zero.
  EmitAttributes(0x2FFF, 0, none);
  EXPECT_TRUE(none.Empty());
}

TEST(AttrPlan, StateAfterResetKeepsOnlyConcealAndSpareBits) {
  // Foreground 7 and steady are put back even when the old state had neither, giving 0x0207.
  EXPECT_EQ(StateAfterReset(0x0000), ATTR_DEFAULT);
  // Both bits groups of 0x0207 already lie within 0xDA07, so the result is 0xDA07 itself.
  EXPECT_EQ(StateAfterReset(0xFFFF), 0xDA07 | 0x0207);
  // Mosaic, underline, inverse, size and background all go. Conceal, 0x0800, is kept and joins the
  // default 0x0207 to make 0x0A07.
  EXPECT_EQ(StateAfterReset(MOSAIC | UL | INV | DW | DH | BG_RED | FG_BLUE | HIDE), TEXT | HIDE);
}

}  // namespace
}  // namespace zepc
