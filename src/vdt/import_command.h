// vdt import: the screen that videotex files leave, written as a page file.
#pragma once

#include <string>

namespace zepc {

// The page file written when no -o is given: the first file's name without
// its directory and with its extension replaced by ".ZEP", in the current
// directory; empty for standard input.
std::string DefaultPagePath(const std::string& firstFile);

}  // namespace zepc
