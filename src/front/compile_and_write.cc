/*
 * Compiles first and writes second, so a page that fails to compile never reaches the output
 * stage, and hands the writer the identities of the files read.
 */
#include "front/compile_and_write.h"

#include <string>
#include <vector>

#include "compile/compile_page.h"
#include "compile/page_prologue.h"
#include "front/prepare_page.h"
#include "front/write_output.h"
#include "front/zepc_messages.h"
#include "options/page_file_name.h"
#include "platform/dos_path.h"
#include "platform/file_replacement.h"

namespace zepc {
namespace {

// The files the run has read, which its output must never replace: the page
// file and the chained files.
std::vector<FileId> RunInputs(const ProgramOptions& options, const PageFileName& pageFile,
                              const PageImage& page) {
  std::vector<std::string> paths = FindChainedFiles(page, options);
  paths.push_back(ResolveDosPath(PageFilePath(pageFile)));
  std::vector<FileId> inputs;
  // Identities are kept because one file can be reached under several path spellings. A path that
  // cannot be identified is dropped, so the result may be shorter than the path list.
  for (const std::string& path : paths)
    if (FileId id; IdentifyPath(path, id)) inputs.push_back(id);
  return inputs;
}

}  // namespace

bool CompileAndWrite(const ProgramOptions& options, const PageFileName& pageFile,
                     const PageImage& page, CodeBuffer& codes) {
  const CompileStatus status = CompilePage(page, options, codes);
  if (!status.Ok()) {
    ReportChainError(status);
    return false;
  }
  // The inputs are looked up only once compilation has succeeded, and the writer's result becomes
  // the caller's.
  return WriteOutputFile(options, pageFile, codes, RunInputs(options, pageFile, page));
}

}  // namespace zepc
