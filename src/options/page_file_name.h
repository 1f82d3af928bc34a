// The directory and base name of the page file named on the command line.
#pragma once

#include <string>
#include <string_view>

namespace zepc {

constexpr std::size_t PAGE_DIR_MAX = 67;
constexpr std::size_t PAGE_NAME_MAX = 8;

struct PageFileName {
  std::string pageDir;   // up to and including the last separator, or empty
  std::string pageName;  // without extension; empty when no page file was named
};

// Splits a page-file token: the directory runs up to and including the last
// "\", ":" or "/" (cut to 67), the base name up to the first "." after it (cut
// to 8); the extension is dropped. Lengths count UTF-8 characters, and a cut
// never falls inside one.
PageFileName SplitPageFileName(std::string_view token);

}  // namespace zepc
