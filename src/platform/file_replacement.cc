#include "platform/file_replacement.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/temporary_cleanup.h"

namespace zepc {
namespace {

// Names tried for a named temporary file before giving up: another process
// or a planted link may hold the first ones.
constexpr int TEMPORARY_NAME_TRIES = 100;

FileId IdOf(const struct stat& info) {
  return {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
}

// "<base>.<pid>.TMP", then "<base>.<pid>.<n>.TMP"; the base is shortened
// when the whole would be too long a name.
std::string TemporaryName(const std::string& base, int attempt) {
  std::string suffix = ".";
  suffix += std::to_string(getpid());
  if (attempt > 0) {
    suffix += '.';
    suffix += std::to_string(attempt);
  }
  suffix += ".TMP";
  return base.substr(0, NAME_MAX - std::min<std::size_t>(suffix.size(), NAME_MAX)) + suffix;
}

// The unprivileged way to give a name to a file made with O_TMPFILE.
bool CanLinkUnnamedFiles() {
  return access("/proc/self/fd", X_OK) == 0;
}

}  // namespace

bool IdentifyPath(const std::string& path, FileId& id) {
  struct stat info;
  if (stat(path.c_str(), &info) != 0) return false;
  id = IdOf(info);
  return true;
}

bool IdentifyDescriptor(int fd, FileId& id) {
  struct stat info;
  if (fstat(fd, &info) != 0) return false;
  id = IdOf(info);
  return true;
}

FileReplacement::FileReplacement(ReplaceOptions options) : options_(std::move(options)) {}

FileReplacement::~FileReplacement() {
  Discard();
}

int FileReplacement::Open(const std::string& target) {
  Discard();
  if (target.empty()) return ENOENT;
  if (target.back() == '/') return EISDIR;
  target_ = target;
  struct stat info;
  const bool exists = stat(target.c_str(), &info) == 0;
  if (exists) {
    // Only a file can be lost: a device read as an input (standard input on
    // /dev/null) may still be written.
    const FileId id = IdOf(info);
    if (S_ISREG(info.st_mode) &&
        std::find(options_.inputs.begin(), options_.inputs.end(), id) != options_.inputs.end())
      return REPLACE_IS_AN_INPUT;
    if (S_ISDIR(info.st_mode)) return EISDIR;
    if (!S_ISREG(info.st_mode)) {
      if (!options_.devicesInPlace) return REPLACE_NOT_A_FILE;
      fd_ = open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
      if (fd_ < 0) return errno;
      inPlace_ = true;
      return REPLACE_OK;
    }
    // A rename would replace a read-only file; a write in place would not.
    if (access(target.c_str(), W_OK) != 0) return errno;
  }
  const std::size_t slash = target.rfind('/');
  directory_ = slash == std::string::npos ? "." : (slash == 0 ? "/" : target.substr(0, slash));
  // The handle finds the temporary file again to remove it, even when the
  // directory is moved meanwhile.
  dirFd_ = open(directory_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd_ < 0) return errno;
  if (options_.unnamedTemporary && CanLinkUnnamedFiles()) {
    fd_ = openat(dirFd_, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    unnamed_ = fd_ >= 0;
  }
  // Without O_TMPFILE (or when it fails) the file gets a name at once; a
  // failure there is the one to report.
  if (!unnamed_) {
    const int error = MakeNamedTemporary();
    if (error != REPLACE_OK) {
      Discard();
      return error;
    }
  }
  if (exists) fchmod(fd_, info.st_mode & 07777);
  return REPLACE_OK;
}

int FileReplacement::MakeNamedTemporary() {
  const std::string base = target_.substr(target_.rfind('/') + 1);
  for (int attempt = 0; attempt < TEMPORARY_NAME_TRIES; ++attempt) {
    const std::string name = TemporaryName(base, attempt);
    CleanupSignalsBlocked blocked;
    // O_EXCL fails on any entry of that name, a link included, dangling or not.
    fd_ = openat(dirFd_, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd_ >= 0) {
      temporaryName_ = name;
      slot_ = NoteTemporaryFile(dirFd_, name.c_str());
      return REPLACE_OK;
    }
    if (errno != EEXIST) return errno;
  }
  return EEXIST;
}

int FileReplacement::NameTheTemporary() {
  const std::string base = target_.substr(target_.rfind('/') + 1);
  const std::string self = "/proc/self/fd/" + std::to_string(fd_);
  for (int attempt = 0; attempt < TEMPORARY_NAME_TRIES; ++attempt) {
    const std::string name = TemporaryName(base, attempt);
    CleanupSignalsBlocked blocked;
    // By the directory's path, not its handle: a directory moved away since
    // Open makes the write fail rather than land elsewhere.
    if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, (directory_ + "/" + name).c_str(),
               AT_SYMLINK_FOLLOW) == 0) {
      temporaryName_ = name;
      slot_ = NoteTemporaryFile(dirFd_, name.c_str());
      return REPLACE_OK;
    }
    if (errno != EEXIST) return errno;
  }
  return EEXIST;
}

int FileReplacement::Write(const void* bytes, std::size_t n) {
  if (fd_ < 0) return EBADF;
  const auto* p = static_cast<const std::uint8_t*>(bytes);
  while (n > 0) {
    const ssize_t written = write(fd_, p, n);
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (written == 0) return ENOSPC;
    p += written;
    n -= static_cast<std::size_t>(written);
  }
  return REPLACE_OK;
}

int FileReplacement::Sync(int fd) const {
  if ((options_.sync ? options_.sync : fsync)(fd) == 0) return REPLACE_OK;
  // A file system that cannot flush has nothing to flush.
  return errno == EINVAL || errno == ENOTSUP ? REPLACE_OK : errno;
}

int FileReplacement::Commit() {
  if (fd_ < 0) return EBADF;
  // The bytes are on the disk before the new name points at them: without
  // this, some file systems may keep the rename and lose the content.
  int error = inPlace_ ? REPLACE_OK : Sync(fd_);
  if (error == REPLACE_OK && unnamed_) error = NameTheTemporary();
  // A write error may show only when the file is closed.
  if (close(fd_) != 0 && error == REPLACE_OK && errno != EINTR) error = errno;
  fd_ = -1;
  if (error == REPLACE_OK && !inPlace_ &&
      std::rename((directory_ + "/" + temporaryName_).c_str(), target_.c_str()) != 0)
    error = errno;
  if (error == REPLACE_OK) temporaryName_.clear();
  // The rename lasts once the directory is flushed. The new file is in place
  // already, whole: a failure here is not one of the write.
  if (error == REPLACE_OK && !inPlace_) Sync(dirFd_);
  Discard();
  return error;
}

void FileReplacement::Discard() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  if (!temporaryName_.empty() && dirFd_ >= 0) unlinkat(dirFd_, temporaryName_.c_str(), 0);
  temporaryName_.clear();
  ForgetTemporaryFile(slot_);
  slot_ = -1;
  if (dirFd_ >= 0) close(dirFd_);
  dirFd_ = -1;
  inPlace_ = false;
  unnamed_ = false;
}

std::string ReplaceErrorText(int error) {
  if (error == REPLACE_IS_AN_INPUT) return "it is one of the files read";
  if (error == REPLACE_NOT_A_FILE) return "not a regular file";
  return std::strerror(error);
}

int ReplaceFileContent(const std::string& target, std::string_view bytes,
                       const ReplaceOptions& options) {
  FileReplacement file(options);
  int error = file.Open(target);
  if (error == REPLACE_OK) error = file.Write(bytes.data(), bytes.size());
  if (error == REPLACE_OK) error = file.Commit();
  return error;
}

}  // namespace zepc
