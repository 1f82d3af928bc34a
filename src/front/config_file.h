// Finding and opening the configuration file "ZEPC.CFG".
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_io.h"

namespace zepc {

constexpr std::string_view CONFIG_FILE_NAME = "ZEPC.CFG";

// The places tried, in order: the current directory, the program's own
// directory (when known, ending with a separator), then the name alone again
// and each entry of the search list joined with the name. Empty entries of
// the list are skipped.
std::vector<std::string> ConfigFileCandidates(std::string_view programDirectory,
                                              const std::optional<std::string>& searchList);

// Opens the first candidate for this process (its directory and "PATH") that
// opens as a text file; a missing, unreadable or directory entry is passed
// over. False when there is no configuration file, which is not an error.
bool OpenConfigFile(TextFile& file);

}  // namespace zepc
