#include "vdt/screen_source.h"

#include <cstdint>

#include "codebuf/code_buffer.h"
#include "emulator/emulator.h"
#include "vdt/file_bytes.h"
#include "vdt/page_codes.h"

namespace zepc {
namespace {

void EmulateCodes(Emulator& emu, CodeBuffer& codes) {
  codes.RewindCodes();
  for (std::uint64_t n = codes.CodeCount(); n > 0; --n)
    EmulateByte(emu, codes.NextCode());
}

}  // namespace

bool DecodeFiles(const std::vector<std::string>& paths, ScreenGrid& grid, std::string& error) {
  ClearGrid(&grid);
  Emulator emu{};
  emu.grid = &grid;
  ResetEmulator(emu);
  emu.options = PROGRAM_EMULATOR_OPTIONS;
  std::string bytes;
  for (const std::string& path : paths) {
    if (!ReadWholeFile(path, bytes, error)) return false;
    if (IsPageFile(path, bytes)) {
      CodeBuffer codes;
      if (!CompilePageBytes(path, bytes, codes, error)) return false;
      EmulateCodes(emu, codes);
    } else {
      for (const char b : bytes)
        EmulateByte(emu, static_cast<std::uint8_t>(b));
    }
  }
  return true;
}

}  // namespace zepc
