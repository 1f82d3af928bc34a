#include "vdt/file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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

}  // namespace zepc
