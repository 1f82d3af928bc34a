#include "import/import_videotex.h"

#include <cstring>

#include "emulator/emulator.h"
#include "import/page_from_grid.h"
#include "import/stream_decode.h"

namespace zepc {
namespace {

bool HasConcealedCell(const PageImage& page) {
  for (const Cell& cell : page.cells)
    if (cell.ch != CHAR_EMPTY && (Attr{cell.attr} & ATTR_CONCEAL) != 0) return true;
  return false;
}

void SetLiteral(StoredString& literal, const char* text) {
  literal.length = static_cast<std::uint8_t>(std::strlen(text));
  std::memcpy(literal.chars, text, literal.length);
}

}  // namespace

void ImportVideotex(const std::vector<std::string>& streams, ScreenGrid& grid, PageImage& page,
                    std::vector<std::string>& warnings, DisplayState* display) {
  ClearGrid(&grid);
  Emulator emu = EmulatorOn(grid, PROGRAM_EMULATOR_OPTIONS);
  StreamFacts facts;
  for (const std::string& stream : streams)
    DecodeStream(emu, stream, facts);
  PageFromGrid(grid, page);
  if (!facts.display.state.masked && HasConcealedCell(page))
    SetLiteral(page.suffixLiteral, UNMASK_LITERAL);
  if (display != nullptr) *display = facts.display.state;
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
