// A queue of jobs run on worker threads while the calling thread takes each
// one as it finishes: the workers compute, the calling thread alone writes
// and prints, so that files are written one at a time, as a signal handler
// expects them.
#pragma once

#include <cstddef>
#include <functional>

namespace zepc {

// Runs work(0) to work(count - 1) on `workers` threads (at least one, at
// most count), each index once, the lower ones first; calls done(i) on the
// calling thread for each, in the order they finish, never two at once.
// Workers run with SIGINT, SIGTERM and SIGHUP blocked, so that those
// signals reach the calling thread. work must not throw.
void RunJobs(std::size_t count, int workers, const std::function<void(std::size_t)>& work,
             const std::function<void(std::size_t)>& done);

}  // namespace zepc
