#include "import/recompile.h"

#include <memory>

#include "codebuf/code_buffer.h"
#include "compile/compile_page.h"
#include "emulator/emulator.h"
#include "import/screen_compare.h"
#include "options/page_settings.h"

namespace zepc {

ProgramOptions DefaultOptionsFor(const PageImage& page) {
  ProgramOptions options;
  DefaultOptionsForPage(page.header, options);
  return options;
}

bool Recompile(const PageImage& page, const ProgramOptions& options, const ScreenGrid& original,
               Recompiled& result) {
  CodeBuffer codes;
  if (!CompilePage(page, options, codes).Ok()) return false;
  result.bytes = codes.CodeCount();
  auto shown = std::make_unique<ScreenGrid>();
  ClearGrid(shown.get());
  Emulator emu{};
  emu.grid = shown.get();
  ResetEmulator(emu);
  emu.options = PROGRAM_EMULATOR_OPTIONS;
  codes.RewindCodes();
  for (std::uint64_t n = codes.CodeCount(); n > 0; --n)
    EmulateByte(emu, codes.NextCode());
  result.difference = FirstScreenDifference(original, *shown);
  result.identical = result.difference.empty();
  result.pageDifference = FirstScreenDifference(original, *shown, 1);
  result.pageIdentical = result.pageDifference.empty();
  return true;
}

}  // namespace zepc
