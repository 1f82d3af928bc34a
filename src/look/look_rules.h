// Cells that look alike: the stand-ins an encoder may send in place of a cell
// without changing the picture. Each rule is checked against the pixels the
// rasteriser paints (SameCellLook); what a stand-in does to its neighbours
// through the zone rule is told by ZoneSafe.
#pragma once

#include <cstdint>

#include "screen/cell.h"
#include "screen/screen_grid.h"

namespace zepc {

// The mosaic code with every block the other way round (full block 0x5F for
// all six, space for none).
std::uint8_t ComplementMosaicCode(std::uint8_t ch);

// A steady, contiguous, shown mosaic cell drawn as its complement with the two
// colours exchanged: the same pixels. False (out untouched) for a cell where
// that rule does not hold: flashing (the hidden phase shows the background
// only), separated (the gaps keep the background colour), concealed, text.
bool ComplementedMosaic(const Cell& cell, Cell& out);

// The bits of an attribute word that reach the text characters to the right
// of a cell: background, underline (separation in a mosaic cell) and conceal.
constexpr Attr ZoneBits(Attr a) {
  return static_cast<Attr>(a & ATTR_ZONE);
}

// True when the cell at (col, row) may be replaced by one with attributes
// standIn without changing any other cell through the zone rule: the same
// conceal bit (carried through mosaic cells too), and the same background and
// underline unless the next cell is mosaic (empty cells are), a delimiter, or
// there is none.
bool ZoneSafe(const ScreenGrid& grid, int col, int row, Attr standIn);

}  // namespace zepc
