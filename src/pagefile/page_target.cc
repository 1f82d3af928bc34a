/*
 * Chooses the path a page is written to, refusing to replace an existing file unless forced.
 */
#include "pagefile/page_target.h"

#include "platform/dos_path.h"

namespace zepc {

std::string NameAsFound(const std::string& requested, const std::string& found) {
  return found == requested ? requested : requested + " (as " + found + ")";
}

bool ChoosePageTarget(const std::string& output, bool force, std::string& target,
                      std::string& error) {
  const std::string found = FindPathWithoutCase(output);
  // Set before the refusal below, so the caller learns the existing file's name even when the
  // result is false.
  target = found.empty() ? output : found;
  if (found.empty() || force || IsDeviceOrPipe(found)) return true;
  error = NameAsFound(output, found) +
          " already exists: give --force to replace it, or another name with -o";
  return false;
}

}  // namespace zepc
