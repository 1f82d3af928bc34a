/*
 * Fills the code buffer with what goes out ahead of the page: whole chained files, then the prefix
 * literal, then the opening codes. The chain list is cut at each '+', and each name is completed,
 * searched for and copied in blocks. The first failure travels back as a CompileStatus and ends
 * the prologue. A second walk over the same list only looks the files up and copies nothing.
 */
#include "compile/page_prologue.h"

#include <string>

#include "compile/code_literal.h"
#include "pagefile/page_format.h"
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
  // back() needs a directory that is not empty; FindChainedFile skips empty entries before it
  // calls this.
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
    // Without a further separator the rest is emptied by hand: npos + 1 wraps to 0, and the loop
    // would start over for ever.
    searchPath = end == std::string_view::npos ? std::string_view() : searchPath.substr(end + 1);
    if (directory.empty()) continue;  // "a;;b" or a ';' at an end
    std::string candidate = JoinSearchPath(directory, name);
    if (FileExists(candidate)) return candidate;
  }
  return {};
}

}  // namespace

CompileStatus ChainFile(std::string_view name, const ProgramOptions& options, CodeBuffer& codes) {
  // The status owns a copy of the name as passed in, without the added extension or directory.
  const auto failed = [&](int number) { return CompileStatus{number, std::string(name)}; };
  if (name.empty()) return failed(ERR_EMPTY_NAME);
  const std::string found = FindChainedFile(ChainedFileName(name, options), options.CH);
  if (found.empty()) return failed(DOS_FILE_NOT_FOUND);
  InputFile file;
  int error = file.Open(found);
  std::uint8_t block[IO_BLOCK_SIZE];
  // Starts as a full block so that the loop is entered; a shorter block then ends it. A file of
  // 2048 bytes takes three reads: 1024, 1024 and 0.
  std::size_t got = IO_BLOCK_SIZE;
  while (error == DOS_OK && got == IO_BLOCK_SIZE) {
    error = file.Read(block, IO_BLOCK_SIZE, got);
    if (error == DOS_OK) codes.AppendBlock(block, got);
  }
  if (error != DOS_OK) return failed(error);
  file.Close();
  return {};
}

CompileStatus EmitChainedFiles(const StoredString& list, const ProgramOptions& options,
                               CodeBuffer& codes) {
  std::string_view rest(reinterpret_cast<const char*>(list.chars), list.length);
  while (!rest.empty()) {
    const std::size_t end = rest.find(CHAIN_SEPARATOR);
    // The cut comes before the extension is added: with EX "vdx", ABCDEFGHIJKLMNO is looked up as
    // ABCDEFGHIJKL.vdx.
    const std::string_view name = rest.substr(0, end).substr(0, CHAIN_NAME_MAX);
    if (CompileStatus status = ChainFile(name, options, codes); !status.Ok()) return status;
    // A '+' at the end adds no name.
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  }
  return {};
}

std::vector<std::string> FindChainedFiles(const PageImage& page, const ProgramOptions& options) {
  std::vector<std::string> files;
  if (page.header.chainFiles == 0) return files;
  std::string_view rest(reinterpret_cast<const char*>(page.chainList.chars), page.chainList.length);
  while (!rest.empty()) {
    const std::size_t end = rest.find(CHAIN_SEPARATOR);
    const std::string_view name = rest.substr(0, end).substr(0, CHAIN_NAME_MAX);
    // Empty and missing names are passed over here, so the result can hold files behind the one
    // where EmitChainedFiles stops. An empty name is caught first, since ChainedFileName would
    // turn it into "." and the extension.
    const std::string found =
        name.empty() ? std::string() : FindChainedFile(ChainedFileName(name, options), options.CH);
    if (!found.empty()) files.push_back(ResolveDosPath(found));
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  }
  return files;
}

CompileStatus EmitPagePrologue(const PageImage& page, const ProgramOptions& options,
                               CodeBuffer& codes) {
  const PageHeader& header = page.header;
  if (header.chainFiles != 0) {
    if (CompileStatus status = EmitChainedFiles(page.chainList, options, codes); !status.Ok())
      return status;
  }
  AppendCodeLiteral(page.prefixLiteral, codes);
  // 0 leaves the cursor alone, 1 turns it on, and other values such as 2 or 255 turn it off.
  if (header.startCursor == 1)
    codes.AppendByte(CODE_CON);
  else if (header.startCursor != 0)
    codes.AppendByte(CODE_COF);
  if (header.clearStatusRow != 0) codes.AppendString(CLEAR_STATUS_ROW_CODES);
  if (header.clearScreen != 0) codes.AppendByte(CODE_FF);
  return {};
}

}  // namespace zepc
