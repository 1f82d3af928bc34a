// Where the viewer's screen comes from: videotex files decoded in order by
// the emulator into one grid, page files compiled first into what zepc
// would send.
#pragma once

#include <string>
#include <vector>

#include "emulator/display_watch.h"
#include "platform/file_replacement.h"
#include "screen/screen_grid.h"

namespace zepc {

// The bytes a terminal receives for the files, one after the other ("-" is
// standard input): a videotex file as it is, a page file as zepc compiles
// it. False at the first file that cannot be read or compiled, with its
// message in error. The files read (a page's chained files included) are
// added to read when given, so that an output never replaces one of them.
bool StreamOfFiles(const std::vector<std::string>& paths, std::string& stream, std::string& error,
                   std::vector<FileId>* read = nullptr);

// Clears the grid and decodes the files into it in order, with one emulator
// that keeps its state from one file to the next as a terminal would, and
// the display state (mask, cursor) a watcher keeps beside it. Its options
// are zepc's defaults. read as for StreamOfFiles.
bool DecodeFiles(const std::vector<std::string>& paths, ScreenGrid& grid, DisplayState& display,
                 std::string& error, std::vector<FileId>* read = nullptr);

// The same when only the cells matter.
bool DecodeFiles(const std::vector<std::string>& paths, ScreenGrid& grid, std::string& error,
                 std::vector<FileId>* read = nullptr);

}  // namespace zepc
