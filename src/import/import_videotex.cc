/*
 * Turns videotex bytes into a page. The constructor must clear the grid before the emulator starts
 * on it; feeding then writes into that same grid. Finish reads the grid and the facts gathered so
 * far without changing either.
 */
#include "import/import_videotex.h"

#include "emulator/emulator.h"
#include "import/page_from_grid.h"
#include "import/stream_decode.h"

namespace zepc {

VideotexImport::VideotexImport(ScreenGrid& grid) : grid_(grid) {
  ClearGrid(&grid_);
  emu_ = EmulatorOn(grid_, PROGRAM_EMULATOR_OPTIONS);
}

void VideotexImport::Finish(PageImage& page, std::vector<std::string>& warnings) const {
  PageFromGrid(grid_, page);
  // A status row of nothing but spaces still warns, since written counts spaces too.
  if (const StatusRowCount n = CountStatusRow(grid_); n.written > 0)
    warnings.push_back("the status row holds " + std::to_string(n.written) + " characters (" +
                       std::to_string(n.written - n.visible) +
                       " of them spaces); a page file has no status row: left out");
  if (facts_.rollMode)
    warnings.push_back(
        "the stream uses roll mode; the page holds only the screen it ends with, drawn in page "
        "mode");
  if (facts_.insertion)
    warnings.push_back(
        "the stream inserts or deletes characters or rows; the page holds only the screen it ends "
        "with");
}

void ImportVideotex(const std::vector<std::string>& streams, ScreenGrid& grid, PageImage& page,
                    std::vector<std::string>& warnings, DisplayState* display) {
  // One import takes all the streams, so cursor, attributes and a half-received code pass from one
  // to the next.
  VideotexImport import(grid);
  for (const std::string& stream : streams)
    import.Feed(stream);
  import.Finish(page, warnings);
  if (display != nullptr) *display = import.Display();
}

}  // namespace zepc
