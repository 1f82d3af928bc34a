// The streams, besides the winner, that the post-passes are worth running on
// too: a stream a few bytes longer than the winner may lose more to deletion
// and shortening than the winner did.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace zepc {

// At most RUNNERS_UP_MAX distinct streams of accepted, other than winner, at
// most RUNNER_UP_PERCENT percent of the winner's size, the shortest first.
constexpr std::size_t RUNNERS_UP_MAX = 3;
constexpr std::size_t RUNNER_UP_PERCENT = 102;

std::vector<std::string> RunnersUp(const std::vector<std::string>& accepted,
                                   const std::string& winner);

}  // namespace zepc
