// Finding and opening the configuration file "ZEPC.CFG".
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_io.h"

namespace zepc {

constexpr std::string_view CONFIG_FILE_NAME = "ZEPC.CFG";

// One place where the configuration file may be.
struct ConfigFileCandidate {
  std::string name;  // a DOS-style name
  // True: the name is found whatever its case, as every name the user types
  // is. False: only the name as written and in lower case are tried, each by
  // one open, so that a directory such as /usr/bin is never listed.
  bool anyCase;

  bool operator==(const ConfigFileCandidate&) const = default;
};

// The places tried, in order: the current directory (any case), the
// program's own directory (when known), then the name alone again and each
// entry of the search list joined with the name. Empty entries of the list
// are skipped.
std::vector<ConfigFileCandidate> ConfigFileCandidates(std::string_view programDirectory,
                                                      const std::optional<std::string>& searchList);

// Opens the first candidate for this process (its directory and "PATH") that
// opens as a text file; a missing, unreadable or directory entry is passed
// over. False when there is no configuration file, which is not an error.
bool OpenConfigFile(TextFile& file);

}  // namespace zepc
