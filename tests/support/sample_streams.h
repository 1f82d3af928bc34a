// Videotex streams that tests of several commands share.
#pragma once

#include <string>

namespace zepc::testing {

// Colour codes that buy nothing, a mosaic band and a title on a blue band:
// a screen the optimiser draws in fewer bytes.
inline const std::string OPTIMISABLE_SCREEN =
    "\x0c\x1b\x47\x1b\x47\x1f\x42\x41\x1b"
    "A\x1bT Titre\x1bP\x1b\x47 suite\x0d\x0a\x0e\x1b\x47\x1bZ\x21\x35\x1bY"
    "\x7f\x7f\x7f\x7f\x0f\x1f\x45\x41\x1b\x47ok";

}  // namespace zepc::testing
