#include "import/import_videotex.h"

#include "emulator/emulator.h"
#include "import/page_from_grid.h"
#include "import/stream_decode.h"

namespace zepc {

void ImportVideotex(const std::vector<std::string>& streams, ScreenGrid& grid, PageImage& page,
                    std::vector<std::string>& warnings) {
  ClearGrid(&grid);
  Emulator emu{};
  emu.grid = &grid;
  ResetEmulator(emu);
  emu.options = PROGRAM_EMULATOR_OPTIONS;
  StreamFacts facts;
  for (const std::string& stream : streams)
    DecodeStream(emu, stream, facts);
  PageFromGrid(grid, page);
  if (const StatusRowCount n = CountStatusRow(grid); n.written > 0)
    warnings.push_back("the status row holds " + std::to_string(n.written) + " characters (" +
                       std::to_string(n.written - n.visible) +
                       " of them spaces); a page file has no status row: left out");
  if (facts.rollMode)
    warnings.push_back(
        "the stream uses roll mode; the page holds only the screen it ends with, drawn in page "
        "mode");
  if (facts.insertion)
    warnings.push_back(
        "the stream inserts or deletes characters or rows; the page holds only the screen it ends "
        "with");
}

}  // namespace zepc
