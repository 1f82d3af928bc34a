/*
 * Runs 20 jobs on fewer workers, then on more workers than jobs, counting per index what both
 * callbacks did, and ends with an empty run that must call neither.
 */
#include "vdt/batch_queue.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace zepc {
namespace {

TEST(BatchQueue, EveryJobDoneOnceAndTakenOnTheCallingThread) {
  for (const int workers : {1, 3, 64}) {
    SCOPED_TRACE(workers);
    constexpr std::size_t COUNT = 20;
    std::vector<int> worked(COUNT, 0);
    std::vector<int> taken(COUNT, 0);
    const std::thread::id caller = std::this_thread::get_id();
    bool allOnCaller = true;
    // Adding i + 1 makes index 0 show as well, and a repeat too: index 4 run twice would hold 10,
    // not 5.
    RunJobs(
        COUNT, workers, [&](std::size_t i) { worked[i] += static_cast<int>(i) + 1; },
        [&](std::size_t i) {
          allOnCaller = allOnCaller && std::this_thread::get_id() == caller;
          // The work is seen whole by the time it is taken.
          EXPECT_EQ(worked[i], static_cast<int>(i) + 1);
          ++taken[i];
        });
    EXPECT_TRUE(allOnCaller);
    EXPECT_EQ(taken, std::vector<int>(COUNT, 1));
  }
  RunJobs(
      0, 4, [](std::size_t) { FAIL(); }, [](std::size_t) { FAIL(); });
}

}  // namespace
}  // namespace zepc
