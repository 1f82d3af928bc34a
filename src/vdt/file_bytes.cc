/*
 * Moves whole files between disk and memory and turns failure codes into messages that name the
 * file. ReadWholeFile opens a stream and leaves the reading and the size check to ReadRest, which
 * also serves callers that have already read the start of a stream. Writing is left to
 * ReplaceFileContent, whose codes have their own text function.
 */
#include "vdt/file_bytes.h"

#include <cstring>

#include "platform/file_replacement.h"

namespace zepc {

std::string InputName(const std::string& path) {
  return path == "-" ? "standard input" : path;
}

bool ReadRest(ByteStream& stream, const std::string& path, std::string& bytes, std::string& error,
              std::size_t limit) {
  // One byte past the limit tells a file of exactly the limit from a longer one.
  const int failure = stream.ReadAtLeast(limit + 1, bytes);
  if (failure != 0) {
    error = "cannot read " + InputName(path) + ": " + std::strerror(failure);
    return false;
  }
  // The size includes what bytes held before the call, so the limit covers the start and the rest
  // together.
  if (bytes.size() <= limit) return true;
  error = "cannot read " + InputName(path) + ": larger than " + std::to_string(limit) + " bytes";
  return false;
}

bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& error,
                   std::size_t limit) {
  // Cleared before opening, so a failed open does not leave an earlier file's content behind.
  bytes.clear();
  ByteStream stream;
  if (const int failure = stream.Open(path); failure != 0) {
    error = "cannot read " + InputName(path) + ": " + std::strerror(failure);
    return false;
  }
  return ReadRest(stream, path, bytes, error, limit);
}

bool WriteWholeFile(const std::string& path, std::string_view bytes, std::string& error,
                    const ReplaceOptions& replace) {
  const int failure = ReplaceFileContent(path, bytes, replace);
  if (failure == REPLACE_OK) return true;
  error = "cannot write " + path + ": " + ReplaceErrorText(failure);
  return false;
}

}  // namespace zepc
