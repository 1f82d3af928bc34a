#include "platform/dos_path.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "platform/dos_error.h"
#include "platform/utf8_text.h"

namespace zepc {
namespace {

bool IsSeparator(char c) {
  return c == '\\' || c == '/';
}

// Names are UTF-8 text: é and É are one letter in two cases, as e and E are.
// A letter and its capital take as many bytes, so names of different lengths
// never match.
bool SameWithoutCase(std::string_view entry, std::string_view upperName) {
  return entry.size() == upperName.size() && UpperCaseUtf8(entry) == upperName;
}

bool EntryExists(const std::string& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0;
}

// The entry of directory that matches name without regard to case; empty when
// none does. The names are sorted so that the choice does not depend on the
// order in which the file system lists them.
std::string FindWithoutCase(const std::string& directory, std::string_view name) {
  DIR* dir = opendir(directory.empty() ? "." : directory.c_str());
  if (dir == nullptr) return {};
  const std::string upperName = UpperCaseUtf8(name);
  std::vector<std::string> matches;
  while (const dirent* entry = readdir(dir)) {
    if (SameWithoutCase(entry->d_name, upperName)) matches.emplace_back(entry->d_name);
  }
  closedir(dir);
  if (matches.empty()) return {};
  return *std::min_element(matches.begin(), matches.end());
}

}  // namespace

std::string ResolveDosPath(std::string_view dosName) {
  // Built from a count and a character: g++ 12 at -O3 mistakes assigning
  // "/" here for an overlapping copy (-Wrestrict) once the loop is inlined.
  const bool absolute = !dosName.empty() && IsSeparator(dosName.front());
  std::string path(absolute ? 1 : 0, '/');
  bool searching = true;
  std::size_t start = 0;
  while (start < dosName.size()) {
    std::size_t end = start;
    while (end < dosName.size() && !IsSeparator(dosName[end]))
      ++end;
    const std::string_view component = dosName.substr(start, end - start);
    start = end + 1;
    if (component.empty()) continue;
    // The directory the component is looked up in, as it stands before it.
    const std::string directory = path;
    if (!path.empty() && path.back() != '/') path.push_back('/');
    const std::size_t componentStart = path.size();
    path.append(component);
    if (!searching || component == "." || component == "..") continue;
    if (EntryExists(path)) continue;
    const std::string found = FindWithoutCase(directory, component);
    if (found.empty()) {
      // Nothing further down can exist: the rest is kept as written.
      searching = false;
      continue;
    }
    path.replace(componentStart, std::string::npos, found);
  }
  if (!dosName.empty() && IsSeparator(dosName.back()) && !path.empty() && path.back() != '/')
    path.push_back('/');
  return path;
}

std::string FindPathWithoutCase(const std::string& path) {
  if (path.empty()) return {};
  if (EntryExists(path)) return path;
  const std::size_t slash = path.rfind('/');
  const std::string directory = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  const std::string found =
      FindWithoutCase(directory, slash == std::string::npos ? path : path.substr(slash + 1));
  return found.empty() ? std::string() : directory + found;
}

bool FileExists(std::string_view dosName) {
  const std::string path = ResolveDosPath(dosName);
  if (path.empty()) return false;
  struct stat info;
  return stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

int DosErrorForPath(int errnoValue, const std::string& systemPath) {
  if (errnoValue != ENOENT) return DosErrorFromErrno(errnoValue);
  std::string directory = systemPath;
  while (!directory.empty() && directory.back() == '/')
    directory.pop_back();
  const std::size_t cut = directory.rfind('/');
  if (cut == std::string::npos) return DOS_FILE_NOT_FOUND;  // in the current directory
  directory.erase(cut == 0 ? 1 : cut);
  struct stat info;
  if (stat(directory.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return DOS_FILE_NOT_FOUND;
  return DOS_PATH_NOT_FOUND;
}

bool SystemPathExists(const std::string& path) {
  return access(path.c_str(), F_OK) == 0;
}

bool IsDeviceOrPipe(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 &&
         (S_ISCHR(info.st_mode) || S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode));
}

}  // namespace zepc
