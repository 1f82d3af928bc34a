// One screen position and its attribute word, as the page file and the
// terminal model both store them.
#pragma once

#include <cstdint>

namespace zepc {

// The 16-bit attribute word. Colours are stored as ranks in grey-level order.
using Attr = std::uint16_t;

// Colour ranks at both ends of the grey scale.
constexpr int RANK_BLACK = 0;
constexpr int RANK_WHITE = 7;

constexpr Attr ATTR_FG = 0x0007;             // foreground colour rank
constexpr Attr ATTR_BG = 0x0038;             // background colour rank << 3
constexpr Attr ATTR_DOUBLE_HEIGHT = 0x0040;  // also covers the row above
constexpr Attr ATTR_DOUBLE_WIDTH = 0x0080;   // also covers the column to the right
constexpr Attr ATTR_SIZE = 0x00C0;           // 0 normal, 1 height, 2 width, 3 size
constexpr Attr ATTR_INVERSE = 0x0100;
constexpr Attr ATTR_STEADY = 0x0200;     // clear: flashing
constexpr Attr ATTR_UNDERLINE = 0x0400;  // separated mosaic in a mosaic cell
constexpr Attr ATTR_CONCEAL = 0x0800;
constexpr Attr ATTR_DOWNLOADED = 0x1000;  // drawn with a downloaded set: G'1 in a mosaic cell,
                                          // G'0 in a text cell; ch is the code received
constexpr Attr ATTR_MOSAIC = 0x2000;      // clear: text cell
constexpr Attr ATTR_DELIMITER = 0x8000;  // a space that starts a new zone
// Background, underline and conceal: they reach the screen at a delimiter.
constexpr Attr ATTR_ZONE = ATTR_BG | ATTR_UNDERLINE | ATTR_CONCEAL;
// A cleared cell, and the zone left of column 0.
constexpr Attr ATTR_BLANK = ATTR_MOSAIC | ATTR_STEADY | RANK_WHITE;
// The drawing state after a reset: steady white text on black.
constexpr Attr ATTR_DEFAULT = ATTR_STEADY | RANK_WHITE;
// What SO and SI end when they change the mode.
constexpr Attr ATTR_SHIFT_CLEARS = ATTR_UNDERLINE | ATTR_INVERSE | ATTR_SIZE;
static_assert(ATTR_ZONE == 0x0C38 && ATTR_BLANK == 0x2207 && ATTR_DEFAULT == 0x0207);

constexpr std::uint8_t CHAR_EMPTY = 0x00;    // never written since the grid was cleared
constexpr std::uint8_t CHAR_COVERED = 0xB0;  // covered by half of a double-size character
constexpr std::uint8_t CHAR_SPACE = 0x20;

constexpr int FgRank(Attr a) {
  return a & ATTR_FG;
}
constexpr int BgRank(Attr a) {
  return (a & ATTR_BG) >> 3;
}
constexpr int SizeOf(Attr a) {
  return (a & ATTR_SIZE) >> 6;
}
constexpr bool IsMosaic(Attr a) {
  return (a & ATTR_MOSAIC) != 0;
}

#pragma pack(push, 1)
// A character byte followed by its attribute word, low byte first: 3 bytes.
struct Cell {
  std::uint8_t ch;
  Attr attr;
};
#pragma pack(pop)
static_assert(sizeof(Cell) == 3);

}  // namespace zepc
