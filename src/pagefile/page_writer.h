// Writing a PageImage as a page file, in the layout every reader takes: the
// signature, an empty preamble, one screen chunk, the header and the three
// strings.
#pragma once

#include <string>

#include "pagefile/page_image.h"
#include "platform/file_replacement.h"

namespace zepc {

// The bytes of the page file. The cells go in one run-coded sub-chunk
// (SCREEN_REPEAT_RUNS), or raw when a cell's character is RUN_EMPTY or
// RUN_REPEAT, which the run coding cannot store.
std::string PageFileBytes(const PageImage& page);

// Writes the page file at path (a path of this system, not a DOS name), whole
// or not at all: a failure leaves any previous file as it was. False with a
// message in error ("cannot write x.zep: Permission denied").
bool SavePage(const std::string& path, const PageImage& page, std::string& error,
              const ReplaceOptions& replace = {});

}  // namespace zepc
