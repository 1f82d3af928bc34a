/*
 * Picks the shortest stream that passes for the original among many candidate bodies. The makers
 * run in parallel to produce bodies, which are sorted by length and judged in batches; each is
 * replayed and, if its end state differs from the original's, tried again with short endings
 * added. Those endings come from computed fix-ups and from the original's own last bytes, which
 * OriginalTails collects beforehand for the judge. Worker threads share no results: each job
 * writes only to its own slot, and the slots are compared after the threads have joined.
 */
#include "optimise/candidate_pool.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <memory>
#include <mutex>
#include <numeric>
#include <system_error>
#include <thread>

#include "emulator/emulator.h"
#include "optimise/code_pruning.h"
#include "optimise/end_fixup.h"
#include "screen/videotex_codes.h"

namespace zepc {
namespace {

// Each tail can cost up to two replays for every body that needs an ending, so this bounds the
// work per body.
constexpr std::size_t TAILS_TRIED = 16;
constexpr std::size_t TAIL_MAX = 60;

// The proposals to try after body, shortest first.
std::vector<std::string> Proposals(const Replayed& played, const Judge& judge) {
  // Every proposal is only a guess: the caller replays it, so one that fails costs time but cannot
  // give a wrong result.
  std::vector<std::string> proposals = EndFixups(played.end, judge.original.end);
  for (const std::string& tail : judge.tails) {
    proposals.push_back(tail);
    bool reachable = true;
    const std::string switches = SwitchCodes(played.end, judge.original.end, reachable);
    // Empty switches are skipped because they would repeat the bare tail just added.
    if (reachable && !switches.empty()) proposals.push_back(switches + tail);
  }
  // The caller takes the first proposal that passes, so this order makes it the shortest one.
  // Among equal lengths the fix-ups stay ahead of the tails.
  std::stable_sort(proposals.begin(), proposals.end(),
                   [](const std::string& a, const std::string& b) { return a.size() < b.size(); });
  return proposals;
}

}  // namespace

std::vector<std::string> OriginalTails(std::string_view original) {
  // NUL changes nothing on a terminal: tails leave it out.
  std::string stream;
  for (const char c : original)
    if ((c & CODE_DATA_BITS) != 0) stream += c;
  // The cursor and drawing state at each sequence start of the last bytes.
  auto grid = std::make_unique<ScreenGrid>();
  ClearGrid(grid.get());
  Emulator emu = EmulatorOn(*grid, PROGRAM_EMULATOR_OPTIONS);
  std::vector<std::string> tails;
  // A stream of 200 bytes gives tails from byte 140 on; one of 40 bytes gives them from its start.
  const std::size_t from = stream.size() > TAIL_MAX ? stream.size() - TAIL_MAX : 0;
  // The replay starts at byte 0 even though early positions yield no tail, since the cursor and
  // attributes at a late byte depend on everything before it.
  for (std::size_t i = 0; i < stream.size(); ++i) {
    // Outside the ground state the cut would fall inside a sequence and leave its remainder to be
    // read as something else.
    if (i >= from && emu.state == DecoderState::Ground && emu.row > 0) {
      const std::string tail = stream.substr(i);
      tails.push_back(tail);
      // The second form first restores the cursor and attributes the tail had in the original, for
      // bodies that end elsewhere.
      tails.push_back(PositionCodes(emu.col, emu.row) +
                      AttributeCodes(ATTR_DEFAULT, emu.attr, emu.pendingZone) + tail);
    }
    // The byte is fed after the test above, so the state recorded for a tail is the one just
    // before its first byte.
    EmulateByte(emu, static_cast<std::uint8_t>(stream[i]));
  }
  std::stable_sort(tails.begin(), tails.end(),
                   [](const std::string& a, const std::string& b) { return a.size() < b.size(); });
  if (tails.size() > TAILS_TRIED) tails.resize(TAILS_TRIED);
  return tails;
}

// Writes out only when it returns true. A body whose outcome already differs is rejected before
// any ending is tried.
bool CompleteAndJudge(const std::string& body, const Judge& judge, std::string& out) {
  Player player;
  player.Feed(body);
  const Replayed played = player.Result();
  if (!SameOutcome(judge.original, played, true)) return false;
  if (judge.pictureOnly || played.end == judge.original.end) {
    out = body;
    return true;
  }
  for (const std::string& fix : Proposals(played, judge)) {
    if (fix.empty()) continue;
    // Copying the player resumes just after the body without replaying it, and leaves the first
    // player untouched for the next proposal.
    Player more(player);
    more.Feed(fix);
    const Replayed whole = more.Result();
    // The outcome is compared again because an ending can itself draw on the screen.
    if (!(whole.end == judge.original.end) || !SameOutcome(judge.original, whole, false)) continue;
    out = body + fix;
    return true;
  }
  return false;
}

// Runs job once for each index below count unless one throws, in no fixed order, and returns after
// every thread has ended. Jobs run at the same time, so they must not write to shared data.
void ParallelFor(std::size_t count, int threads, const std::function<void(std::size_t)>& job) {
  std::atomic<std::size_t> next{0};
  // The first exception of any thread (exhausted memory) stops the others
  // taking new jobs and is thrown again here, once every thread has ended:
  // one left in a thread would end the program without a word.
  std::mutex failureMutex;
  std::exception_ptr failure;
  const auto work = [&] {
    try {
      for (std::size_t i = next++; i < count; i = next++)
        job(i);
    } catch (...) {
      const std::lock_guard<std::mutex> lock(failureMutex);
      if (!failure) failure = std::current_exception();
      // Later draws from the counter then give count or more, which ends the loops; jobs already
      // running finish normally.
      next = count;
    }
  };
  // The calling thread is one of the n: 8 threads for 3 jobs gives 3, so two are started. The
  // inner maximum keeps the upper bound at 1 when there are no jobs.
  const int n = std::clamp(threads, 1, static_cast<int>(std::max<std::size_t>(count, 1)));
  std::vector<std::thread> pool;
  try {
    for (int t = 1; t < n; ++t)
      pool.emplace_back(work);
  } catch (const std::system_error&) {
    // No thread to spare: the jobs run on those already started.
  }
  work();
  for (std::thread& t : pool)
    t.join();
  if (failure) std::rethrow_exception(failure);
}

BestStream BestOfBodies(const std::vector<BodyMaker>& makers, const Judge& judge, int threads,
                        std::vector<std::string>* madeBodies) {
  std::vector<std::string> bodies(makers.size());
  // Not a vector of bool, whose packed neighbours could not be written from different threads at
  // once.
  std::vector<char> made(makers.size(), 0);
  ParallelFor(makers.size(), threads, [&](std::size_t i) { made[i] = makers[i](bodies[i]); });
  std::vector<std::size_t> order;
  for (std::size_t i = 0; i < bodies.size(); ++i)
    if (made[i]) order.push_back(i);
  // Callers get the bodies in the order of their makers, before the sort.
  if (madeBodies != nullptr)
    for (const std::size_t i : order)
      madeBodies->push_back(bodies[i]);
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return bodies[a].size() < bodies[b].size();
  });
  // Bodies of equal bytes are one candidate.
  order.erase(std::unique(order.begin(), order.end(),
                          [&](std::size_t a, std::size_t b) { return bodies[a] == bodies[b]; }),
              order.end());
  BestStream best;
  best.made = static_cast<int>(order.size());
  // In batches of one body a thread, from the shortest up.
  const std::size_t batch = static_cast<std::size_t>(std::max(threads, 1));
  for (std::size_t from = 0; from < order.size(); from += batch) {
    // An ending only adds bytes, so once the best stream has 120 bytes, a body of 120 or more
    // cannot beat it, nor can those after it.
    if (best.found && bodies[order[from]].size() >= best.stream.size()) break;
    const std::size_t n = std::min(batch, order.size() - from);
    std::vector<std::string> outs(n);
    std::vector<char> same(n, 0);
    ParallelFor(n, threads, [&](std::size_t i) {
      same[i] = CompleteAndJudge(bodies[order[from + i]], judge, outs[i]);
    });
    best.judged += static_cast<int>(n);
    // The shortest body need not win: 100 bytes with an ending of 30 loses to 110 with 5. The
    // strict comparison gives ties to the earlier body, so the choice does not depend on the batch
    // size.
    for (std::size_t i = 0; i < n; ++i)
      if (same[i] && (!best.found || outs[i].size() < best.stream.size())) {
        best.found = true;
        best.stream = std::move(outs[i]);
      }
  }
  return best;
}

}  // namespace zepc
