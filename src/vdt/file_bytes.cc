#include "vdt/file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace zepc {
namespace {

bool ReadDescriptor(int fd, std::string& bytes) {
  char buffer[65536];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n == 0) return true;
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
}

}  // namespace

bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& error) {
  bytes.clear();
  if (path == "-") {
    if (ReadDescriptor(STDIN_FILENO, bytes)) return true;
    error = std::string("cannot read standard input: ") + std::strerror(errno);
    return false;
  }
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat info {};
  int failure = 0;
  if (fd < 0) {
    failure = errno;
  } else if (fstat(fd, &info) != 0) {
    failure = errno;
  } else if (S_ISDIR(info.st_mode)) {
    failure = EISDIR;
  } else if (!ReadDescriptor(fd, bytes)) {
    failure = errno;
  }
  if (fd >= 0) close(fd);
  if (failure == 0) return true;
  error = "cannot read " + path + ": " + std::strerror(failure);
  return false;
}

ScratchFile::~ScratchFile() {
  if (!path_.empty()) unlink(path_.c_str());
}

bool ScratchFile::Write(std::string_view bytes, std::string& error) {
  const char* dir = std::getenv("TMPDIR");
  std::string pattern = std::string(dir != nullptr && *dir != 0 ? dir : "/tmp") + "/vdtview-XXXXXX";
  const int fd = mkstemp(pattern.data());
  if (fd < 0) {
    error = std::string("cannot make a temporary file: ") + std::strerror(errno);
    return false;
  }
  path_ = pattern;
  bool ok = true;
  for (std::size_t done = 0; ok && done < bytes.size();) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) done += static_cast<std::size_t>(n);
  }
  ok = close(fd) == 0 && ok;
  if (!ok) error = std::string("cannot write a temporary file: ") + std::strerror(errno);
  return ok;
}

}  // namespace zepc
