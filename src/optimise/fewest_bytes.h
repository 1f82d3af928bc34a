// How few bytes a stream can have and still leave a given outcome, where that
// is cheap to know: a stream that reaches it needs no search for a shorter one.
#pragma once

#include <cstddef>

#include "optimise/replay.h"

namespace zepc {

// Streams of fewer bytes than this are all tried by FewestBytesPossible.
constexpr std::size_t FEWEST_BYTES_TRIED = 2;

// The fewest bytes of a stream that, replayed from a cleared screen, leaves
// original's outcome (its picture and, unless pictureOnly, its end state):
// 0 or 1 when a stream that short does, else FEWEST_BYTES_TRIED, a bound
// found by trying the empty stream and every single byte.
std::size_t FewestBytesPossible(const Replayed& original, bool pictureOnly);

}  // namespace zepc
