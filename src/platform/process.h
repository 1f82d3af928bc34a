// What the process knows of itself and its environment.
#pragma once

#include <optional>
#include <string>

namespace zepc {

// The separator of the entries of "PATH" on this system.
constexpr char PATH_LIST_SEPARATOR = ':';

// The directory of the program's own file, ending with "/", or empty when the
// system does not tell.
std::string ProgramDirectory();

std::optional<std::string> GetEnvironment(const char* name);

}  // namespace zepc
