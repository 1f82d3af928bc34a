// The encoder's option sets the optimiser tries on a page: every combination
// of the options that change how a page is sent without changing what it
// shows.
#pragma once

#include <string>
#include <vector>

#include "options/options.h"

namespace zepc {

struct OptionSet {
  std::string name;  // the options turned on, "default" for none
  ProgramOptions options;
};

// Every combination of OSG, OST (with and without OST2), ORX, CE, OIG, OIT and
// the bottom-up order MBH over base, and of CSI too when withCsi.
std::vector<OptionSet> EncoderOptionSets(const ProgramOptions& base, bool withCsi);

}  // namespace zepc
