// Where the tests find the source tree and the built program, and the files
// they make and read.
#pragma once

#include <set>
#include <string>

namespace zepc::testing {

// The project's source directory.
std::string SourceDir();
// The zepc program built beside the tests.
std::string ProgramPath();

// A new empty directory under the system's temporary directory, removed with
// everything in it when the object goes away.
// The whole content of a file ("" when it cannot be read).
std::string ReadText(const std::string& path);
// The names in a directory.
std::set<std::string> Entries(const std::string& dir);

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& Path() const { return path_; }
  // Writes a file (path relative to the directory) and returns its full path.
  std::string WriteFile(const std::string& name, const std::string& bytes) const;

 private:
  std::string path_;
};

}  // namespace zepc::testing
