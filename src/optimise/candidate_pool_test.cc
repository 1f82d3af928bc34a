#include "optimise/candidate_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <new>
#include <vector>

namespace zepc {
namespace {

// Every job runs once; a job that throws (exhausted memory in a judge) makes
// the exception come back to the caller, whichever thread ran it, instead of
// ending the program.
TEST(ParallelFor, RunsEveryJobOnceAndGivesBackAnException) {
  for (const int threads : {1, 4}) {
    SCOPED_TRACE(threads);
    std::vector<std::atomic<int>> runs(200);
    ParallelFor(runs.size(), threads, [&](std::size_t i) { ++runs[i]; });
    for (const std::atomic<int>& n : runs)
      EXPECT_EQ(n, 1);

    std::atomic<int> started{0};
    EXPECT_THROW(ParallelFor(200, threads,
                             [&](std::size_t i) {
                               ++started;
                               if (i == 7) throw std::bad_alloc();
                             }),
                 std::bad_alloc);
    EXPECT_GE(started, 8);
  }
}

}  // namespace
}  // namespace zepc
