#include "platform/process.h"

#include <unistd.h>

#include <cstdlib>

namespace zepc {

std::string ProgramDirectory() {
  // The link's target can be longer than any first guess: grow until it fits.
  std::string path(256, '\0');
  for (;;) {
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
    if (length < 0) return {};
    if (static_cast<std::size_t>(length) < path.size()) {
      path.resize(static_cast<std::size_t>(length));
      break;
    }
    path.resize(path.size() * 2);
  }
  const std::size_t cut = path.rfind('/');
  if (cut == std::string::npos) return {};
  path.resize(cut + 1);
  return path;
}

std::optional<std::string> GetEnvironment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

}  // namespace zepc
