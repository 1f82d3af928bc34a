// A screen redrawn with stand-ins: along each row, every cell may be replaced
// by one that looks the same alone (a blank in the colours already in force,
// a full block for a blank, a steady contiguous mosaic by its complement) when
// that saves attribute changes and changes no neighbour through the zone rule.
// The encoder then sends the new screen; the replay judges the result.
#pragma once

#include "screen/screen_grid.h"

namespace zepc {

struct NormaliseChoice {
  bool blanks = true;       // one-colour cells as blanks or full blocks in the colours in force
  bool complements = true;  // steady contiguous mosaics as their complements
};

// Rows 1 to 24 of original, each chosen cell by cell to need the fewest
// attribute bytes from the cell before it, by a search over the row; row 0,
// empty cells, covered halves and characters of double size are kept.
void NormaliseLooks(const ScreenGrid& original, const NormaliseChoice& choice, ScreenGrid& out);

// The attribute bytes the encoder needs, roughly, to send cur right after
// prev: a mode change, then each colour, flash, separation, underline,
// inverse or zone that differs.
int AttrChangeCost(Attr prev, Attr cur);

}  // namespace zepc
