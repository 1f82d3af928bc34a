// The post-pass: sequences of a stream deleted one at a time and runs of one
// character written as REP, each change kept when the replay still judges the
// stream the same.
#pragma once

#include <string>
#include <vector>

#include "optimise/replay.h"

namespace zepc {

// The stream cut into its sequences: each starts in the decoder's ground
// state and ends when the decoder is back in it. Offsets of the starts, and
// the stream's length last.
std::vector<std::size_t> SequenceStarts(const std::string& stream);

// Deletes every sequence (a code, a character, a REP, a move) whose removal
// leaves the outcome the same, and writes runs of a character as REP where
// that is shorter (with no literal first when the character is the last one
// sent), trying them from the last to the first; returns the shorter stream.
std::string PruneCodes(const std::string& stream, const Replayed& original, bool pictureOnly);

}  // namespace zepc
