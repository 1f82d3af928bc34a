// zepc's writing of the output file, with its console line.
#pragma once

#include <vector>

#include "codebuf/code_buffer.h"
#include "options/options.h"
#include "options/page_file_name.h"
#include "platform/file_replacement.h"

namespace zepc {

// Prints the statistics line, left open for the caller's "Ok.", and replaces
// the output file with the codes. False after "Disque erreur n°<number>" and
// the line end; the previous file is then left as it was. An output that is
// one of inputs (the files the run read) is refused as access denied (5).
bool WriteOutputFile(const ProgramOptions& options, const PageFileName& pageFile,
                     const CodeBuffer& codes, const std::vector<FileId>& inputs = {});

}  // namespace zepc
