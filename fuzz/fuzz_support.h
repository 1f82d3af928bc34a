// What the fuzz targets share: a scratch directory of their own for the files
// the program reads, and a check that stops the run on a broken invariant.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace zepc::fuzz {

// Stops the run with a message: libFuzzer then keeps the input as a crash.
inline void Check(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::abort();
}

// A directory made once for this process (in /dev/shm when there is one, so
// the many small writes stay in memory) and removed when the process ends.
class ScratchDir {
 public:
  ScratchDir() {
    std::error_code error;
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", error)
                                           ? std::filesystem::path("/dev/shm")
                                           : std::filesystem::temp_directory_path();
    std::string pattern = (base / "zepc-fuzz-XXXXXX").string();
    Check(mkdtemp(pattern.data()) != nullptr, "no scratch directory");
    path_ = pattern;
  }
  ~ScratchDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::string& Path() const { return path_; }

  // Writes the bytes to name (relative to the directory); the full path.
  std::string Write(std::string_view name, const std::uint8_t* data, std::size_t size) const {
    const std::string full = path_ + "/" + std::string(name);
    std::ofstream out(full, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    out.close();
    Check(!out.fail(), "scratch file not written");
    return full;
  }

 private:
  std::string path_;
};

// The one scratch directory of the process.
inline const ScratchDir& Scratch() {
  static const ScratchDir dir;
  return dir;
}

// Takes bytes from the front of a fuzz input.
class InputReader {
 public:
  InputReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  std::uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
  std::uint16_t Word() {
    const std::uint16_t low = Byte();
    return static_cast<std::uint16_t>(low | (Byte() << 8));
  }
  // Up to n bytes, fewer at the end.
  std::string_view Bytes(std::size_t n) {
    const std::size_t take = n < size_ - pos_ ? n : size_ - pos_;
    const std::string_view part(reinterpret_cast<const char*>(data_ + pos_), take);
    pos_ += take;
    return part;
  }
  std::string_view Rest() { return Bytes(size_ - pos_); }
  bool Empty() const { return pos_ >= size_; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

}  // namespace zepc::fuzz
