// The videotex stream sent for an image page.
#pragma once

#include <string>
#include <string_view>

#include "pagefile/page_image.h"

namespace zepc {

struct ImageStream {
  std::string bytes;
  std::string options;  // the encoder options that made it, "default" for none,
                        // then ", optimised" when the optimiser shortened it
};

// The page compiled by zepc's encoder under each of a few option sets, the
// shortest stream kept among those that leave the terminal's screen exactly
// as zepc's default options do (the default itself at a tie), then shortened
// by the optimiser where it can. No stream uses CSI sequences, which not
// every Minitel has. This is the one place where an image page becomes a
// stream.
ImageStream EncodeImagePage(const PageImage& page);

// Whether the stream, played by the terminal from a cleared screen, shows the
// picture the page means, pixel for pixel; where (when given) names the first
// cell that differs.
bool StreamDrawsPage(const PageImage& page, std::string_view stream, std::string* where = nullptr);

}  // namespace zepc
