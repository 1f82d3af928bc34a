#include "optimise/look_normalise.h"

#include <algorithm>
#include <vector>

#include "look/cell_pixels.h"
#include "look/look_rules.h"

namespace zepc {
namespace {

constexpr int CODE_BYTES = 2;    // ESC and its letter
constexpr int STATES_KEPT = 24;  // per cell, the cheapest ways to reach it
constexpr Attr MOSAIC_KEPT = ATTR_FG | ATTR_BG | ATTR_STEADY | ATTR_UNDERLINE;
constexpr Attr TEXT_KEPT = ATTR_FG | ATTR_BG | ATTR_STEADY | ATTR_UNDERLINE | ATTR_INVERSE;

bool Changes(Attr a, Attr b, Attr bits) {
  return (a & bits) != (b & bits);
}

// Cells the search may replace: written, single, shown.
bool Replaceable(const Cell& cell) {
  return cell.ch != CHAR_EMPTY && IsSingleCell(cell) && (Attr{cell.attr} & ATTR_CONCEAL) == 0;
}

// The look-alikes of cell after a cell with attributes prev: the cell itself
// first, then the stand-ins the choice allows, each checked on its pixels.
std::vector<Cell> LookAlikes(const Cell& cell, Attr prev, const NormaliseChoice& choice) {
  std::vector<Cell> alikes{cell};
  if (!Replaceable(cell)) return alikes;
  const auto add = [&](Cell c) {
    if (!SameCellLook(cell, c)) return;
    for (const Cell& a : alikes)
      if (a.ch == c.ch && Attr{a.attr} == Attr{c.attr}) return;
    alikes.push_back(c);
  };
  int rank = 0;
  if (choice.blanks && IsOneColour(cell, rank)) {
    const Attr keepFlash = prev & ATTR_STEADY;
    const Attr fgNow = prev & ATTR_FG;
    const Attr bgNow = prev & ATTR_BG;
    const Attr bgRank = static_cast<Attr>(rank << 3);
    const Attr sepNow = IsMosaic(prev) ? prev & ATTR_UNDERLINE : 0;
    // A blank in the foreground and flash in force, as mosaic or as text.
    add({CHAR_SPACE, static_cast<Attr>(ATTR_MOSAIC | fgNow | bgRank | keepFlash | sepNow)});
    add({CHAR_SPACE, static_cast<Attr>(ATTR_MOSAIC | fgNow | bgRank | keepFlash)});
    add({CHAR_SPACE, static_cast<Attr>(fgNow | bgRank | keepFlash)});
    add({CHAR_SPACE, static_cast<Attr>(fgNow | bgRank | ATTR_STEADY)});
    // A full block in the background in force.
    add({0x5F, static_cast<Attr>(ATTR_MOSAIC | ATTR_STEADY | rank | bgNow)});
  }
  Cell complement{};
  if (choice.complements && ComplementedMosaic(cell, complement)) add(complement);
  return alikes;
}

// True when the cell at col of the row may take stand-in's zone bits: the same
// conceal, and the same background and underline unless the next written cell
// is mosaic or a text space (which can start its own zone).
bool ZoneAllows(const ScreenGrid& grid, int col, int row, Attr standIn) {
  if (ZoneSafe(grid, col, row, standIn)) return true;
  const Cell& own = grid.At(col, row);
  if (Changes(own.attr, standIn, ATTR_CONCEAL)) return false;
  const Cell& next = grid.At(col + 1, row);
  return next.ch == CHAR_SPACE && !IsMosaic(next.attr) &&
         (Attr{next.attr} & ATTR_CONCEAL) == (standIn & ATTR_CONCEAL);
}

struct Step {
  Cell cell;
  int cost;
  int from;  // index in the previous column's steps
};

void NormaliseRow(const ScreenGrid& original, int row, Attr entry, const NormaliseChoice& choice,
                  ScreenGrid& out) {
  std::vector<std::vector<Step>> steps(GRID_COLS);
  std::vector<Step> before{{Cell{CHAR_SPACE, entry}, 0, -1}};
  int lastCol = -1;
  for (int col = 0; col < GRID_COLS; ++col) {
    const Cell& cell = original.At(col, row);
    if (cell.ch == CHAR_EMPTY) continue;
    std::vector<Step>& here = steps[col];
    const std::vector<Step>& prev = lastCol < 0 ? before : steps[lastCol];
    for (int i = 0; i < static_cast<int>(prev.size()); ++i) {
      for (const Cell& alike : LookAlikes(cell, prev[i].cell.attr, choice)) {
        if (Attr{alike.attr} != Attr{cell.attr} && col + 1 < GRID_COLS &&
            !ZoneAllows(original, col, row, alike.attr))
          continue;
        const int cost = prev[i].cost + AttrChangeCost(prev[i].cell.attr, alike.attr);
        auto same = std::find_if(here.begin(), here.end(), [&](const Step& s) {
          return s.cell.ch == alike.ch && Attr{s.cell.attr} == Attr{alike.attr};
        });
        if (same == here.end())
          here.push_back({alike, cost, i});
        else if (cost < same->cost)
          *same = {alike, cost, i};
      }
    }
    std::stable_sort(here.begin(), here.end(),
                     [](const Step& a, const Step& b) { return a.cost < b.cost; });
    if (here.size() > STATES_KEPT) here.resize(STATES_KEPT);
    lastCol = col;
  }
  // Back from the cheapest end, writing the chosen cells.
  int index = 0;
  for (int col = lastCol; col >= 0; --col) {
    if (original.At(col, row).ch == CHAR_EMPTY) continue;
    const Step& s = steps[col][index];
    out.At(col, row) = s.cell;
    index = s.from;
  }
}

}  // namespace

int AttrChangeCost(Attr prev, Attr cur) {
  int cost = IsMosaic(prev) != IsMosaic(cur) ? 1 : 0;
  if (IsMosaic(prev) != IsMosaic(cur)) {
    // SO and SI drop separation, underline, inverse and size.
    prev = static_cast<Attr>(prev & ~(ATTR_UNDERLINE | ATTR_INVERSE | ATTR_SIZE));
  }
  const Attr kept = IsMosaic(cur) ? MOSAIC_KEPT : TEXT_KEPT;
  for (const Attr bits : {ATTR_FG, ATTR_BG, ATTR_STEADY, ATTR_UNDERLINE, ATTR_INVERSE})
    if ((bits & kept) && Changes(prev, cur, bits)) cost += CODE_BYTES;
  return cost;
}

void NormaliseLooks(const ScreenGrid& original, const NormaliseChoice& choice, ScreenGrid& out) {
  out = original;
  Attr entry = ATTR_DEFAULT;
  for (int row = 1; row < GRID_ROWS; ++row) {
    NormaliseRow(original, row, entry, choice, out);
    for (int col = GRID_COLS - 1; col >= 0; --col)
      if (out.At(col, row).ch != CHAR_EMPTY) {
        entry = out.At(col, row).attr;
        break;
      }
  }
}

}  // namespace zepc
