#include "platform/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/dos_error.h"
#include "platform/dos_path.h"

namespace zepc {
namespace {

constexpr std::size_t FILE_BUFFER_SIZE = 4096;
constexpr std::uint8_t TEXT_END_OF_FILE = 0x1A;
constexpr std::uint8_t TEXT_CR = 0x0D;
constexpr std::uint8_t TEXT_LF = 0x0A;

int CloseDescriptor(int& fd) {
  if (fd < 0) return DOS_OK;
  // The descriptor is gone after close() whatever it returns, so it is never
  // closed twice; EINTR is not an error worth reporting here.
  const int result = close(fd);
  fd = -1;
  if (result != 0 && errno != EINTR) return DosErrorFromErrno(errno);
  return DOS_OK;
}

}  // namespace

// --- InputFile ---

InputFile::~InputFile() {
  Close();
}

int InputFile::Open(std::string_view dosName) {
  Close();
  const std::string path = ResolveDosPath(dosName);
  if (path.empty()) return DOS_FILE_NOT_FOUND;
  return OpenSystemPath(path);
}

int InputFile::OpenSystemPath(const std::string& path) {
  Close();
  // Without O_NONBLOCK, opening a named pipe would wait for a writer forever.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return DosErrorForPath(errno, path);
  // open() succeeds on a directory, a pipe or a device; DOS opens only files.
  struct stat info;
  int error = DOS_OK;
  if (fstat(fd, &info) != 0)
    error = DosErrorFromErrno(errno);
  else if (!S_ISREG(info.st_mode))
    error = DOS_ACCESS_DENIED;
  if (error != DOS_OK) {
    close(fd);
    return error;
  }
  fd_ = fd;
  position_ = 0;
  size_ = info.st_size > 0 ? static_cast<std::uint64_t>(info.st_size) : 0;
  if (!buffer_) buffer_ = std::make_unique<std::uint8_t[]>(FILE_BUFFER_SIZE);
  bufferStart_ = 0;
  bufferLength_ = 0;
  return DOS_OK;
}

int InputFile::FillBuffer() {
  bufferStart_ = position_;
  bufferLength_ = 0;
  // Reads stop at the size taken on opening, which also keeps every offset
  // within what pread accepts.
  const std::uint64_t left = size_ - position_;
  const std::size_t want =
      static_cast<std::size_t>(std::min<std::uint64_t>(left, FILE_BUFFER_SIZE));
  ssize_t got;
  do {
    got = pread(fd_, buffer_.get(), want, static_cast<off_t>(position_));
  } while (got < 0 && errno == EINTR);
  if (got < 0) return DosErrorFromErrno(errno);
  bufferLength_ = static_cast<std::size_t>(got);
  return DOS_OK;
}

int InputFile::ReadByte(std::uint8_t& b) {
  if (fd_ < 0) return DOS_INVALID_HANDLE;
  if (position_ >= size_) return DOS_READ_PAST_END;
  if (position_ < bufferStart_ || position_ - bufferStart_ >= bufferLength_) {
    const int error = FillBuffer();
    if (error != DOS_OK) return error;
    // The file has become shorter since it was opened.
    if (bufferLength_ == 0) return DOS_READ_PAST_END;
  }
  b = buffer_[position_ - bufferStart_];
  ++position_;
  return DOS_OK;
}

int InputFile::Read(std::uint8_t* dest, std::size_t n, std::size_t& got) {
  got = 0;
  if (fd_ < 0) return DOS_INVALID_HANDLE;
  while (got < n && position_ < size_) {
    if (position_ < bufferStart_ || position_ - bufferStart_ >= bufferLength_) {
      const int error = FillBuffer();
      if (error != DOS_OK) return error;
      if (bufferLength_ == 0) break;
    }
    const std::size_t offset = static_cast<std::size_t>(position_ - bufferStart_);
    const std::size_t count = std::min(n - got, bufferLength_ - offset);
    std::memcpy(dest + got, buffer_.get() + offset, count);
    got += count;
    position_ += count;
  }
  return DOS_OK;
}

int InputFile::Close() {
  bufferLength_ = 0;
  return CloseDescriptor(fd_);
}

// --- TextFile ---

int TextFile::Open(std::string_view dosName) {
  peeked_ = -1;
  return file_.Open(dosName);
}

int TextFile::OpenSystemPath(const std::string& path) {
  peeked_ = -1;
  return file_.OpenSystemPath(path);
}

int TextFile::Peek(std::uint8_t& b) {
  if (peeked_ < 0) {
    const int error = file_.ReadByte(b);
    if (error != DOS_OK) return error;
    peeked_ = b;
  }
  b = static_cast<std::uint8_t>(peeked_);
  return DOS_OK;
}

bool TextFile::AtEnd() {
  std::uint8_t b;
  return Peek(b) != DOS_OK || b == TEXT_END_OF_FILE;
}

std::string TextFile::ReadLine(std::size_t maxLength) {
  std::string line;
  std::uint8_t b;
  // The end of the file and 0x1A are never taken, so AtEnd stays true there.
  while (Peek(b) == DOS_OK && b != TEXT_END_OF_FILE) {
    peeked_ = -1;
    if (b == TEXT_LF) break;
    if (b == TEXT_CR) {
      std::uint8_t next;
      if (Peek(next) == DOS_OK && next == TEXT_LF) {
        peeked_ = -1;
        break;
      }
    }
    if (line.size() < maxLength) line.push_back(static_cast<char>(b));
  }
  return line;
}

}  // namespace zepc
