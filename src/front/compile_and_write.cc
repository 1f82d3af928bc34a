#include "front/compile_and_write.h"

namespace zepc {

// The compiler and the output step are not part of the program yet: nothing is
// compiled and no file is written, so the run ends quietly here.
bool CompileAndWrite(const ProgramOptions&, const PageFileName&, const PageImage&, CodeBuffer&) {
  return false;
}

}  // namespace zepc
