// A file or standard input read chunk by chunk, so that what is read need
// not be held whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/file_replacement.h"

namespace zepc {

// The size of the chunks a ByteStream reads.
constexpr std::size_t STREAM_CHUNK_SIZE = 64 * 1024;

// The most a stream decoded as it is read may hold. Its length costs no
// memory; the limit is there so that an endless input (/dev/zero, a pipe
// that never ends) ends the run with a message. At 1200 baud it would take
// six days to send.
constexpr std::uint64_t STREAM_BYTES_MAX = 64 * 1024 * 1024;

class ByteStream {
 public:
  ByteStream() = default;
  ~ByteStream();
  ByteStream(const ByteStream&) = delete;
  ByteStream& operator=(const ByteStream&) = delete;

  // Opens a path of this system, "-" for standard input (which is not closed
  // afterwards). 0 or an errno value; a directory gives EISDIR.
  int Open(const std::string& path);
  // The next chunk, up to STREAM_CHUNK_SIZE bytes, replacing chunk's content;
  // an empty chunk at the end. 0 or an errno value.
  int Read(std::string& chunk);
  // Reads chunks and appends them to bytes until it holds at least n bytes or
  // the stream ends. 0 or an errno value.
  int ReadAtLeast(std::size_t n, std::string& bytes);
  // The bytes read so far.
  std::uint64_t Total() const { return total_; }
  // The file open, for telling whether an output would replace it.
  bool Identify(FileId& id) const { return IdentifyDescriptor(fd_, id); }

 private:
  int fd_ = -1;
  bool ownsFd_ = false;
  std::uint64_t total_ = 0;
};

}  // namespace zepc
