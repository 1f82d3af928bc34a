#include "optimise/page_streams.h"

#include <memory>

#include "codebuf/code_buffer.h"
#include "compile/compile_page.h"
#include "import/page_from_grid.h"
#include "look/cell_pixels.h"
#include "optimise/end_fixup.h"
#include "screen/videotex_codes.h"

namespace zepc {
namespace {

// Blanks from the cursor: CAN when they reach the row's end, else a space
// and REP, or spaces when that is no longer.
void AppendBlanks(int first, int count, std::string& codes) {
  if (first + count == GRID_COLS) {
    codes += static_cast<char>(CODE_CAN);
    return;
  }
  codes += ' ';
  for (int left = count - 1; left > 0;) {
    if (left <= 2) {
      codes.append(left, ' ');
      break;
    }
    const int n = left < REP_MAX ? left : REP_MAX;
    codes += static_cast<char>(CODE_REP);
    codes += static_cast<char>(REP_BASE + n);
    left -= n;
  }
}

// A status-row cell that its own code draws, after the codes of its
// attributes: a character of the G0 set or a mosaic, of normal size, on
// black, shown.
bool SentAsItIs(const Cell& cell) {
  const Attr a = cell.attr;
  return IsSingleCell(cell) && cell.ch >= CODE_FIRST_PRINTABLE && cell.ch < 0x80 &&
         BgRank(a) == 0 && (a & (ATTR_CONCEAL | ATTR_INVERSE)) == 0;
}

}  // namespace

bool CompileScreen(const ScreenGrid& screen, const ProgramOptions& options, std::string& stream,
                   bool clearScreen) {
  auto page = std::make_unique<PageImage>();
  PageFromGrid(screen, *page);
  if (!clearScreen) page->header.clearScreen = 0;
  CodeBuffer codes;
  if (!CompilePage(*page, options, codes).Ok()) return false;
  stream = CodeBytes(codes);
  return true;
}

bool StatusRowCodes(const Replayed& original, std::string& codes) {
  codes.clear();
  const auto& written = original.written[0];
  bool blanks = true;
  for (int col = 0; col < GRID_COLS; ++col) {
    if (!written[col]) continue;
    int rank = 0;
    const Cell& cell = original.grid->At(col, 0);
    if (!IsSingleCell(cell) || !IsOneColour(cell, rank) || rank != 0) blanks = false;
    if (!blanks && !SentAsItIs(cell)) return false;
  }
  for (int col = 0; col < GRID_COLS;) {
    if (!written[col]) {
      ++col;
      continue;
    }
    int end = col;
    while (end < GRID_COLS && written[end])
      ++end;
    codes += PositionCodes(col, 0);
    if (blanks) {
      AppendBlanks(col, end - col, codes);
    } else {
      Attr now = ATTR_DEFAULT;
      for (int c = col; c < end; ++c) {
        const Cell& cell = original.grid->At(c, 0);
        const Attr want = static_cast<Attr>(cell.attr & ~ATTR_DELIMITER);
        codes += AttributeCodes(now, want, 0);
        codes += static_cast<char>(cell.ch);
        now = want;
      }
    }
    col = end;
  }
  if (!codes.empty()) codes += static_cast<char>(CODE_LF);
  return true;
}

}  // namespace zepc
