#include "vdt/batch_files.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>

#include "platform/file_replacement.h"

namespace zepc {
namespace {

namespace fs = std::filesystem;

bool EndsCaseBlind(const std::string& name, std::string_view tail) {
  if (name.size() < tail.size()) return false;
  return std::equal(tail.begin(), tail.end(), name.end() - static_cast<std::ptrdiff_t>(tail.size()),
                    [](char t, char n) { return t == (n >= 'A' && n <= 'Z' ? n - 'A' + 'a' : n); });
}

bool IsBatchName(const std::string& name) {
  return EndsCaseBlind(name, ".vdt") || EndsCaseBlind(name, ".zep");
}

std::optional<FileId> IdOf(const std::string& path) {
  FileId id;
  if (!IdentifyPath(path, id)) return std::nullopt;
  return id;
}

struct Walk {
  const std::string& outDir;
  std::optional<FileId> outDirId;
  std::vector<BatchFile>& files;

  void Add(const std::string& input, const std::string& relative) {
    files.push_back({input, (fs::path(outDir) / OutputName(relative)).string(), ""});
  }

  // The files below dir (reached as path), relative names starting with
  // prefix, sorted by name; a directory that cannot be listed is a failure.
  void Directory(const std::string& path, const std::string& prefix) {
    std::error_code ec;
    std::vector<std::string> names;
    for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec))
      names.push_back(it->path().filename().string());
    if (ec) {
      files.push_back({path, "", "cannot read " + path + ": " + ec.message()});
      return;
    }
    std::sort(names.begin(), names.end());
    for (const std::string& name : names)
      Entry((fs::path(path) / name).string(), prefix + name);
  }

  void Entry(const std::string& path, const std::string& relative) {
    struct stat link;
    struct stat target;
    if (lstat(path.c_str(), &link) != 0) return;  // gone since it was listed
    const bool reached = stat(path.c_str(), &target) == 0;
    // Directories are walked where they are, never through a link, so that a
    // link cannot make the walk go round.
    if (S_ISDIR(link.st_mode)) {
      if (outDirId && IdOf(path) == outDirId) return;
      Directory(path, relative + "/");
      return;
    }
    if (!IsBatchName(relative) || (reached && S_ISDIR(target.st_mode))) return;
    if (reached && !S_ISREG(target.st_mode)) {
      files.push_back({path, "", "cannot read " + path + ": not a regular file"});
      return;
    }
    Add(path, relative);  // a dangling link fails when it is read
  }
};

// Marks the files whose output is an earlier file's output, or one of the
// inputs, as failures.
void MarkClashes(std::vector<BatchFile>& files) {
  std::vector<FileId> inputs;
  for (const BatchFile& f : files)
    if (const std::optional<FileId> id = IdOf(f.input)) inputs.push_back(*id);
  std::map<std::string, std::string> taken;  // output, by the input that has it
  for (BatchFile& f : files) {
    if (!f.failure.empty()) continue;
    const std::string key = fs::path(f.output).lexically_normal().string();
    const auto [it, fresh] = taken.emplace(key, f.input);
    const std::optional<FileId> id = IdOf(f.output);
    if (!fresh)
      f.failure = "cannot write " + f.output + ": it is also the output of " + it->second;
    else if (id && std::find(inputs.begin(), inputs.end(), *id) != inputs.end())
      f.failure = "cannot write " + f.output + ": it is one of the files read";
  }
}

}  // namespace

std::string OutputName(const std::string& name) {
  if (!EndsCaseBlind(name, ".zep")) return name;
  const std::string stem = name.substr(0, name.size() - 3);
  return stem + (name.ends_with("ZEP") ? "VDT" : "vdt");
}

std::vector<BatchFile> ListBatchFiles(const std::vector<std::string>& operands, bool walk,
                                      const std::string& outDir) {
  std::vector<BatchFile> files;
  Walk w{outDir, IdOf(outDir), files};
  for (const std::string& operand : operands) {
    std::error_code ec;
    if (fs::is_directory(operand, ec)) {
      if (walk)
        w.Directory(operand, "");
      else
        files.push_back({operand, "", operand + " is a directory: give -r to optimise its files"});
      continue;
    }
    const std::string name = fs::path(operand).filename().string();
    if (name.empty() || name == "." || name == "..")
      files.push_back({operand, "", "cannot read " + operand + ": not a file name"});
    else
      w.Add(operand, name);
  }
  MarkClashes(files);
  return files;
}

}  // namespace zepc
