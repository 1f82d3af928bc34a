// Loading the named page file and settling the options left to the page.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "front/options.h"
#include "front/page_file_name.h"
#include "pagefile/page_image.h"

namespace zepc {

// The line printed when memory runs out.
constexpr std::string_view MSG_OUT_OF_MEMORY = "M\x82moire insuffisante";

// Settles, in this order, the display order, CSI, VE, CE and OR from the
// header, each only while it is OPTION_UNDECIDED. False after "Mode
// d'affichage inconnu !" when the display order is left to a header whose
// order is above 3.
bool SettleOptionsFromPage(ProgramOptions& options, const PageHeader& header);

// The page file's name as it is loaded: PageDir + PageName + ".ZEP".
std::string PageFilePath(const PageFileName& pageFile);

// Takes a fresh page image into page, loads PageDir + PageName + ".ZEP" (the
// extension typed is never used) and settles the options. False after its
// message; page keeps whatever was loaded.
bool PreparePage(ProgramOptions& options, const PageFileName& pageFile,
                 std::unique_ptr<PageImage>& page);

}  // namespace zepc
