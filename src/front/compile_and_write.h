// The stages after the page is prepared: compiling the page into the code
// buffer, then writing the videotex file with its statistics line.
#pragma once

#include "codebuf/code_buffer.h"
#include "options/options.h"
#include "options/page_file_name.h"
#include "pagefile/page_image.h"

namespace zepc {

// Compiles the page into codes and, only if that succeeds, writes the output
// file. True when the file was written; its statistics line is then left
// open for the caller's "Ok.". False after the failing stage's message.
bool CompileAndWrite(const ProgramOptions& options, const PageFileName& pageFile,
                     const PageImage& page, CodeBuffer& codes);

}  // namespace zepc
