// An imported page that keeps the downloaded characters of its screen: the
// loading of their patterns goes before the page, in its prefix literal when
// it fits there, else in a videotex file chained in front of the page; the
// cells drawn with them are drawn again by the suffix literal, after the page.
#pragma once

#include <string>
#include <vector>

#include "pagefile/page_image.h"
#include "screen/screen_grid.h"

namespace zepc {

// A stored string holds at most this many characters.
constexpr int LITERAL_CHARS_MAX = 255;

// The loading codes that go to the chained file, empty when there is none.
struct CarriedDownloads {
  std::string chainedLoading;
};

// Gives the page (made by PageFromGrid from screen, its settings chosen) the
// downloads of screen. chainName is the name the chain list gives the file
// of the loading codes when the prefix literal cannot hold them. A warning
// tells where the loading went, and names the cells that the page cannot
// draw again (the suffix literal too short, or a cell that does not come
// out as on screen): they show their standard form.
CarriedDownloads CarryDownloads(const ScreenGrid& screen, const std::string& chainName,
                                PageImage& page, std::vector<std::string>& warnings);

// The bytes as one quoted part of a code literal: 'bytes', a quote doubled.
std::string QuotedLiteral(const std::string& bytes);

}  // namespace zepc
