/*
 * Announces the output file with its code count and size difference, then writes it, so a write
 * error is reported on a line already begun. The name has its own console call because it is UTF-8
 * text.
 */
#include "front/write_output.h"

#include <string>

#include "compile/output_file.h"
#include "front/zepc_messages.h"
#include "platform/console.h"

namespace zepc {

bool WriteOutputFile(const ProgramOptions& options, const PageFileName& pageFile,
                     const CodeBuffer& codes, const std::vector<FileId>& inputs) {
  const std::uint64_t n = codes.CodeCount();
  const std::string name = OutputName(options, pageFile);
  ConsoleWrite(StatisticsTextBeforeName(n));
  ConsoleWriteUtf8(name);
  ConsoleWrite("'");
  std::uint64_t oldSize = 0;
  // The old size must be read before the write below replaces the file.
  const bool oldExists = ExistingFileSize(name, oldSize);
  ConsoleWrite(SizeDifferenceText(n, oldExists, oldSize));
  // The line is on the screen while the file is written.
  ConsoleFlush();
  const int error = WriteCodesToFile(name, codes, inputs);
  if (error != DOS_OK) {
    ReportWriteError(error);
    return false;
  }
  return true;
}

}  // namespace zepc
