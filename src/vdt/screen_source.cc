/*
 * Reads a list of paths as one run of terminal bytes, either gathered into a string or fed to an
 * emulator that draws on the caller's grid. Both results come from the same reader, which passes
 * the bytes to a callback, so page codes and plain streams look alike to the taker. The reader
 * sets the message and returns false on failure; the loop over the paths then stops, and what was
 * delivered before stays in the string or grid.
 */
#include "vdt/screen_source.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <string_view>

#include "codebuf/code_buffer.h"
#include "emulator/emulator.h"
#include "pagefile/page_format.h"
#include "platform/byte_stream.h"
#include "vdt/file_bytes.h"
#include "vdt/page_codes.h"

namespace zepc {
namespace {

using ByteSink = std::function<void(std::string_view bytes)>;

void TakeCodes(const CodeBuffer& codes, const ByteSink& take) {
  CodeReader reader(codes);
  for (auto piece = reader.NextPiece(); !piece.empty(); piece = reader.NextPiece())
    take(std::string_view(reinterpret_cast<const char*>(piece.data()), piece.size()));
}

// A page file is held whole (up to PAGE_FILE_BYTES_MAX) and compiled; any
// other file is handed on chunk by chunk as it is read, so that its length
// costs no memory where the taker keeps none (up to STREAM_BYTES_MAX, so
// that it ends).
bool ReadFile(const std::string& path, const ByteSink& take, std::string& error,
              std::vector<FileId>* read) {
  ByteStream stream;
  std::string bytes;
  int failure = stream.Open(path);
  // Noted as soon as the file is open, so it is listed even when reading it fails later.
  if (FileId id; failure == 0 && read != nullptr && stream.Identify(id)) read->push_back(id);
  // These first bytes tell a page file from a stream, and stay in bytes so that the loop below
  // hands them on first.
  if (failure == 0) failure = stream.ReadAtLeast(PAGE_SIGNATURE_SIZE, bytes);
  if (failure != 0) {
    error = "cannot read " + InputName(path) + ": " + std::strerror(failure);
    return false;
  }
  if (IsPageFile(path, bytes)) {
    if (!ReadRest(stream, path, bytes, error, PAGE_FILE_BYTES_MAX)) return false;
    CodeBuffer codes;
    if (!CompilePageBytes(path, bytes, codes, error, read)) return false;
    TakeCodes(codes, take);
    return true;
  }
  while (!bytes.empty()) {
    // Checked before the chunk is handed on, so the one that crosses the limit is not taken,
    // though earlier ones were.
    if (stream.Total() > STREAM_BYTES_MAX) {
      error = "cannot read " + InputName(path) + ": larger than " +
              std::to_string(STREAM_BYTES_MAX) + " bytes";
      return false;
    }
    take(bytes);
    if ((failure = stream.Read(bytes)) != 0) {
      error = "cannot read " + InputName(path) + ": " + std::strerror(failure);
      return false;
    }
  }
  return true;
}

}  // namespace

bool StreamOfFiles(const std::vector<std::string>& paths, std::string& stream, std::string& error,
                   std::vector<FileId>* read) {
  stream.clear();
  const ByteSink append = [&](std::string_view bytes) { stream += bytes; };
  for (const std::string& path : paths)
    if (!ReadFile(path, append, error, read)) return false;
  return true;
}

bool DecodeFiles(const std::vector<std::string>& paths, ScreenGrid& grid, DisplayState& display,
                 std::string& error, std::vector<FileId>* read) {
  Emulator emu;
  StartEmulator(emu, grid);
  DisplayWatch watch;
  const ByteSink decode = [&](std::string_view bytes) {
    for (const char b : bytes)
      EmulateWatched(emu, watch, static_cast<std::uint8_t>(b));
  };
  for (const std::string& path : paths)
    if (!ReadFile(path, decode, error, read)) return false;
  // Set only on success; a failure leaves the caller's display as it was, though the grid may be
  // partly drawn.
  display = watch.state;
  return true;
}

bool DecodeFiles(const std::vector<std::string>& paths, ScreenGrid& grid, std::string& error,
                 std::vector<FileId>* read) {
  DisplayState display;
  return DecodeFiles(paths, grid, display, error, read);
}

}  // namespace zepc
