#include "encoder/attr_plan.h"

#include "screen/videotex_codes.h"

namespace zepc {
namespace {

constexpr Attr ATTR_FG_STEADY = ATTR_FG | ATTR_STEADY;  // what a space does not show
constexpr Attr ATTR_MOSAIC_OWN = ATTR_FG | ATTR_STEADY | ATTR_UNDERLINE;  // a mosaic cell's own
constexpr Attr ATTR_SHIFT_ENDS = ATTR_INVERSE | ATTR_SIZE;  // a repeated SI ends these

constexpr Attr Without(Attr a, Attr bits) {
  return static_cast<Attr>(a & ~bits);
}
// a with the bits of `bits` taken from b.
constexpr Attr Take(Attr a, Attr b, Attr bits) {
  return static_cast<Attr>((a & ~bits) | (b & bits));
}
constexpr bool Differ(Attr a, Attr b, Attr bits) {
  return (a & bits) != (b & bits);
}

// The change mask and its cost in bytes, built up group by group.
struct Changes {
  Attr mask = 0;
  int cost = 0;

  void Mode() {
    mask |= ATTR_MOSAIC;
    cost += 1;
  }
  void Group(Attr group) {
    mask |= group;
    cost += 2;
  }
  void GroupIfDiffer(Attr a, Attr b, Attr group) {
    if (Differ(a, b, group)) Group(group);
  }
};

// The attribute word of the cell left of (col, row); the zone at the start of
// a row, and outside the grid, is that of a cleared cell.
Attr LeftNeighbour(const ScreenGrid& grid, int col, int row) {
  if (col < 1 || col > GRID_COLS || row < 0 || row >= GRID_ROWS) return ATTR_BLANK;
  return grid.At(col - 1, row).attr;
}

// SO or SI, and the repeated shifts that end separated mosaic, inverse or size
// in one byte instead of two.
void PlanMode(const EncoderOptions& options, int row, Attr& t, Attr& s, Changes& changes) {
  const bool stateMosaic = IsMosaic(s);
  const bool targetMosaic = IsMosaic(t);
  if (stateMosaic != targetMosaic) {
    changes.Mode();
    s = Without(s, ATTR_SHIFT_CLEARS);
    return;
  }
  if (targetMosaic) {
    if (options.OSG && (s & ATTR_UNDERLINE) && !(t & ATTR_UNDERLINE)) {
      changes.Mode();
      s = Without(s, ATTR_UNDERLINE);
    }
    return;
  }
  // The status row and row 1 have no row above to take an upper half.
  if (row <= 1) {
    t = Without(t, ATTR_DOUBLE_HEIGHT);
    s = Without(s, ATTR_DOUBLE_HEIGHT);
  }
  if (options.OST && !(t & ATTR_SHIFT_ENDS) && (s & ATTR_SHIFT_ENDS)) {
    changes.Mode();
    s = Without(s, ATTR_SHIFT_ENDS);
    if (options.OST2) s = Without(s, ATTR_UNDERLINE);
  }
}

void PlanText(const EncoderOptions& options, Attr left, std::uint8_t ch, Attr& t, Attr& s,
              Changes& changes) {
  changes.GroupIfDiffer(t, s, ATTR_SIZE);
  changes.GroupIfDiffer(t, s, ATTR_INVERSE);
  s = Take(s, t, ATTR_MOSAIC | ATTR_SIZE | ATTR_INVERSE);
  t = Without(t, ATTR_DELIMITER);

  // The terminal shares one bit between separated mosaic and underline, but a
  // separated mosaic cell does not start an underlined zone for the text after it.
  if (IsMosaic(left)) left = Without(left, ATTR_UNDERLINE);

  const bool space = ch == CHAR_SPACE;
  if (space && (options.FDT || Differ(t, left, ATTR_ZONE))) {
    // Zone codes only reach the screen through a delimiter; the codes sent
    // since the last one are in the state.
    const int before = changes.cost;
    changes.GroupIfDiffer(t, s, ATTR_BG);
    changes.GroupIfDiffer(t, s, ATTR_UNDERLINE);
    changes.GroupIfDiffer(t, s, ATTR_CONCEAL);
    // A space becomes a delimiter only after some zone code: resend the
    // conceal code with its current value.
    if (changes.cost == before) changes.Group(ATTR_CONCEAL);
    t = static_cast<Attr>(t | ATTR_DELIMITER);
    s = Take(s, t, ATTR_ZONE);
  } else if (!space) {
    // A character shows the zone it stands in, not the page's own zone bits.
    t = Take(t, left, ATTR_ZONE);
  }

  const bool plainSpace =
      space && !(t & ATTR_INVERSE) && (!(t & ATTR_UNDERLINE) || (t & ATTR_DELIMITER));
  if (options.OIT && plainSpace) {
    // Nothing on such a space shows its foreground or flashing.
    t = Take(t, s, ATTR_FG_STEADY);
    return;
  }
  changes.GroupIfDiffer(t, s, ATTR_FG);
  changes.GroupIfDiffer(t, s, ATTR_STEADY);
  s = Take(s, t, ATTR_FG_STEADY);
}

void PlanMosaic(const EncoderOptions& options, Attr left, std::uint8_t ch, Attr& t, Attr& s,
                Changes& changes) {
  t = Without(t, ATTR_INVERSE | ATTR_SIZE);
  // A mosaic cell carries its own background; no delimiter is needed for it.
  changes.GroupIfDiffer(t, s, ATTR_BG);
  const bool space = ch == CHAR_SPACE;
  if (options.OIG && space) {
    // A mosaic space shows only its background.
    t = Take(t, s, ATTR_MOSAIC_OWN);
  } else {
    changes.GroupIfDiffer(t, s, ATTR_FG);
    changes.GroupIfDiffer(t, s, ATTR_STEADY);
    changes.GroupIfDiffer(t, s, ATTR_UNDERLINE);
    s = Take(s, t, ATTR_MOSAIC_OWN);
  }
  s = Without(Take(s, t, ATTR_MOSAIC | ATTR_BG), ATTR_INVERSE | ATTR_SIZE);
  t = Without(t, ATTR_DELIMITER);

  if (space && (options.FDG || Differ(t, left, ATTR_CONCEAL))) {
    // The conceal code is what makes the space a delimiter, so it is sent
    // even when the state already has that value.
    changes.Group(ATTR_CONCEAL);
    t = static_cast<Attr>(t | ATTR_DELIMITER);
    s = Take(s, t, ATTR_CONCEAL);
  } else if (!space) {
    t = Take(t, left, ATTR_CONCEAL);
  }
}

}  // namespace

CellPlan PlanAttributes(const Encoder& encoder, const ScreenGrid& grid, int col, int row,
                        std::uint8_t ch, Attr target, Attr state) {
  const EncoderOptions& options = encoder.options;
  const Attr left = LeftNeighbour(grid, col, row);
  Attr t = target;
  Attr s = state;
  Changes changes;

  PlanMode(options, row, t, s, changes);
  if (IsMosaic(t)) {
    PlanMosaic(options, left, ch, t, s, changes);
  } else {
    PlanText(options, left, ch, t, s, changes);
  }

  CellPlan plan{};
  plan.col = static_cast<std::uint8_t>(col);
  plan.row = static_cast<std::uint8_t>(row);
  plan.ch = ch;
  plan.cellAttr = t;
  plan.mask = changes.mask;
  plan.attrCost = static_cast<std::uint16_t>(changes.cost);
  plan.newState = s;
  return plan;
}

void EmitAttributes(Attr cellAttr, Attr mask, CodeString& out) {
  auto escape = [&out](std::uint8_t letter) {
    out.Append(CODE_ESC);
    out.Append(letter);
  };
  auto on = [cellAttr](Attr bit) { return (cellAttr & bit) != 0; };
  if (mask & ATTR_MOSAIC) out.Append(IsMosaic(cellAttr) ? CODE_SO : CODE_SI);
  if (mask & ATTR_CONCEAL) escape(on(ATTR_CONCEAL) ? ESC_CONCEAL : ESC_REVEAL);
  if (mask & ATTR_BG) escape(BackgroundLetter(BgRank(cellAttr)));
  if (mask & ATTR_UNDERLINE) escape(on(ATTR_UNDERLINE) ? ESC_START_UNDERLINE : ESC_STOP_UNDERLINE);
  if (mask & ATTR_FG) escape(ForegroundLetter(FgRank(cellAttr)));
  if (mask & ATTR_STEADY) escape(on(ATTR_STEADY) ? ESC_STEADY : ESC_FLASH);
  if (mask & ATTR_SIZE) escape(SizeLetter(cellAttr));
  if (mask & ATTR_INVERSE) escape(on(ATTR_INVERSE) ? ESC_INVERSE : ESC_NORMAL_POLARITY);
}

}  // namespace zepc
