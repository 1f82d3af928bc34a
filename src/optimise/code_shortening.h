// The post-pass after deletion: a sequence of two bytes or more (a
// positioning, an attribute code, a REP) replaced by a shorter one that
// leaves the same outcome, such as SO again for the end of separated mosaic,
// a cursor step for a positioning, or a mode code that also resets what the
// attribute code ended. Each replacement is kept when the replay still judges
// the stream the same, and the deletions are tried again after them.
#pragma once

#include <string>

#include "optimise/replay.h"
#include "optimise/unit_edits.h"

namespace zepc {

// The stream with every sequence replaced by a shorter one where the replay
// judges it the same; the stream itself when none is.
std::string ShortenCodes(const std::string& stream, const EditJudge& judge);

inline std::string ShortenCodes(const std::string& stream, const Replayed& original,
                                bool pictureOnly) {
  return ShortenCodes(stream, EditJudge{original, pictureOnly, {}});
}

}  // namespace zepc
