#include "front/config_file.h"

#include <algorithm>

#include "platform/dos_path.h"
#include "platform/process.h"

namespace zepc {
namespace {

std::string JoinDirectory(std::string_view directory, std::string_view name) {
  std::string path(directory);
  if (!path.empty() && path.back() != '/' && path.back() != '\\') path.push_back('/');
  path.append(name);
  return path;
}

// A DOS-style name as this system's path, separators turned to "/" and no
// name looked up in another case.
std::string AsWritten(std::string_view dosName) {
  std::string path(dosName);
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

std::string LowerCase(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

// Opens a fixed-case candidate: the name as written, then with the file name
// (not its directory) in lower case. A missing name costs one system call.
bool OpenAsWritten(TextFile& file, std::string_view dosName) {
  const std::string path = AsWritten(dosName);
  if (SystemPathExists(path) && file.OpenSystemPath(path) == 0) return true;
  const std::size_t nameStart = path.rfind('/') + 1;  // 0 when there is no "/"
  const std::string lower = path.substr(0, nameStart) + LowerCase(path.substr(nameStart));
  return lower != path && SystemPathExists(lower) && file.OpenSystemPath(lower) == 0;
}

}  // namespace

std::vector<ConfigFileCandidate> ConfigFileCandidates(
    std::string_view programDirectory, const std::optional<std::string>& searchList) {
  std::vector<ConfigFileCandidate> candidates;
  candidates.push_back({std::string(CONFIG_FILE_NAME), true});
  // The program's directory and the search list are the system's places, not
  // the user's: /usr/bin holds thousands of names, and listing it on every run
  // would cost more than the whole compilation.
  if (!programDirectory.empty())
    candidates.push_back({JoinDirectory(programDirectory, CONFIG_FILE_NAME), false});
  // The search along the list tries the name alone first, as the system's
  // own file search does (the current directory was already searched in
  // every case).
  candidates.push_back({std::string(CONFIG_FILE_NAME), false});
  if (!searchList) return candidates;
  std::string_view rest = *searchList;
  while (!rest.empty()) {
    const std::size_t cut = rest.find(PATH_LIST_SEPARATOR);
    const std::string_view entry = rest.substr(0, cut);
    // An empty entry would otherwise name the root directory.
    if (!entry.empty()) candidates.push_back({JoinDirectory(entry, CONFIG_FILE_NAME), false});
    if (cut == std::string_view::npos) break;
    rest.remove_prefix(cut + 1);
  }
  return candidates;
}

bool OpenConfigFile(TextFile& file) {
  for (const ConfigFileCandidate& candidate :
       ConfigFileCandidates(ProgramDirectory(), GetEnvironment("PATH"))) {
    if (candidate.anyCase ? file.Open(candidate.name) == 0 : OpenAsWritten(file, candidate.name))
      return true;
  }
  return false;
}

}  // namespace zepc
