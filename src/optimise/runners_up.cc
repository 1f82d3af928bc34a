/*
 * Filters the accepted streams by size against the winner, then sorts, deduplicates and cuts the
 * list.
 */
#include "optimise/runners_up.h"

#include <algorithm>

namespace zepc {

std::vector<std::string> RunnersUp(const std::vector<std::string>& accepted,
                                   const std::string& winner) {
  std::vector<std::string> out;
  // Multiplying both sides avoids rounding: for a 100-byte winner, 102 bytes pass (10200 <=
  // 10200), 103 do not.
  for (const std::string& stream : accepted)
    if (stream != winner && stream.size() * 100 <= winner.size() * RUNNER_UP_PERCENT)
      out.push_back(stream);
  std::stable_sort(out.begin(), out.end(),
                   [](const std::string& a, const std::string& b) { return a.size() < b.size(); });
  out.erase(std::unique(out.begin(), out.end()), out.end());
  if (out.size() > RUNNERS_UP_MAX) out.resize(RUNNERS_UP_MAX);
  return out;
}

}  // namespace zepc
