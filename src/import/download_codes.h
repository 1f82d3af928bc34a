// The videotex codes that give a terminal the downloaded characters a screen
// holds: the loading of the patterns, and the redrawing of the cells drawn
// with them. A page file keeps neither in its cells, so an imported page
// sends the first before the page and the second after it; the optimiser
// builds its candidates of such streams the same way.
#pragma once

#include <string>
#include <vector>

#include "screen/screen_grid.h"

namespace zepc {

// True when some pattern of the glyph memory is not clear.
bool HasDownloads(const GlyphMemory& glyphs);

// The loading of every pattern that is not clear, and of every pattern a
// cell of shownOn draws with (clear or not: a terminal's memory may hold
// anything before), in as few bytes as the codes allow: one header a set,
// one run for consecutive codes (a clear pattern between two runs sent as
// its lone end byte when that is shorter than a new run), the trailing zero
// groups of each pattern left out; ended by a US to column 0 of row 1.
// Empty when there is nothing to load. On a terminal whose memory is clear,
// it leaves glyphs.
std::string LoadingCodes(const GlyphMemory& glyphs, const ScreenGrid* shownOn = nullptr);

// The cells drawn with a downloaded set, as a page holds them: the cell the
// code received draws with the standard set of its mode under zepc's
// emulator options (a text character, box lines included, or a mosaic),
// without ATTR_DOWNLOADED. Other cells are left alone.
void StandardFormOfDownloaded(ScreenGrid& grid);

struct CellPlace {
  int col;
  int row;
};

struct Redrawing {
  std::string codes;            // empty when no cell is drawn with a downloaded set
  std::vector<CellPlace> kept;  // the cells the codes draw as the screen shows them
  std::vector<CellPlace> lost;  // the cells they could not
};

// The codes that draw again, from rows firstRow to 24 of a terminal showing
// StandardFormOfDownloaded(screen) with screen's glyphs loaded, every cell of
// screen drawn with a downloaded set: for each run of such cells on a row, a
// US to its first cell, then for each cell the mode, the set and the drawing
// attributes it needs, and its code; background, underline and conceal of a
// text cell come from its zone, as the screen's own cell got them. The
// standard sets are put back at the end. Each cell is checked on the
// terminal's model: lost are those that do not come out as on screen.
Redrawing RedrawDownloadedCells(const ScreenGrid& screen, int firstRow);

// The cells by row, as the terminal counts them: "row 1: columns 1-8; row 3:
// column 40".
std::string NameCells(const std::vector<CellPlace>& cells);

}  // namespace zepc
