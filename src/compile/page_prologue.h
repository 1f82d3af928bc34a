// What the videotex stream carries before the page itself: the chained
// videotex files, the prefix literal, and the opening codes (cursor on or off,
// a cleared status row, a cleared screen).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "codebuf/code_buffer.h"
#include "codebuf/code_string.h"
#include "compile/compile_status.h"
#include "options/options.h"
#include "pagefile/page_image.h"
#include "screen/videotex_codes.h"

namespace zepc {

// US to the first column of the status row, clear to the end of the row, leave
// the status row again.
inline const CodeString CLEAR_STATUS_ROW_CODES{CODE_US, US_ROW_BASE, US_COL_BASE, CODE_CAN,
                                               CODE_LF};

// A chained file name is cut to this many characters.
constexpr std::size_t CHAIN_NAME_MAX = 12;

// Appends the chained files (when the header asks for them), the prefix
// literal when it is well formed, the cursor code, the status-row clearing and
// FF, in that order. Stops at a chained file that could not be copied, and
// tells which; what earlier files appended stays.
[[nodiscard]] CompileStatus EmitPagePrologue(const PageImage& page, const ProgramOptions& options,
                                             CodeBuffer& codes);

// Copies every file of the '+'-separated list, in order; the first failure
// ends the list. Ok also for an empty list.
[[nodiscard]] CompileStatus EmitChainedFiles(const StoredString& list,
                                             const ProgramOptions& options, CodeBuffer& codes);

// Finds one file (as given, then in each directory of option CH; "." and
// option EX are added to a name without a dot) and appends its bytes: 190 for
// an empty name, 2 when not found, the system's number when it cannot be
// opened or read.
[[nodiscard]] CompileStatus ChainFile(std::string_view name, const ProgramOptions& options,
                                      CodeBuffer& codes);

// The files of the page's chained list as ChainFile finds them (names of this
// system), in order; a name that is not found is left out. Empty when the
// header does not chain.
std::vector<std::string> FindChainedFiles(const PageImage& page, const ProgramOptions& options);

}  // namespace zepc
