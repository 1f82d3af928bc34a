// The options a page file may decide, settled from its header.
#pragma once

#include "options/options.h"
#include "pagefile/page_image.h"

namespace zepc {

// Settles, in this order, the display order, CSI, VE, CE and OR from the
// header, each only while it is undecided. False, with nothing changed, when
// the display order is left to a header whose order is above 3 (the page can
// only choose among the four row orders).
bool SettleOptionsFromPage(ProgramOptions& options, const PageHeader& header);

// zepc's default options settled from the page, as a plain "zepc PAGE" run
// has them. False when the header's display order is unknown; the options
// then keep the top-down order.
bool DefaultOptionsForPage(const PageHeader& header, ProgramOptions& options);

}  // namespace zepc
