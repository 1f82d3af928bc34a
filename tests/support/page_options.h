// The five bytes a page settles (display order, CSI, VE, CE, OR), as an
// option record holds them and as a page header stores them, for the tests of
// the options a page decides.
#pragma once

#include <string>

#include "options/options.h"
#include "pagefile/page_image.h"

namespace zepc::testing {

// The five bytes of the record as "order CSI VE CE OR".
std::string Settled(const ProgramOptions& o);

// The default header with these five page bytes.
PageHeader HeaderWith(int order, int csi, int emptyIsNotSpace, int ce, int orByte);

}  // namespace zepc::testing
