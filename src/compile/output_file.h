// The output videotex file: its name, the texts of the statistics line, and
// the safe replacement of the previous file with the content of the code
// buffer. Nothing here prints: zepc's front end shows the line and the error.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "codebuf/code_buffer.h"
#include "options/options.h"
#include "options/page_file_name.h"
#include "platform/file_replacement.h"

namespace zepc {

// SV + page name + "." + EX in upper case, read as UTF-8 text: accented
// letters too (été becomes ÉTÉ).
std::string OutputName(const ProgramOptions& options, const PageFileName& pageFile);

// The statistics line up to the closing quote of the name: n, " codes (", the
// sending time at 120 bytes a second with two decimals rounded half up, "s)
// dans '", the name, "'".
std::string StatisticsText(std::uint64_t n, std::string_view outputName);
// The same up to the name's opening quote, so that the name can be written
// apart, as UTF-8 text.
std::string StatisticsTextBeforeName(std::uint64_t n);
// What follows it before the file is written: "  (+d) ... " or "  (d) ... "
// with d = n - oldSize when a previous file exists, else " ... ".
std::string SizeDifferenceText(std::uint64_t n, bool oldExists, std::uint64_t oldSize);

// The size of the file a write to name would replace; false when there is
// none that can be opened.
bool ExistingFileSize(const std::string& name, std::uint64_t& size);

// Writes every code to a new file beside outputName and renames it over
// outputName. 0 or a DOS error number; on failure the temporary file is
// removed and any previous file keeps its content. An output that is one of
// inputs (the files the run read) is refused as access denied (5).
int WriteCodesToFile(const std::string& outputName, const CodeBuffer& codes,
                     const std::vector<FileId>& inputs = {});

// Test seam: the write of one block to the output file, 0 or an errno value.
// Returns the writer in place before; nullptr puts back the real one.
using OutputBlockWriter = int (*)(FileReplacement& file, const std::uint8_t* bytes, std::size_t n);
OutputBlockWriter SetOutputBlockWriter(OutputBlockWriter writer);

}  // namespace zepc
