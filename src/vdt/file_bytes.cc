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

bool WriteWholeFile(const std::string& path, std::string_view bytes, std::string& error) {
  std::string temporary = path + ".XXXXXX";
  const int fd = mkstemp(temporary.data());
  if (fd < 0) {
    error = "cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  std::size_t done = 0;
  int failure = 0;
  while (done < bytes.size() && failure == 0) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n > 0)
      done += static_cast<std::size_t>(n);
    else if (n < 0 && errno != EINTR)
      failure = errno;
  }
  // The new file gets the permissions a file created by open() would have.
  const mode_t mask = umask(0);
  umask(mask);
  if (failure == 0 && fchmod(fd, 0666 & ~mask) != 0) failure = errno;
  if (close(fd) != 0 && failure == 0) failure = errno;
  if (failure == 0 && rename(temporary.c_str(), path.c_str()) != 0) failure = errno;
  if (failure == 0) return true;
  unlink(temporary.c_str());
  error = "cannot write " + path + ": " + std::strerror(failure);
  return false;
}

}  // namespace zepc
