#include "compile/page_prologue.h"

#include <string>

#include "compile/code_literal.h"
#include "pagefile/page_format.h"
#include "platform/console.h"
#include "platform/dos_error.h"
#include "platform/dos_path.h"
#include "platform/file_io.h"
#include "screen/videotex_codes.h"

namespace zepc {
namespace {

constexpr std::size_t IO_BLOCK_SIZE = 1024;
constexpr char CHAIN_SEPARATOR = '+';
constexpr char SEARCH_PATH_SEPARATOR = ';';

// The directory and name joined as the search does: a backslash between them
// unless the directory already ends with a drive colon or a separator.
std::string JoinSearchPath(std::string_view directory, std::string_view name) {
  std::string path(directory);
  const char last = path.back();
  if (last != ':' && last != '\\' && last != '/') path += '\\';
  path += name;
  return path;
}

// The name ChainFile looks for: "." and option EX are added to a name
// without a dot.
std::string ChainedFileName(std::string_view name, const ProgramOptions& options) {
  std::string fileName(name);
  if (fileName.find('.') == std::string::npos) fileName += "." + options.EX;
  return fileName;
}

// The first existing file among the name as given and the name in each
// directory of the search path, or an empty string.
std::string FindChainedFile(const std::string& name, std::string_view searchPath) {
  if (FileExists(name)) return name;
  while (!searchPath.empty()) {
    const std::size_t end = searchPath.find(SEARCH_PATH_SEPARATOR);
    const std::string_view directory = searchPath.substr(0, end);
    searchPath = end == std::string_view::npos ? std::string_view() : searchPath.substr(end + 1);
    if (directory.empty()) continue;  // "a;;b" or a ';' at an end
    std::string candidate = JoinSearchPath(directory, name);
    if (FileExists(candidate)) return candidate;
  }
  return {};
}

}  // namespace

void ReportChainError(int number) {
  ConsoleWriteLine("Erreur disque n\xF8" + std::to_string(number) + " lors du chainage");
}

bool ChainFile(std::string_view name, const ProgramOptions& options, CodeBuffer& codes) {
  if (name.empty()) {
    ReportChainError(ERR_EMPTY_NAME);
    return false;
  }
  const std::string found = FindChainedFile(ChainedFileName(name, options), options.CH);
  if (found.empty()) {
    ReportChainError(DOS_FILE_NOT_FOUND);
    return false;
  }
  InputFile file;
  int error = file.Open(found);
  std::uint8_t block[IO_BLOCK_SIZE];
  std::size_t got = IO_BLOCK_SIZE;
  while (error == DOS_OK && got == IO_BLOCK_SIZE) {
    error = file.Read(block, IO_BLOCK_SIZE, got);
    if (error == DOS_OK) codes.AppendBlock(block, got);
  }
  if (error != DOS_OK) {
    ReportChainError(error);
    return false;
  }
  file.Close();
  return true;
}

bool EmitChainedFiles(const StoredString& list, const ProgramOptions& options, CodeBuffer& codes) {
  std::string_view rest(reinterpret_cast<const char*>(list.chars), list.length);
  while (!rest.empty()) {
    const std::size_t end = rest.find(CHAIN_SEPARATOR);
    const std::string_view name = rest.substr(0, end).substr(0, CHAIN_NAME_MAX);
    if (!ChainFile(name, options, codes)) return false;
    // A '+' at the end adds no name.
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  }
  return true;
}

std::vector<std::string> FindChainedFiles(const PageImage& page, const ProgramOptions& options) {
  std::vector<std::string> files;
  if (page.header.chainFiles == 0) return files;
  std::string_view rest(reinterpret_cast<const char*>(page.chainList.chars), page.chainList.length);
  while (!rest.empty()) {
    const std::size_t end = rest.find(CHAIN_SEPARATOR);
    const std::string_view name = rest.substr(0, end).substr(0, CHAIN_NAME_MAX);
    const std::string found =
        name.empty() ? std::string() : FindChainedFile(ChainedFileName(name, options), options.CH);
    if (!found.empty()) files.push_back(ResolveDosPath(found));
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  }
  return files;
}

bool EmitPagePrologue(const PageImage& page, const ProgramOptions& options, CodeBuffer& codes) {
  const PageHeader& header = page.header;
  if (header.chainFiles != 0 && !EmitChainedFiles(page.chainList, options, codes)) return false;
  AppendCodeLiteral(page.prefixLiteral, codes);
  if (header.startCursor == 1)
    codes.AppendByte(CODE_CON);
  else if (header.startCursor != 0)
    codes.AppendByte(CODE_COF);
  if (header.clearStatusRow != 0) codes.AppendString(CLEAR_STATUS_ROW_CODES);
  if (header.clearScreen != 0) codes.AppendByte(CODE_FF);
  return true;
}

}  // namespace zepc
