// The two colours of each character cell and which of its six blocks take
// which, chosen to make the cell as close to the picture as it can be.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "image/mosaic_grid.h"

namespace zepc {

// The colours the terminal shows for the eight colour ranks.
using MosaicPalette = std::array<Colour, 8>;

// The ranks' colours as the viewer draws them: those of a colour Minitel, or
// with grey the grey levels of a monochrome one.
MosaicPalette TerminalPalette(bool grey);

// Block bits of a cell: 0 top left, 1 top right, 2 middle left, 3 middle
// right, 4 bottom left, 5 bottom right.
constexpr std::uint8_t BLOCKS_ALL = 0x3F;

// A cell in two colour ranks: the blocks of blocks show first, the others
// second. first <= second; when they are equal the cell has one colour and
// blocks is BLOCKS_ALL.
struct CellColours {
  std::uint8_t first = 0;
  std::uint8_t second = 0;
  std::uint8_t blocks = BLOCKS_ALL;

  friend bool operator==(const CellColours&, const CellColours&) = default;
};

// Every block's colour replaced by its grey level (luma of Rec. 601), for a
// monochrome terminal whose palette holds grey levels.
void MakeGrey(MosaicGrid& grid);

// For each cell of the grid (row after row), the pair of palette colours and
// the share of the blocks between them with the smallest error over the cell:
// the sum over its blocks of the block's area times the squared distance of
// colours. Without dither every block takes the nearer colour of the pair;
// with dither the error of each block is spread over the blocks not yet
// chosen (Floyd and Steinberg's weights), inside the cell while its pair is
// being judged, and to the next cells once it is chosen.
std::vector<CellColours> ChooseCellColours(const MosaicGrid& grid, const MosaicPalette& palette,
                                           bool dither);

}  // namespace zepc
