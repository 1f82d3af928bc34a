// Whole files read into memory, and scratch copies of bytes for readers that
// take a file name.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/byte_stream.h"

namespace zepc {

// The most a file read whole may hold by default, so that an endless input
// (/dev/zero, a pipe that never ends) is refused rather than filling memory.
constexpr std::size_t WHOLE_FILE_BYTES_MAX = 16 * 1024 * 1024;

// What a message calls path: "standard input" for "-".
std::string InputName(const std::string& path);

// The whole content of a file, or of standard input for "-". False with a
// message in error ("cannot read x.vdt: No such file or directory", or
// "cannot read x.vdt: larger than 16777216 bytes" beyond limit).
bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& error,
                   std::size_t limit = WHOLE_FILE_BYTES_MAX);

// The rest of an open stream appended to bytes, up to limit bytes in all;
// false with a message in error as above.
bool ReadRest(ByteStream& stream, const std::string& path, std::string& bytes, std::string& error,
              std::size_t limit);

// A file in the system's temporary directory ($TMPDIR, else /tmp), removed
// when the object goes away.
class ScratchFile {
 public:
  ScratchFile() = default;
  ~ScratchFile();
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;

  // Makes the file and writes the bytes to it. False with a message in error.
  bool Write(std::string_view bytes, std::string& error);
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace zepc
