// Whole files read into memory, and scratch copies of bytes for readers that
// take a file name.
#pragma once

#include <string>
#include <string_view>

namespace zepc {

// The whole content of a file, or of standard input for "-". False with a
// message in error ("cannot read x.vdt: No such file or directory").
bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& error);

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
