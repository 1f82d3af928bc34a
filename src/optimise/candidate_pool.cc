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
#include "look/screen_look.h"
#include "optimise/code_pruning.h"
#include "optimise/end_fixup.h"
#include "screen/videotex_codes.h"

namespace zepc {
namespace {

constexpr std::size_t TAILS_TRIED = 16;
constexpr int LAST_CHAR_CELLS_TRIED = 2;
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

// Codes that send again, where the original's screen shows it in the
// current attributes, the character a REP would repeat at its end: a
// positioning, the attributes a cell shows without a zone change, the
// character. The cells from the end of the screen back, a few.
std::vector<std::string> LastCharRewrites(const ScreenGrid& screen, std::uint8_t ch) {
  std::vector<std::string> rewrites;
  if (ch < CODE_FIRST_PRINTABLE) return rewrites;
  for (int r = GRID_ROWS - 1; r >= 1 && static_cast<int>(rewrites.size()) < LAST_CHAR_CELLS_TRIED;
       --r)
    for (int c = GRID_COLS - 1; c >= 0 && static_cast<int>(rewrites.size()) < LAST_CHAR_CELLS_TRIED;
         --c) {
      const Cell& cell = screen.At(c, r);
      const Attr a = cell.attr;
      if (cell.ch != ch || (a & (ATTR_SIZE | ATTR_DELIMITER)) != 0) continue;
      // A text cell's zone is the one it stands in: no zone code is sent,
      // which would make a space a delimiter.
      const Attr drawn =
          IsMosaic(a) ? a : static_cast<Attr>((a & ~ATTR_ZONE) | (ATTR_DEFAULT & ATTR_ZONE));
      rewrites.push_back(PositionCodes(c, r) + AttributeCodes(ATTR_DEFAULT, drawn, 0) +
                         static_cast<char>(ch));
    }
  return rewrites;
}

std::unique_ptr<ScreenGrid> ScreenOver(const StartScreen& start, std::string_view bytes) {
  auto grid = std::make_unique<ScreenGrid>(*start.grid);
  Emulator emu = start.emu;
  emu.grid = grid.get();
  EmulateBytes(emu, bytes);
  return grid;
}

}  // namespace

namespace {

// True when the decoder meets FF outside any sequence, which clears rows 1
// to 24 whatever they showed.
bool ClearsTheRows(std::string_view stream) {
  ScreenGrid scratch;
  ClearGrid(&scratch);
  Emulator emu = EmulatorOn(scratch, PROGRAM_EMULATOR_OPTIONS);
  for (const char c : stream) {
    const auto b = static_cast<std::uint8_t>(c);
    if (emu.state == DecoderState::Ground && (b & CODE_DATA_BITS) == CODE_FF) return true;
    EmulateByte(emu, b);
  }
  return false;
}

// The status row of grid alone, over a cleared screen.
std::unique_ptr<ScreenGrid> StatusRowOf(const ScreenGrid& grid) {
  auto row = std::make_unique<ScreenGrid>();
  ClearGrid(row.get());
  std::copy(std::begin(grid.cells[0]), std::end(grid.cells[0]), row->cells[0]);
  return row;
}

}  // namespace

void JudgeOverStarts(Judge& judge, std::string_view original, std::vector<StartScreen> starts) {
  judge.originalClears = ClearsTheRows(original);
  judge.starts = std::move(starts);
  judge.originalOver.clear();
  for (const StartScreen& start : judge.starts)
    judge.originalOver.push_back(ScreenOver(start, original));
}

bool SameOverStarts(const Judge& judge, std::string_view stream) {
  // FF clears rows 1 to 24 whatever they showed, nothing drawn on them
  // afterwards reads the status row, and what the terminal does with a byte
  // never depends on what the screen shows: two streams that both hold an FF
  // and agree over a cleared screen differ over a busy one (from a terminal
  // just reset) on the status row alone, which no character of double height
  // below reaches, and only that row is compared.
  const bool cleared = judge.originalClears && ClearsTheRows(stream);
  for (std::size_t i = 0; i < judge.starts.size(); ++i) {
    const auto over = ScreenOver(judge.starts[i], stream);
    const bool same = cleared && judge.starts[i].reset
                          ? SamePicture(*StatusRowOf(*judge.originalOver[i]), *StatusRowOf(*over))
                          : SamePicture(*judge.originalOver[i], *over);
    if (!same) return false;
  }
  return true;
}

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

namespace {

// The body, played into player (played is its result), completed with the
// first proposal that leaves the original's whole outcome.
bool TryFixups(const std::string& body, const Player& player, const Replayed& played,
               const Judge& judge, std::string& out) {
  for (const std::string& fix : Proposals(played, judge)) {
    if (fix.empty()) continue;
    Player more(player);
    more.Feed(fix);
    const Replayed whole = more.Result();
    if (!(whole.end == judge.original.end) || !SameOutcome(judge.original, whole, false)) continue;
    if (!SameOverStarts(judge, body + fix)) continue;
    out = body + fix;
    return true;
  }
  return false;
}

}  // namespace

bool CompleteAndJudge(const std::string& body, const Judge& judge, std::string& out) {
  Player player;
  player.Feed(body);
  const Replayed played = player.Result();
  if (!SameOutcome(judge.original, played, true)) return false;
  if ((judge.pictureOnly || played.end == judge.original.end) && SameOverStarts(judge, body)) {
    out = body;
    return true;
  }
  if (TryFixups(body, player, played, judge, out)) return true;
  if (judge.pictureOnly || played.end.lastChar == judge.original.end.lastChar) return false;
  // Only the character a REP repeats may be missing. The original most often
  // ends just after it: once at its end state, step back over it and send it
  // again (two bytes); else send it again first, where the screen shows it.
  const TerminalEnd& want = judge.original.end;
  const Cell& left = judge.original.grid->At(std::max(want.col - 1, 0), want.row);
  if (want.col > 0 && left.ch == want.lastChar)
    for (const std::string& fix : Proposals(played, judge)) {
      const std::string again = fix + static_cast<char>(CODE_BS) + static_cast<char>(want.lastChar);
      Player more(player);
      more.Feed(again);
      const Replayed whole = more.Result();
      if (!(whole.end == want) || !SameOutcome(judge.original, whole, false)) continue;
      if (!SameOverStarts(judge, body + again)) continue;
      out = body + again;
      return true;
    }
  for (const std::string& rewrite :
       LastCharRewrites(*judge.original.grid, judge.original.end.lastChar)) {
    Player more(player);
    more.Feed(rewrite);
    if (TryFixups(body + rewrite, more, more.Result(), judge, out)) return true;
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
