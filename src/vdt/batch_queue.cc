/*
 * Hands out job indexes through an atomic counter and takes finished ones back through a queue
 * under a mutex. Each worker claims an index, does the work and queues the index, while the
 * calling thread pops them one by one for done. The workers share locals of RunJobs by reference,
 * so they are joined before it returns.
 */
#include "vdt/batch_queue.h"

#include <signal.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace zepc {
namespace {

// Blocks the signals that end a run in this thread, and so in the threads it
// starts meanwhile, which inherit its mask.
class EndSignalsBlocked {
 public:
  EndSignalsBlocked() {
    sigset_t set;
    sigemptyset(&set);
    for (const int sig : {SIGINT, SIGTERM, SIGHUP})
      sigaddset(&set, sig);
    pthread_sigmask(SIG_BLOCK, &set, &old_);
  }
  ~EndSignalsBlocked() { pthread_sigmask(SIG_SETMASK, &old_, nullptr); }
  EndSignalsBlocked(const EndSignalsBlocked&) = delete;
  EndSignalsBlocked& operator=(const EndSignalsBlocked&) = delete;

 private:
  sigset_t old_;
};

}  // namespace

void RunJobs(std::size_t count, int workers, const std::function<void(std::size_t)>& work,
             const std::function<void(std::size_t)>& done) {
  if (count == 0) return;
  // 64 workers for 3 jobs give 3 threads; zero or a negative number gives 1.
  const std::size_t threads =
      std::clamp<std::size_t>(static_cast<std::size_t>(std::max(workers, 1)), 1, count);
  std::atomic<std::size_t> next{0};
  std::mutex mutex;
  std::condition_variable finished;
  std::deque<std::size_t> ready;
  const auto worker = [&] {
    // fetch_add returns the value before the addition, so no two workers get the same index; a
    // value of count or more ends the worker.
    for (std::size_t i; (i = next.fetch_add(1)) < count;) {
      work(i);
      const std::lock_guard<std::mutex> lock(mutex);
      ready.push_back(i);
      finished.notify_one();
    }
  };
  std::vector<std::thread> pool;
  {
    // The old mask is back before the loop below starts waiting, so a signal held meanwhile is
    // delivered to this thread then.
    const EndSignalsBlocked blocked;
    for (std::size_t t = 0; t < threads; ++t)
      pool.emplace_back(worker);
  }
  for (std::size_t taken = 0; taken < count; ++taken) {
    std::size_t i = 0;
    {
      std::unique_lock<std::mutex> lock(mutex);
      finished.wait(lock, [&] { return !ready.empty(); });
      i = ready.front();
      ready.pop_front();
    }
    // Called without the lock, so that workers can queue their results while it runs.
    done(i);
  }
  for (std::thread& t : pool)
    t.join();
}

}  // namespace zepc
