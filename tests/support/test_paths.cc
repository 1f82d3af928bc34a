/*
 * Gives the tests their paths, small file helpers and a scratch directory that lives as long as
 * its TempDir object.
 */
#include "support/test_paths.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace zepc::testing {

std::string SourceDir() {
  return ZEPC_SOURCE_DIR;
}
std::string ProgramPath() {
  return ZEPC_BINARY;
}

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::set<std::string> Entries(const std::string& dir) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    names.insert(entry.path().filename().string());
  return names;
}

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "zepc-test-XXXXXX").string();
  // mkdtemp writes the unique name over the X's in pattern itself, so path_ is taken from it only
  // afterwards.
  if (mkdtemp(pattern.data()) == nullptr) {
    std::perror("mkdtemp");
    std::abort();  // no test can go on without its directory
  }
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  // The error_code overload reports a file system error without throwing, which in a destructor
  // would end the program.
  std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::WriteFile(const std::string& name, const std::string& bytes) const {
  // The name may hold subdirectories, as in "a/b.txt", which are made next; an absolute name would
  // replace path_ instead of going under it.
  const std::filesystem::path full = std::filesystem::path(path_) / name;
  std::filesystem::create_directories(full.parent_path());
  std::ofstream out(full, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return full.string();
}

}  // namespace zepc::testing
