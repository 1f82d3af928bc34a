// DOS-style names on a POSIX file system: "\" and "/" both separate
// directories, and existing names are found without regard to case.
#pragma once

#include <string>
#include <string_view>

namespace zepc {

// This system's path for a DOS-style name. Every component that exists is
// found case-insensitively, an exact match first; the components from the
// first one not found on are kept as written (so a new file gets its name as
// built).
// Components are joined with "/"; a name that starts with a separator stays
// absolute, empty components are dropped, a final separator is kept, and a
// drive prefix such as "C:" is an ordinary name. Of several entries that match
// only without regard to case, the first in byte order is taken.
std::string ResolveDosPath(std::string_view dosName);

// The entry that a path of this system names, its last component found as
// ResolveDosPath finds one (an exact match first, then without regard to
// case; the directory is taken as written); empty when there is none.
std::string FindPathWithoutCase(const std::string& path);

// True when the name is an existing file (not a directory).
bool FileExists(std::string_view dosName);

// True when this system's path, as written, names an existing entry of any
// kind: one system call, no search by case.
bool SystemPathExists(const std::string& path);

// True when this system's path names a device, pipe or socket (standard
// output named as a file, a terminal, /dev/null): it holds no file to lose.
bool IsDeviceOrPipe(const std::string& path);

// The DOS number for an errno met when opening the resolved path systemPath:
// ENOENT gives 2 when the file's directory exists and 3 when it does not.
int DosErrorForPath(int errnoValue, const std::string& systemPath);

}  // namespace zepc
