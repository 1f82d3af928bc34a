// What a screen cell shows, reduced to a key: two cells look the same in both
// phases of flashing and with concealed cells hidden or revealed when their
// keys are equal. The key folds only differences known to be invisible: a
// blank's foreground, flash and conceal bits, the colours of a glyph drawn in
// its own background, a steady full block (mosaic or text) against a blank, inverse text against
// its exchanged colours, a steady contiguous mosaic against its complement, and a covered half
// against the piece of the character that covers it.
#pragma once

#include <cstdint>

#include "screen/screen_grid.h"

namespace zepc {

// Marks a grid cell that no byte has reached yet; it shows as an empty cell.
constexpr std::uint8_t CHAR_UNWRITTEN = 0x01;

// The key of the cell at (col, row) of grid, looking at the characters that
// may cover it.
std::uint64_t BeamLookKey(const ScreenGrid& grid, int col, int row);

// The key of a cell read on its own, as it shows when nothing covers it.
std::uint64_t BeamOwnLookKey(const Cell& cell);

// Whether (col, row) is a covered half whose character was overwritten. How
// such an orphan shows differs between terminals: a stream keeps it only by
// leaving it alone.
bool BeamIsOrphan(const ScreenGrid& grid, int col, int row);

// Whether a key is one colour over the whole cell, and which.
bool BeamLookIsBlank(std::uint64_t key);
int BeamBlankColour(std::uint64_t key);

}  // namespace zepc
