// Page files made into the videotex codes zepc would send for them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "codebuf/code_buffer.h"
#include "pagefile/page_reader.h"
#include "platform/file_replacement.h"

namespace zepc {

// The largest page file vdt reads, which it must hold whole to compile it; a
// page file made by the editor is a few kilobytes.
constexpr std::size_t PAGE_FILE_BYTES_MAX = 1024 * 1024;

// A page file: its name ends in ".zep" in any case, or its bytes start with a
// page file signature.
bool IsPageFile(std::string_view path, std::string_view bytes);

// What the page reader found wrong, in the program's words: "not a page file
// (no page file signature)", "the page file is cut short", "disk error N".
std::string PageLoadFailureReason(const PageLoadErrors& errors);

// Compiles the page file's bytes, as zepc does with its default options and
// the settings the page decides, into codes. The page's chained files are
// looked for as zepc looks for them, from the current directory, and then in
// the page's own directory (as if given to option CH). False with
// a message in error naming the path (not a page file, cut short, a chained
// file missing). The chained files found are added to chained when given.
bool CompilePageBytes(const std::string& path, std::string_view bytes, CodeBuffer& codes,
                      std::string& error, std::vector<FileId>* chained = nullptr);

}  // namespace zepc
