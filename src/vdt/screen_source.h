// Where the viewer's screen comes from: videotex files decoded in order by
// the emulator into one grid, page files compiled first into what zepc
// would send.
#pragma once

#include <string>
#include <vector>

#include "platform/file_replacement.h"
#include "screen/screen_grid.h"

namespace zepc {

// Clears the grid and decodes the files into it in order ("-" is standard
// input), with one emulator that keeps its state from one file to the next
// as a terminal would. Its options are zepc's defaults. False at the first
// file that cannot be read or compiled, with its message in error. The files
// read (a page's chained files included) are added to read when given, so
// that an output never replaces one of them.
bool DecodeFiles(const std::vector<std::string>& paths, ScreenGrid& grid, std::string& error,
                 std::vector<FileId>* read = nullptr);

}  // namespace zepc
