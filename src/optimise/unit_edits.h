// A stream cut into its sequences, edited in place while the replay still
// judges it the same: the machinery the post-passes share.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "optimise/replay.h"

namespace zepc {

using Units = std::vector<std::string>;
using States = std::vector<std::unique_ptr<Player>>;

// The stream cut into its sequences: each starts in the decoder's ground
// state and ends when the decoder is back in it. Offsets of the starts, and
// the stream's length last.
std::vector<std::size_t> SequenceStarts(const std::string& stream);

// The sequences of stream, in order.
Units UnitsOf(const std::string& stream);

// What an edit must keep: the original's outcome, played from a cleared
// screen; and, when `whole` is given, whatever else the whole edited stream
// must pass (its picture over other start screens, which a replay from a
// cleared screen cannot see).
struct EditJudge {
  const Replayed& original;
  bool pictureOnly = false;
  std::function<bool(const std::string&)> whole;
};

// The terminal before each unit, and after the last.
States StatesOf(const Units& units);

// Replaces units[k, k + count) by replacement (by nothing when it is empty)
// when the stream is still judged the same; before is kept up to date.
//
// The replay starts from before[k]; as soon as it is in the state the current
// stream is in at the same point, the rest is the current stream's own, which
// is judged the same.
bool TryReplace(Units& units, States& before, std::size_t k, std::size_t count,
                const std::string& replacement, const EditJudge& judge);

// The units joined into one stream.
std::string Joined(const Units& units);

}  // namespace zepc
