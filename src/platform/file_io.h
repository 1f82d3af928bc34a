// Byte files for reading, found as ResolveDosPath finds them, with failures
// given as DOS error numbers. Files are written whole through
// FileReplacement (file_replacement.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace zepc {

// Reads go through a block buffer, so reading byte by byte costs no system
// call per byte. The size is taken when the file is opened; reads end there.
class InputFile {
 public:
  InputFile() = default;
  ~InputFile();  // closes a file still open
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  // Opens an existing file; 0 or a DOS error number (a directory gives 5).
  int Open(std::string_view dosName);
  // Opens this system's path as it is written, without looking for the name
  // in another case; 0 or a DOS error number.
  int OpenSystemPath(const std::string& path);
  bool IsOpen() const { return fd_ >= 0; }

  // One byte: 0, DOS_READ_PAST_END at the end of the file, or another error.
  int ReadByte(std::uint8_t& b);
  // Up to n bytes into dest, the number read in got; the end is not an error.
  int Read(std::uint8_t* dest, std::size_t n, std::size_t& got);

  std::uint64_t Position() const { return position_; }
  std::uint64_t Size() const { return size_; }
  // Moves the read position forward; beyond the end is allowed.
  void Skip(std::uint64_t n) { position_ += n; }

  // 0 or a DOS error number.
  int Close();

 private:
  // Fills the buffer with the bytes from position_ on; 0 or a DOS error.
  int FillBuffer();

  int fd_ = -1;
  std::uint64_t position_ = 0;
  std::uint64_t size_ = 0;
  std::unique_ptr<std::uint8_t[]> buffer_;
  std::uint64_t bufferStart_ = 0;  // file position of buffer_[0]
  std::size_t bufferLength_ = 0;   // bytes of the file held in buffer_
};

// A text file read line by line: a line ends at CR LF or at a lone LF (a lone
// CR is an ordinary character), and a byte 0x1A ends the file.
class TextFile {
 public:
  // 0 or a DOS error number; a directory gives 5.
  int Open(std::string_view dosName);
  // The same for this system's path as it is written (no search by case).
  int OpenSystemPath(const std::string& path);
  bool IsOpen() const { return file_.IsOpen(); }
  // True at the end of the file or at a 0x1A byte (a read error counts as the
  // end); true right after the last line end.
  bool AtEnd();
  // The next line without its end, cut to maxLength; the rest of a longer line
  // is skipped. A last line without a line end is given as it is.
  std::string ReadLine(std::size_t maxLength);
  void Close() {
    file_.Close();
    peeked_ = -1;
  }

 private:
  // The next byte without taking it; 0 or a DOS error number (100 at the end).
  int Peek(std::uint8_t& b);

  InputFile file_;
  int peeked_ = -1;
};

}  // namespace zepc
