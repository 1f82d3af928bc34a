/*
 * Reads inputs into memory under a size limit and writes bytes out to a temporary file.
 * ReadWholeFile empties the buffer and opens the stream, then leaves the bounded read and the size
 * check to ReadRest. Failures come back as false with a message in error.
 */
#include "render/file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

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
  // When the limit is passed, bytes keeps what was read; only the result tells the caller to
  // refuse it.
  if (bytes.size() <= limit) return true;
  error = "cannot read " + InputName(path) + ": larger than " + std::to_string(limit) + " bytes";
  return false;
}

bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& error,
                   std::size_t limit) {
  bytes.clear();
  ByteStream stream;
  if (const int failure = stream.Open(path); failure != 0) {
    error = "cannot read " + InputName(path) + ": " + std::strerror(failure);
    return false;
  }
  return ReadRest(stream, path, bytes, error, limit);
}

ScratchFile::~ScratchFile() {
  if (!path_.empty()) unlink(path_.c_str());
}

bool ScratchFile::Write(std::string_view bytes, std::string& error) {
  const char* dir = std::getenv("TMPDIR");
  std::string pattern = std::string(dir != nullptr && *dir != 0 ? dir : "/tmp") + "/vdtview-XXXXXX";
  // mkstemp replaces the six X characters in place, so pattern holds the real file name
  // afterwards.
  const int fd = mkstemp(pattern.data());
  if (fd < 0) {
    error = std::string("cannot make a temporary file: ") + std::strerror(errno);
    return false;
  }
  // Recorded before any byte is written, so that the destructor removes the file even if writing
  // fails.
  path_ = pattern;
  bool ok = true;
  for (std::size_t done = 0; ok && done < bytes.size();) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    // An interrupted write counts no bytes and is tried again; a short one advances done and the
    // loop sends the rest.
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) done += static_cast<std::size_t>(n);
  }
  ok = close(fd) == 0 && ok;
  if (!ok) error = std::string("cannot write a temporary file: ") + std::strerror(errno);
  return ok;
}

}  // namespace zepc
