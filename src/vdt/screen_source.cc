#include "vdt/screen_source.h"

#include <cstdint>

#include "codebuf/code_buffer.h"
#include "emulator/emulator.h"
#include "vdt/file_bytes.h"
#include "vdt/page_codes.h"

namespace zepc {

bool DecodeFiles(const std::vector<std::string>& paths, ScreenGrid& grid, std::string& error) {
  ClearGrid(&grid);
  Emulator emu = EmulatorOn(grid, PROGRAM_EMULATOR_OPTIONS);
  std::string bytes;
  for (const std::string& path : paths) {
    if (!ReadWholeFile(path, bytes, error)) return false;
    if (IsPageFile(path, bytes)) {
      CodeBuffer codes;
      if (!CompilePageBytes(path, bytes, codes, error)) return false;
      EmulateCodes(emu, codes);
    } else {
      EmulateBytes(emu, bytes);
    }
  }
  return true;
}

}  // namespace zepc
