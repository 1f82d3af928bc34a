/*
 * Formats error numbers as console lines; the byte F8 is the degree sign in code page 437.
 */
#include "front/zepc_messages.h"

#include <string>

#include "platform/console.h"

namespace zepc {

void ReportPageLoadErrors(const PageLoadErrors& errors) {
  // The two errors are tested separately, so one load can print two lines.
  for (const int number : {errors.signature, errors.file})
    if (number != DOS_OK) ConsoleWriteLine("disk error : " + std::to_string(number));
}

void ReportChainError(const CompileStatus& status) {
  ConsoleWriteLine("Erreur disque n\xF8" + std::to_string(status.chainError) + " lors du chainage");
}

void ReportWriteError(int number) {
  ConsoleWriteLine("Disque erreur n\xF8" + std::to_string(number));
}

}  // namespace zepc
