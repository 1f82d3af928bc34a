#include "front/config_file.h"

#include "platform/process.h"

namespace zepc {
namespace {

std::string JoinDirectory(std::string_view directory, std::string_view name) {
  std::string path(directory);
  if (!path.empty() && path.back() != '/' && path.back() != '\\') path.push_back('/');
  path.append(name);
  return path;
}

}  // namespace

std::vector<std::string> ConfigFileCandidates(std::string_view programDirectory,
                                              const std::optional<std::string>& searchList) {
  std::vector<std::string> candidates;
  candidates.emplace_back(CONFIG_FILE_NAME);
  if (!programDirectory.empty())
    candidates.push_back(JoinDirectory(programDirectory, CONFIG_FILE_NAME));
  // The search along the list tries the name alone first, as the system's
  // own file search does.
  candidates.emplace_back(CONFIG_FILE_NAME);
  if (!searchList) return candidates;
  std::string_view rest = *searchList;
  while (!rest.empty()) {
    const std::size_t cut = rest.find(PATH_LIST_SEPARATOR);
    const std::string_view entry = rest.substr(0, cut);
    // An empty entry would otherwise name the root directory.
    if (!entry.empty()) candidates.push_back(JoinDirectory(entry, CONFIG_FILE_NAME));
    if (cut == std::string_view::npos) break;
    rest.remove_prefix(cut + 1);
  }
  return candidates;
}

bool OpenConfigFile(TextFile& file) {
  for (const std::string& candidate :
       ConfigFileCandidates(ProgramDirectory(), GetEnvironment("PATH"))) {
    if (file.Open(candidate) == 0) return true;
  }
  return false;
}

}  // namespace zepc
