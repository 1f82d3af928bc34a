// What stops a compilation: a chained file that could not be copied. The
// compiler prints nothing; zepc prints its line from this, vdt its own.
#pragma once

#include <string>

#include "platform/dos_error.h"

namespace zepc {

struct CompileStatus {
  // DOS_OK, or the DOS error number of the chained file: ERR_EMPTY_NAME for
  // an empty name in the list, DOS_FILE_NOT_FOUND when no file was found, the
  // system's number when it could not be opened or read.
  int chainError = DOS_OK;
  std::string chainName;  // the name as the page's list gives it

  bool Ok() const { return chainError == DOS_OK; }
};

}  // namespace zepc
