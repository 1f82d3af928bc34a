/*
 * Turns the bytes of a page file into videotex codes and words the failures on the way. IsPageFile
 * tells whether bytes need this at all; CompilePageBytes then loads them into a page image,
 * derives the options from its header, and compiles. A failure at any of these steps ends the work
 * with a message that names the path.
 */
#include "vdt/page_codes.h"

#include <cstring>
#include <memory>

#include "compile/compile_page.h"
#include "compile/page_prologue.h"
#include "options/page_settings.h"
#include "pagefile/page_format.h"
#include "pagefile/page_reader.h"

namespace zepc {
namespace {

// Why a chained file could not be copied, in the program's words.
std::string ChainFailureReason(const CompileStatus& status) {
  switch (status.chainError) {
    case ERR_EMPTY_NAME:
      return "an empty name in the list of chained files";
    case DOS_FILE_NOT_FOUND:
      return "chained file " + status.chainName + " not found";
    default:
      return "chained file " + status.chainName + " cannot be read (DOS error " +
             std::to_string(status.chainError) + ")";
  }
}

}  // namespace

std::string PageLoadFailureReason(const PageLoadErrors& errors) {
  // The signature is judged first, so bytes that are no page at all are not reported as a page cut
  // short.
  if (errors.signature == ERR_NOT_A_PAGE) return "not a page file (no page file signature)";
  if (errors.file == DOS_READ_PAST_END) return "the page file is cut short";
  return "disk error " + std::to_string(errors.file);
}

bool IsPageFile(std::string_view path, std::string_view bytes) {
  // The length guard keeps the subtraction from wrapping below zero, which would make substr
  // throw. Letters are lowered by hand for ASCII only, so the locale has no say.
  if (path.size() >= 4) {
    std::string ext(path.substr(path.size() - 4));
    for (char& c : ext)
      c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (ext == ".zep") return true;
  }
  return StartsWithPageSignature(bytes);
}

bool CompilePageBytes(const std::string& path, std::string_view bytes, CodeBuffer& codes,
                      std::string& error, std::vector<FileId>* chained) {
  auto page = std::make_unique<PageImage>();
  ClearPageImage(*page);
  if (const PageLoadErrors errors = LoadPageBytes(bytes, *page); !errors.Ok()) {
    error = "cannot load " + path + ": " + PageLoadFailureReason(errors);
    return false;
  }
  ProgramOptions options;
  if (!DefaultOptionsForPage(page->header, options)) {
    error = "cannot compile " + path + ": unknown display order in the page header";
    return false;
  }
  // Chained files are looked for from the current directory as zepc does,
  // then beside the page, so that a page shows from anywhere.
  const std::size_t slash = path.find_last_of('/');
  // "pages/a.zep" gives "pages/", with the slash kept. A path without a slash leaves CH at its
  // default.
  if (slash != std::string::npos) options.CH = path.substr(0, slash + 1);
  // Done before compiling, so the caller has the identities of the chained files found even when
  // the compilation fails.
  if (chained != nullptr)
    for (const std::string& file : FindChainedFiles(*page, options))
      if (FileId id; IdentifyPath(file, id)) chained->push_back(id);
  if (const CompileStatus status = CompilePage(*page, options, codes); !status.Ok()) {
    error = "cannot compile " + path + ": " + ChainFailureReason(status);
    return false;
  }
  return true;
}

}  // namespace zepc
