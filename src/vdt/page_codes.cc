#include "vdt/page_codes.h"

#include <cstring>
#include <memory>

#include "compile/compile_page.h"
#include "options/page_settings.h"
#include "pagefile/page_format.h"
#include "pagefile/page_reader.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/dos_error.h"
#include "vdt/file_bytes.h"

namespace zepc {
namespace {

// The messages the page reader and the compiler print for zepc's console,
// made into one line of the viewer's.
std::string ConsoleReason(const std::string& captured) {
  std::string text = Cp437ToUtf8(captured);
  for (char& c : text)
    if (c == '\r' || c == '\n') c = ' ';
  while (!text.empty() && text.back() == ' ')
    text.pop_back();
  return text;
}

std::string LoadFailureReason(const std::string& captured) {
  const std::string prefix = "disk error : ";
  if (captured.starts_with(prefix + std::to_string(ERR_NOT_A_PAGE)))
    return "not a page file (no page file signature)";
  if (captured.starts_with(prefix + std::to_string(DOS_READ_PAST_END)))
    return "the page file is cut short";
  return ConsoleReason(captured);
}

}  // namespace

bool IsPageFile(std::string_view path, std::string_view bytes) {
  if (path.size() >= 4) {
    std::string ext(path.substr(path.size() - 4));
    for (char& c : ext)
      c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (ext == ".zep") return true;
  }
  if (bytes.size() < PAGE_SIGNATURE_SIZE) return false;
  return std::memcmp(bytes.data(), PAGE_SIGNATURE, PAGE_SIGNATURE_SIZE) == 0 ||
         std::memcmp(bytes.data(), PAGE_SIGNATURE_ALT, PAGE_SIGNATURE_SIZE) == 0;
}

bool CompilePageBytes(const std::string& path, std::string_view bytes, CodeBuffer& codes,
                      std::string& error) {
  auto page = std::make_unique<PageImage>();
  ClearPageImage(*page);
  ProgramOptions options;
  MarkUndecidedOptions(options);
  // Chained files are looked for from the current directory as zepc does,
  // then beside the page, so that a page shows from anywhere.
  const std::size_t slash = path.find_last_of('/');
  if (slash != std::string::npos) options.CH = path.substr(0, slash + 1);
  // The reader and the compiler print zepc's console lines; they are caught
  // here and told in the viewer's words.
  ConsoleCapture console;
  // The page reader reads files by name.
  ScratchFile copy;
  if (!copy.Write(bytes, error)) {
    error = "cannot compile " + path + ": " + error;
    return false;
  }
  if (!LoadPage(copy.Path(), *page)) {
    error = "cannot load " + path + ": " + LoadFailureReason(console.Text());
    return false;
  }
  if (!SettleOptionsFromPage(options, page->header)) {
    error = "cannot compile " + path + ": unknown display order in the page header";
    return false;
  }
  if (!CompilePage(*page, options, codes)) {
    error = "cannot compile " + path + ": " + ConsoleReason(console.Text());
    return false;
  }
  return true;
}

}  // namespace zepc
