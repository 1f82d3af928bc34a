// The loaded page: its 960 cells, the 18 header bytes of page settings and the
// three stored strings, in the 3680-byte layout of the page file's reader.
#pragma once

#include <cstdint>

#include "screen/cell.h"

namespace zepc {

constexpr int PAGE_ROWS = 24;
constexpr int PAGE_COLS = 40;
constexpr int PAGE_CELLS = PAGE_ROWS * PAGE_COLS;

#pragma pack(push, 1)
struct PageHeader {
  std::uint8_t startCursor;     // 0 leave, 1 CON, other COF before the page
  std::uint8_t clearStatusRow;  // clear row 0 before the page
  std::uint8_t clearScreen;     // FF before the page
  std::uint8_t pageCSI;         // CSI when undecided
  std::uint8_t reserved4;
  std::uint8_t pageDisplayOrder;  // display order when undecided (0..3)
  std::uint8_t emptyIsNotSpace;   // the inverse of VE when undecided
  std::uint8_t pageCE;            // CE when undecided
  std::uint8_t pageOR;            // OR when undecided
  std::uint8_t restoreAtEnd;      // position and attributes after the page
  std::uint8_t endRow;
  std::uint8_t endColumn;
  Attr endAttr;
  std::uint8_t endCursor;   // 0 leave, 1 CON, other COF after the page
  std::uint8_t chainFiles;  // copy the chained files in front
  std::uint8_t reserved16;
  std::uint8_t reserved17;
};
static_assert(sizeof(PageHeader) == 18);

// A length byte and up to 255 characters.
struct StoredString {
  std::uint8_t length;
  std::uint8_t chars[255];
};
static_assert(sizeof(StoredString) == 256);

struct PageImage {
  Cell cells[PAGE_CELLS];  // index 40 * page row + column
  PageHeader header;
  StoredString chainList;      // file names separated by '+'
  StoredString prefixLiteral;  // code literal sent before the page
  StoredString suffixLiteral;  // code literal sent after the page
  std::uint8_t reserved[14];

  const Cell& CellAt(int col, int pageRow) const { return cells[PAGE_COLS * pageRow + col]; }
};
static_assert(sizeof(PageImage) == 3680);
#pragma pack(pop)

}  // namespace zepc
