// The page settings an imported page is stored with: of the sets a page
// header can hold, the one under which zepc's recompiled page draws the
// imported screen, in the fewest bytes.
#pragma once

#include <bitset>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "emulator/display_watch.h"
#include "pagefile/page_image.h"
#include "screen/screen_grid.h"

namespace zepc {

// One bit a grid cell, index 40 * row + column.
using CellSet = std::bitset<GRID_ROWS * GRID_COLS>;

// A screen as a terminal holds it: its cells and its display state.
struct ShownGrid {
  const ScreenGrid& grid;
  DisplayState display;
};

// The cells that two screens show differently.
using ScreenComparison = std::function<CellSet(const ShownGrid& a, const ShownGrid& b)>;

// The plain comparison: cells differ in their character or in an attribute
// bit that means something (COMPARE_IGNORED_BITS aside). The display state is
// not looked at.
CellSet CellsThatDiffer(const ShownGrid& a, const ShownGrid& b);

// What the header bytes of one set hold.
struct PageSettings {
  std::uint8_t displayOrder = 0;  // 0 top-down, 1 bottom-up, 2 roll up, 3 roll down
  std::uint8_t csi = 0;
  std::uint8_t emptyIsNotSpace = 1;  // 0: empty cells may be drawn as spaces
  std::uint8_t ce = 0;
  std::uint8_t orOption = 1;
};

struct SettingsChoice {
  PageSettings settings;    // the set stored in the page
  bool same = false;        // its page draws the screen's rows 1 to 24
  std::uint64_t bytes = 0;  // the length of zepc's stream for the page
  CellSet differing;        // the cells of rows 1 to 24 it draws differently
};

// The closing code literal that unmasks the screen: ESC # SP _.
inline constexpr char UNMASK_LITERAL[] = "#27'# _'";

// A screen left unmasked with concealed cells on it first gets the unmasking
// order as the page's closing code literal, so that those cells show as they
// did. Then tries every set of display order, CSI, empty-is-space, CE and OR that a
// header can hold, starting with the page's own, compiling the page as a
// plain "zepc PAGE" run does and comparing the screen its stream draws with
// the original on rows 1 to 24 (the status row is not the page's); each set
// on the page as imported, then on the page that MendPage makes of it, where
// that changes a cell. Keeps the page and set that draw the same screen in the
// fewest bytes (the earlier on a tie); where none does, those with the fewest
// differing cells, and a warning that tells them.
SettingsChoice ChooseImportSettings(const ShownGrid& original, PageImage& page,
                                    const ScreenComparison& compare,
                                    std::vector<std::string>& warnings);

// The cells by row, rows and columns as the terminal counts them: "row 3:
// columns 7-9, 12; row 5: column 4".
std::string DescribeCells(const CellSet& cells);

}  // namespace zepc
