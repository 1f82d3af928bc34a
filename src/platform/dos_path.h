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
std::string ResolveDosPath(std::string_view dosName);

// True when the name is an existing file (not a directory).
bool FileExists(std::string_view dosName);

}  // namespace zepc
