#include "vdt/screen_source.h"

#include <cstdint>
#include <cstring>

#include "codebuf/code_buffer.h"
#include "emulator/emulator.h"
#include "pagefile/page_format.h"
#include "platform/byte_stream.h"
#include "vdt/file_bytes.h"
#include "vdt/page_codes.h"

namespace zepc {
namespace {

// A page file is held whole (up to PAGE_FILE_BYTES_MAX) and compiled; any
// other file goes to the emulator chunk by chunk as it is read, so that its
// length costs no memory (up to STREAM_BYTES_MAX, so that it ends).
bool DecodeFile(const std::string& path, Emulator& emu, std::string& error,
                std::vector<FileId>* read) {
  ByteStream stream;
  std::string bytes;
  int failure = stream.Open(path);
  if (FileId id; failure == 0 && read != nullptr && stream.Identify(id)) read->push_back(id);
  if (failure == 0) failure = stream.ReadAtLeast(PAGE_SIGNATURE_SIZE, bytes);
  if (failure != 0) {
    error = "cannot read " + InputName(path) + ": " + std::strerror(failure);
    return false;
  }
  if (IsPageFile(path, bytes)) {
    if (!ReadRest(stream, path, bytes, error, PAGE_FILE_BYTES_MAX)) return false;
    CodeBuffer codes;
    if (!CompilePageBytes(path, bytes, codes, error, read)) return false;
    EmulateCodes(emu, codes);
    return true;
  }
  while (!bytes.empty()) {
    if (stream.Total() > STREAM_BYTES_MAX) {
      error = "cannot read " + InputName(path) + ": larger than " +
              std::to_string(STREAM_BYTES_MAX) + " bytes";
      return false;
    }
    EmulateBytes(emu, bytes);
    if ((failure = stream.Read(bytes)) != 0) {
      error = "cannot read " + InputName(path) + ": " + std::strerror(failure);
      return false;
    }
  }
  return true;
}

}  // namespace

bool DecodeFiles(const std::vector<std::string>& paths, ScreenGrid& grid, std::string& error,
                 std::vector<FileId>* read) {
  ClearGrid(&grid);
  Emulator emu = EmulatorOn(grid, PROGRAM_EMULATOR_OPTIONS);
  for (const std::string& path : paths)
    if (!DecodeFile(path, emu, error, read)) return false;
  return true;
}

}  // namespace zepc
