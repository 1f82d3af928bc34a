// The post-pass: sequences of a stream deleted one at a time and runs of one
// character written as REP, each change kept when the replay still judges the
// stream the same.
#pragma once

#include <string>
#include <vector>

#include "optimise/replay.h"
#include "optimise/unit_edits.h"  // SequenceStarts, EditJudge

namespace zepc {

// Deletes every sequence (a code, a character, a REP, a move) whose removal
// leaves the outcome the same, and writes runs of a character as REP where
// that is shorter (with no literal first when the character is the last one
// sent), trying them from the last to the first; returns the shorter stream.
std::string PruneCodes(const std::string& stream, const EditJudge& judge);

inline std::string PruneCodes(const std::string& stream, const Replayed& original,
                              bool pictureOnly) {
  return PruneCodes(stream, EditJudge{original, pictureOnly, {}});
}

}  // namespace zepc
