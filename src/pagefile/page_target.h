// Where a page file is written: over the file zepc would find for its name,
// whatever that file's case, and only when the user asked for it.
#pragma once

#include <string>

namespace zepc {

// The name of an existing file for messages: "T.ZEP", or "T.ZEP (as t.zep)"
// when it was found in another case.
std::string NameAsFound(const std::string& requested, const std::string& found);

// The file a page named output (a path of this system) goes to: the existing
// one found by that name in any case, as zepc finds a page, else output as
// written. An existing file is taken only when force is set, or when it is a
// device or pipe (nothing to lose there); otherwise false with the message
// ("T.ZEP (as t.zep) already exists: give --force to replace it, or another
// name with -o").
bool ChoosePageTarget(const std::string& output, bool force, std::string& target,
                      std::string& error);

}  // namespace zepc
