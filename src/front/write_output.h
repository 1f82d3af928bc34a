// zepc's writing of the output file, with its console line.
#pragma once

#include "codebuf/code_buffer.h"
#include "options/options.h"
#include "options/page_file_name.h"

namespace zepc {

// Prints the statistics line, left open for the caller's "Ok.", and replaces
// the output file with the codes. False after "Disque erreur n°<number>" and
// the line end; the previous file is then left as it was.
bool WriteOutputFile(const ProgramOptions& options, const PageFileName& pageFile,
                     const CodeBuffer& codes);

}  // namespace zepc
