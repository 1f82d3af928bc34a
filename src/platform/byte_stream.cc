/*
 * Wraps one descriptor: Open sets it, Read fills a chunk from it and ReadAtLeast loops over Read,
 * while ownsFd_ decides whether the stream closes it.
 */
#include "platform/byte_stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace zepc {

ByteStream::~ByteStream() {
  if (ownsFd_) close(fd_);
}

int ByteStream::Open(const std::string& path) {
  if (ownsFd_) close(fd_);
  // Cleared before opening, so a failed Open leaves no old descriptor to be read or closed again.
  fd_ = -1;
  ownsFd_ = false;
  total_ = 0;
  if (path == "-") {
    fd_ = STDIN_FILENO;
    return 0;
  }
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  struct stat info;
  // Opening a directory read-only succeeds, so it has to be turned away here.
  const int error = fstat(fd, &info) != 0 ? errno : S_ISDIR(info.st_mode) ? EISDIR : 0;
  if (error != 0) {
    close(fd);
    return error;
  }
  fd_ = fd;
  ownsFd_ = true;
  return 0;
}

int ByteStream::Read(std::string& chunk) {
  chunk.resize(STREAM_CHUNK_SIZE);
  for (;;) {
    const ssize_t n = read(fd_, chunk.data(), chunk.size());
    if (n >= 0) {
      chunk.resize(static_cast<std::size_t>(n));
      total_ += static_cast<std::uint64_t>(n);
      return 0;
    }
    if (errno != EINTR) {
      const int error = errno;
      chunk.clear();
      return error;
    }
  }
}

int ByteStream::ReadAtLeast(std::size_t n, std::string& bytes) {
  std::string chunk;
  // Whole chunks are appended, so bytes can end up longer than n; if it already holds n, nothing
  // is read.
  while (bytes.size() < n) {
    const int error = Read(chunk);
    if (error != 0) return error;
    if (chunk.empty()) return 0;
    bytes += chunk;
  }
  return 0;
}

}  // namespace zepc
