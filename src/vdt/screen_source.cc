#include "vdt/screen_source.h"

#include <cstdint>

#include "codebuf/code_buffer.h"
#include "emulator/emulator.h"
#include "vdt/file_bytes.h"
#include "vdt/page_codes.h"

namespace zepc {
namespace {

void AppendCodes(std::string& stream, CodeBuffer& codes) {
  codes.RewindCodes();
  for (std::uint64_t n = codes.CodeCount(); n > 0; --n)
    stream.push_back(static_cast<char>(codes.NextCode()));
}

}  // namespace

bool StreamOfFiles(const std::vector<std::string>& paths, std::string& stream, std::string& error) {
  stream.clear();
  std::string bytes;
  for (const std::string& path : paths) {
    if (!ReadWholeFile(path, bytes, error)) return false;
    if (IsPageFile(path, bytes)) {
      CodeBuffer codes;
      if (!CompilePageBytes(path, bytes, codes, error)) return false;
      AppendCodes(stream, codes);
    } else {
      stream += bytes;
    }
  }
  return true;
}

bool DecodeFiles(const std::vector<std::string>& paths, ScreenGrid& grid, DisplayState& display,
                 std::string& error) {
  ClearGrid(&grid);
  std::string stream;
  if (!StreamOfFiles(paths, stream, error)) return false;
  Emulator emu;
  StartEmulator(emu, grid);
  DisplayWatch watch;
  for (const char b : stream)
    EmulateWatched(emu, watch, static_cast<std::uint8_t>(b));
  display = watch.state;
  return true;
}

bool DecodeFiles(const std::vector<std::string>& paths, ScreenGrid& grid, std::string& error) {
  DisplayState display;
  return DecodeFiles(paths, grid, display, error);
}

}  // namespace zepc
