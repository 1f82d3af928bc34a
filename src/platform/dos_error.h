// The error numbers the program prints, as MS-DOS numbered them.
#pragma once

namespace zepc {

constexpr int DOS_OK = 0;
constexpr int DOS_FILE_NOT_FOUND = 2;
constexpr int DOS_PATH_NOT_FOUND = 3;
constexpr int DOS_TOO_MANY_OPEN_FILES = 4;
constexpr int DOS_ACCESS_DENIED = 5;       // also a read-only file system, a directory for a file
constexpr int DOS_INVALID_HANDLE = 6;      // an operation on a file that is not open
constexpr int DOS_GENERAL_FAILURE = 31;    // any system error without a closer number
constexpr int DOS_READ_PAST_END = 100;     // the file ended inside a field that is read
constexpr int DOS_DISK_WRITE_ERROR = 101;  // the disk is full or a write was cut short

// Maps a POSIX errno value to the DOS number printed for it:
//   ENOENT -> 2; ENOTDIR, ENAMETOOLONG, ELOOP -> 3; EMFILE, ENFILE -> 4;
//   EACCES, EPERM, EROFS, EISDIR, ETXTBSY, EBUSY -> 5; EBADF -> 6;
//   ENOSPC, EDQUOT, EFBIG -> 101; 0 -> 0; anything else -> 31.
// ENOENT on a directory of the path is told apart by DosErrorForPath.
int DosErrorFromErrno(int errnoValue);

}  // namespace zepc
