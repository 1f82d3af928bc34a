#include "import/import_files.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>

#include "import/import_videotex.h"
#include "import/page_downloads.h"
#include "pagefile/page_format.h"
#include "pagefile/page_reader.h"
#include "pagefile/page_target.h"
#include "pagefile/page_writer.h"
#include "platform/byte_stream.h"
#include "platform/dos_path.h"
#include "platform/file_replacement.h"

namespace zepc {
namespace {

std::string InputName(const std::string& path) {
  return path == "-" ? "standard input" : path;
}

// The files the import reads, as the file system knows them.
std::vector<FileId> InputIds(const std::vector<std::string>& files) {
  std::vector<FileId> ids;
  for (const std::string& file : files) {
    FileId id;
    if (file == "-" ? IdentifyDescriptor(STDIN_FILENO, id) : IdentifyPath(file, id))
      ids.push_back(id);
  }
  return ids;
}

// Where the page goes, or false with the reason it may not: never over one of
// the files imported, never over an existing page unasked.
bool ChooseTarget(const ImportRequest& request, const std::vector<FileId>& inputs,
                  std::string& target, std::string& error) {
  const std::string found = FindPathWithoutCase(request.output);
  FileId id;
  if (!found.empty() && !IsDeviceOrPipe(found) && IdentifyPath(found, id) &&
      std::find(inputs.begin(), inputs.end(), id) != inputs.end()) {
    error = "the page file " + NameAsFound(request.output, found) +
            " is one of the files to import: name another with -o";
    return false;
  }
  return ChoosePageTarget(request.output, request.force, target, error);
}

// Feeds one file to the import as it is read.
bool DecodeFile(const std::string& path, VideotexImport& import, std::string& error) {
  ByteStream stream;
  std::string chunk;
  int failure = stream.Open(path);
  if (failure == 0) failure = stream.ReadAtLeast(PAGE_SIGNATURE_SIZE, chunk);
  if (failure == 0 && StartsWithPageSignature(chunk)) {
    error = "cannot import " + InputName(path) +
            ": it is a page file, not a videotex stream (zepc compiles it)";
    return false;
  }
  while (failure == 0 && !chunk.empty() && stream.Total() <= STREAM_BYTES_MAX) {
    import.Feed(chunk);
    failure = stream.Read(chunk);
  }
  if (failure != 0) {
    error = "cannot read " + InputName(path) + ": " + std::strerror(failure);
    return false;
  }
  if (stream.Total() <= STREAM_BYTES_MAX) return true;
  error = "cannot read " + InputName(path) + ": larger than " + std::to_string(STREAM_BYTES_MAX) +
          " bytes";
  return false;
}

// The file beside the page that holds its downloads: the page's name, cut
// to eight characters as a chained name must be short, with DOWNLOADS_EXTENSION.
constexpr char DOWNLOADS_EXTENSION[] = ".DRC";
constexpr std::size_t DOWNLOADS_STEM_MAX = 8;

std::string DownloadsName(const std::string& target) {
  const std::size_t slash = target.find_last_of('/');
  std::string stem = target.substr(slash == std::string::npos ? 0 : slash + 1);
  const std::size_t dot = stem.find_last_of('.');
  if (dot != std::string::npos && dot > 0) stem.resize(dot);
  if (stem.size() > DOWNLOADS_STEM_MAX) stem.resize(DOWNLOADS_STEM_MAX);
  for (char& c : stem)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return stem + DOWNLOADS_EXTENSION;
}

std::string DownloadsPath(const std::string& target, const std::string& name) {
  const std::size_t slash = target.find_last_of('/');
  return slash == std::string::npos ? name : target.substr(0, slash + 1) + name;
}

// Writes the chained file of the downloads, under the rules of the page.
bool SaveDownloads(const ImportRequest& request, const std::string& path, const std::string& bytes,
                   const ReplaceOptions& replace, std::string& error) {
  const std::string found = FindPathWithoutCase(path);
  if (!found.empty() && !request.force) {
    error = found +
            " already exists (it would hold the page's downloaded characters): give "
            "--force to replace it";
    return false;
  }
  const int failure = ReplaceFileContent(found.empty() ? path : found, bytes, replace);
  if (failure == 0) return true;
  error = "cannot write " + path + ": " + ReplaceErrorText(failure);
  return false;
}

}  // namespace

bool ImportFiles(const ImportRequest& request, std::vector<std::string>& warnings,
                 std::string& error, std::string* writtenPath) {
  ReplaceOptions replace = DevicesInPlace();
  replace.inputs = InputIds(request.files);
  auto grid = std::make_unique<ScreenGrid>();
  VideotexImport import(*grid);
  for (const std::string& file : request.files)
    if (!DecodeFile(file, import, error)) return false;
  // Checked once the files are read, so that a page file given to import is
  // told as such rather than as an output in the way.
  std::string target;
  if (!ChooseTarget(request, replace.inputs, target, error)) return false;
  auto page = std::make_unique<PageImage>();
  import.Finish(*page, warnings);
  ChooseImportSettings({*grid, import.Display()}, *page,
                       request.compare ? request.compare : CellsThatDiffer, warnings);
  const std::string downloadsName = DownloadsName(target);
  const CarriedDownloads carried = CarryDownloads(*grid, downloadsName, *page, warnings);
  if (!carried.chainedLoading.empty() &&
      !SaveDownloads(request, DownloadsPath(target, downloadsName), carried.chainedLoading, replace,
                     error))
    return false;
  if (!SavePage(target, *page, error, replace)) return false;
  if (writtenPath != nullptr) *writtenPath = target;
  return true;
}

}  // namespace zepc
