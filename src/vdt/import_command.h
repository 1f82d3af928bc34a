// vdt import: the screen that videotex files leave, written as a page file.
#pragma once

#include <functional>
#include <string>

namespace zepc {

// Tells whether a page file of that name (in the current directory) is
// already there, in any case.
using NameTaken = std::function<bool(const std::string& name)>;

// The page file written when no -o is given, in the current directory: one
// that `zepc NAME` loads. The first file's name without its directory and its
// extension, each ".", "-", space, "\" or ":" made "_" (zepc ends a page
// name or starts an option there), cut to 8 characters, then ".ZEP";
// "PAGE.ZEP" when nothing is left. A name that had to be cut and is taken
// ends in "~1", "~2" and so on (the first free one, the name cut shorter to
// make room: "bwanaf~1.ZEP"), so that files of one long prefix make pages of
// their own; one that fits whole stays as it is. Empty for standard input.
std::string DefaultPagePath(const std::string& firstFile, const NameTaken& taken);

}  // namespace zepc
