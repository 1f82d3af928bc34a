// Pairs of streams that draw the same picture from a cleared screen or not,
// which the fast judge of looks and the reference judge must both decide
// alike; each judge's tests add pairs of their own.
#pragma once

#include <string>
#include <vector>

namespace zepc::testing {

struct PicturePair {
  const char* name;
  std::string a;
  std::string b;
  bool same;
};

// Text and blanks drawn by other codes, and one letter changed.
extern const std::vector<PicturePair> PICTURE_PAIRS;

// Pairs that differ only where one way of cutting a pixel pass short would
// not look: the status row, the last column, each of the four variants of a
// flashing or concealed cell, an orphan half. None is the same picture.
extern const std::vector<PicturePair> PIXEL_PASS_PAIRS;

}  // namespace zepc::testing
