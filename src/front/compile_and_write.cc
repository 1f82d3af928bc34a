#include "front/compile_and_write.h"

#include "compile/compile_page.h"
#include "front/write_output.h"
#include "front/zepc_messages.h"

namespace zepc {

bool CompileAndWrite(const ProgramOptions& options, const PageFileName& pageFile,
                     const PageImage& page, CodeBuffer& codes) {
  const CompileStatus status = CompilePage(page, options, codes);
  if (!status.Ok()) {
    ReportChainError(status);
    return false;
  }
  return WriteOutputFile(options, pageFile, codes);
}

}  // namespace zepc
