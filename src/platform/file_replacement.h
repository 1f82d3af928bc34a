// Writing a file whole or not at all: the bytes go to a new temporary file
// beside the target, which then takes the target's place in one rename. A
// failed or interrupted write leaves any previous file as it was, two writers
// at once never mix their bytes, and the temporary file is created
// exclusively, never through a link planted at its name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zepc {

// A file as the file system knows it, whatever name or link reaches it.
struct FileId {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  bool operator==(const FileId&) const = default;
};

// The file a path names (links followed); false when there is none.
bool IdentifyPath(const std::string& path, FileId& id);
// The file open as fd; false when fd is not open.
bool IdentifyDescriptor(int fd, FileId& id);

// The failures of FileReplacement, besides errno values (which are positive).
constexpr int REPLACE_OK = 0;
constexpr int REPLACE_IS_AN_INPUT = -1;  // the target is one of ReplaceOptions::inputs
constexpr int REPLACE_NOT_A_FILE = -2;   // a device, pipe or socket, not written in place

struct ReplaceOptions {
  // Files the run reads: the target is never one of them.
  std::vector<FileId> inputs;
  // A device, pipe or socket at the target is written straight (standard
  // output named as a file, a terminal); otherwise it is refused.
  bool devicesInPlace = false;
  // The temporary file is first made without a name (O_TMPFILE) where the
  // file system allows it, so that not even SIGKILL leaves it behind; false
  // always gives it a name from the start. A test seam.
  bool unnamedTemporary = true;
  // Flushes a file or a directory to the disk, as fsync does (0, or -1 with
  // errno); null is fsync itself. A test seam.
  int (*sync)(int fd) = nullptr;
};

// The options of an output the user names, as pictures and streams are: a
// device or pipe there (/dev/stdout, a terminal) is written straight.
inline ReplaceOptions DevicesInPlace() {
  ReplaceOptions options;
  options.devicesInPlace = true;
  return options;
}

// One replacement of one file. Open, Write as often as needed, then Commit;
// a replacement not committed is discarded when the object goes away. Every
// call gives 0 or a failure: an errno value or one of the REPLACE_ values.
class FileReplacement {
 public:
  explicit FileReplacement(ReplaceOptions options = {});
  ~FileReplacement();
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  // Checks the target (a path of this system) and makes the temporary file.
  // An existing target must be a regular file that may be written (EACCES
  // otherwise), not a directory (EISDIR) and none of the inputs; the new file
  // takes its permissions. A missing directory gives ENOENT or ENOTDIR.
  int Open(const std::string& target);
  // Writes all n bytes (ENOSPC when the disk takes none).
  int Write(const void* bytes, std::size_t n);
  // Puts the file in the target's place: its bytes are flushed to the disk
  // first and the directory after the rename, so that after a power cut the
  // target is the previous file or the new one, never an empty one. On
  // failure nothing is left.
  int Commit();
  // Removes the temporary file; the target is left as it was.
  void Discard();

 private:
  int MakeNamedTemporary();
  int NameTheTemporary();
  int Sync(int fd) const;

  ReplaceOptions options_;
  std::string target_;
  std::string directory_;      // the target's directory, "." for the current one
  std::string temporaryName_;  // in directory_; empty while the file has no name
  int fd_ = -1;
  int dirFd_ = -1;
  int slot_ = -1;  // the temporary file's slot for the signal cleanup
  bool inPlace_ = false;
  bool unnamed_ = false;
};

// The reason for a failure in words: the system's text of an errno value,
// "it is one of the files read", "not a regular file".
std::string ReplaceErrorText(int error);

// The whole replacement with these bytes; 0 or a failure as above.
int ReplaceFileContent(const std::string& target, std::string_view bytes,
                       const ReplaceOptions& options = {});

}  // namespace zepc
