#include "front/compile_and_write.h"

#include "compile/compile_page.h"
#include "compile/output_file.h"

namespace zepc {

bool CompileAndWrite(const ProgramOptions& options, const PageFileName& pageFile,
                     const PageImage& page, CodeBuffer& codes) {
  return CompilePage(page, options, codes) && WriteOutputFile(options, pageFile, codes);
}

}  // namespace zepc
