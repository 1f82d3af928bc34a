/*
 * Compiles a page to a code stream and plays it through a fresh emulator, so that the resulting
 * screen can be set against the original. Recompile adds the comparison to what RecompiledScreen
 * yields.
 */
#include "import/recompile.h"

#include <memory>

#include "codebuf/code_buffer.h"
#include "compile/compile_page.h"
#include "import/screen_compare.h"
#include "options/page_settings.h"

namespace zepc {

ProgramOptions DefaultOptionsFor(const PageImage& page) {
  ProgramOptions options;
  DefaultOptionsForPage(page.header, options);
  return options;
}

// When the page does not compile, shown, display and bytes are left as they were.
bool RecompiledScreen(const PageImage& page, const ProgramOptions& options, ScreenGrid& shown,
                      DisplayState& display, std::uint64_t& bytes) {
  CodeBuffer codes;
  if (!CompilePage(page, options, codes).Ok()) return false;
  bytes = codes.CodeCount();
  Emulator emu{};
  StartEmulator(emu, shown);
  DisplayWatch watch;
  CodeReader reader(codes);
  // The stream comes in pieces, ended by an empty one; emulator and watch live across them, so a
  // code may straddle two pieces.
  for (auto piece = reader.NextPiece(); !piece.empty(); piece = reader.NextPiece())
    for (const std::uint8_t b : piece)
      EmulateWatched(emu, watch, b);
  display = watch.state;
  return true;
}

bool Recompile(const PageImage& page, const ProgramOptions& options, const ScreenGrid& original,
               Recompiled& result) {
  auto shown = std::make_unique<ScreenGrid>();
  DisplayState display;
  if (!RecompiledScreen(page, options, *shown, display, result.bytes)) return false;
  result.difference = FirstScreenDifference(original, *shown);
  result.identical = result.difference.empty();
  // Compared again from row 1, because the first search stops at a status row difference and would
  // say nothing of the page's rows.
  result.pageDifference = FirstScreenDifference(original, *shown, 1);
  result.pageIdentical = result.pageDifference.empty();
  return true;
}

}  // namespace zepc
