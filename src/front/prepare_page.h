// Loading the named page file and settling the options left to the page.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "options/options.h"
#include "options/page_file_name.h"
#include "pagefile/page_image.h"

namespace zepc {

// The line printed when memory runs out.
constexpr std::string_view MSG_OUT_OF_MEMORY = "M\x82moire insuffisante";

// Takes a fresh page image into page, loads PageDir + PageName + ".ZEP" (the
// extension typed is never used) and settles the options from its header
// (SettleOptionsFromPage). False after its message, "Mode d'affichage inconnu
// !" when the header's display order cannot be used; page keeps whatever was
// loaded.
bool PreparePage(ProgramOptions& options, const PageFileName& pageFile,
                 std::unique_ptr<PageImage>& page);

}  // namespace zepc
