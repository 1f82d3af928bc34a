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

// The page file's name as zepc loads it (found in any case): PageDir +
// PageName + ".ZEP", whatever extension was typed.
std::string PageFilePath(const PageFileName& pageFile);

// The page file zepc looks for when a file's name (without its directory) is
// typed as its page-file parameter: the name that the first option token of
// it gives, as PageFilePath builds it ("long_nam.ZEP" for "long_name.zep",
// "my.ZEP" for "my-page.zep", where "-page" starts an option). Empty when
// the name gives no page name (it starts with "/" or "-", or its base name is
// empty).
std::string PageFileLookedFor(std::string_view fileName);

// True when typing the file's name (without its directory) to zepc loads that
// very file: PageFileLookedFor gives the name back, in any case, and no "\\"
// in it makes a directory of its start.
bool ZepcLoadsPageNamed(std::string_view fileName);

}  // namespace zepc
