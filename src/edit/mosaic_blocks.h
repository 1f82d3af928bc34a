// The six blocks of a mosaic cell as pixels: a page of 40 x 24 cells is a
// picture of 80 x 72 mosaic pixels, two across and three down in each cell.
#pragma once

#include <cstdint>

namespace zepc {

constexpr int MOSAIC_PIXEL_COLS = 80;
constexpr int MOSAIC_PIXEL_ROWS = 72;
constexpr int BLOCKS_ACROSS = 2;  // pixels across one cell
constexpr int BLOCKS_DOWN = 3;    // pixels down one cell
constexpr std::uint8_t BLOCKS_NONE = 0x00;
constexpr std::uint8_t BLOCKS_ALL = 0x3F;

// The blocks of a mosaic code as six bits: bit 0 top left, 1 top right,
// 2 middle left, 3 middle right, 4 bottom left, 5 bottom right.
std::uint8_t BlocksOfMosaic(std::uint8_t code);

// The mosaic code that shows these blocks, as pages store it: 0x20 to 0x7E,
// the bottom right block in bit 6, and the full block as 0x5F.
std::uint8_t MosaicOfBlocks(std::uint8_t blocks);

// The bit of the block at (x, y) inside its cell, x 0..1 and y 0..2.
constexpr std::uint8_t BlockBit(int x, int y) {
  return static_cast<std::uint8_t>(1 << (BLOCKS_ACROSS * y + x));
}

}  // namespace zepc
