#include "vdt/output_names.h"

#include <algorithm>
#include <filesystem>
#include <string_view>

#include "options/page_file_name.h"
#include "platform/dos_path.h"
#include "platform/utf8_text.h"

namespace zepc {
namespace {

struct KindName {
  WrittenKind kind;
  std::string_view extension;  // the one a new name should take
  std::string_view what;       // what the file holds, for messages
};

constexpr KindName KIND_NAMES[] = {
    {WrittenKind::PAGE, ".zep", "a page file"},
    {WrittenKind::STREAM, ".vdt", "a videotex stream"},
    {WrittenKind::PNG, ".png", "a PNG picture"},
    {WrittenKind::GIF, ".gif", "a GIF animation"},
};

// The extensions of the kinds vdt reads or writes; a stream or a page may
// take no name that ends in one of another kind.
constexpr std::string_view KNOWN_EXTENSIONS[] = {".zep", ".vdt", ".png", ".gif", ".jpg", ".jpeg"};

const KindName& NameOf(WrittenKind kind) {
  return *std::find_if(std::begin(KIND_NAMES), std::end(KIND_NAMES),
                       [kind](const KindName& k) { return k.kind == kind; });
}

std::string LowerExtension(const std::string& path) {
  std::string ext = std::filesystem::path(path).extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext;
}

bool NameFits(const std::string& extension, const KindName& kind) {
  if (kind.kind == WrittenKind::PNG || kind.kind == WrittenKind::GIF)
    return extension == kind.extension;
  const bool known = std::find(std::begin(KNOWN_EXTENSIONS), std::end(KNOWN_EXTENSIONS),
                               extension) != std::end(KNOWN_EXTENSIONS);
  return !known || extension == kind.extension;
}

// Standard output by name, or a device or pipe: not a file that keeps a kind.
bool HoldsNoFile(const std::string& path) {
  return path == "-" || IsDeviceOrPipe(path);
}

}  // namespace

std::string OutputNameMismatch(const std::string& path, WrittenKind kind) {
  const KindName& name = NameOf(kind);
  if (path.empty() || HoldsNoFile(path) || NameFits(LowerExtension(path), name)) return {};
  return "the output " + path + " would hold " + std::string(name.what) +
         ": give it a name ending in " + std::string(name.extension);
}

std::string PageNameWarning(const std::string& path) {
  const std::filesystem::path written(path);
  const std::string base = written.filename().string();
  if (HoldsNoFile(path) || ZepcLoadsPageNamed(base)) return {};
  const std::string lookedFor = PageFileLookedFor(base);
  std::string instead = "it would read no page name from it";
  if (!lookedFor.empty())
    instead = "it would look for " + (written.parent_path() / UpperCaseUtf8(lookedFor)).string();
  return "zepc cannot load " + path + " by that name: " + instead +
         " (a page name has at most 8 characters before .ZEP, and no '.', '-', '/' or space)";
}

}  // namespace zepc
