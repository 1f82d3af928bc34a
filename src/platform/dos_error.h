// The error numbers the program prints, as MS-DOS numbered them.
#pragma once

namespace zepc {

constexpr int DOS_OK = 0;
constexpr int DOS_FILE_NOT_FOUND = 2;
constexpr int DOS_PATH_NOT_FOUND = 3;
constexpr int DOS_TOO_MANY_OPEN_FILES = 4;
constexpr int DOS_ACCESS_DENIED = 5;   // also a read-only file system, a directory for a file
constexpr int DOS_READ_PAST_END = 100;  // the file ended inside a field that is read

// Maps a POSIX errno value to the DOS number printed for it.
int DosErrorFromErrno(int errnoValue);

}  // namespace zepc
