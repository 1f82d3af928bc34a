#include "optimise/code_pruning.h"

#include <memory>

#include "emulator/emulator.h"
#include "screen/videotex_codes.h"

namespace zepc {
namespace {

constexpr int PASSES_MAX = 3;

using Units = std::vector<std::string>;
using States = std::vector<std::unique_ptr<Player>>;

// Replaces units[k, k + count) by replacement (by nothing when it is empty)
// when the stream is still judged the same; before (the terminal before each
// unit, and at the end) is kept up to date.
//
// The replay starts from before[k]; as soon as it is in the state the current
// stream is in at the same point, the rest is the current stream's own, which
// is judged the same.
bool TryReplace(Units& units, States& before, std::size_t k, std::size_t count,
                const std::string& replacement, const Replayed& original, bool pictureOnly) {
  Player trial(*before[k]);
  trial.Feed(replacement);
  std::size_t j = k + count;
  bool same = false;
  for (; j < units.size() && !same; ++j) {
    same = trial.SameState(*before[j]);
    if (!same) trial.Feed(units[j]);
  }
  if (same) {
    --j;
  } else {
    same = SameOutcome(original, trial.Result(), pictureOnly);
  }
  if (!same) return false;
  const std::size_t added = replacement.empty() ? 0 : 1;
  units.erase(units.begin() + static_cast<std::ptrdiff_t>(k),
              units.begin() + static_cast<std::ptrdiff_t>(k + count));
  if (added) units.insert(units.begin() + static_cast<std::ptrdiff_t>(k), replacement);
  before.erase(before.begin() + static_cast<std::ptrdiff_t>(k + 1),
               before.begin() + static_cast<std::ptrdiff_t>(k + 1 + count - added));
  for (std::size_t i = k; i < j - count + added; ++i) {
    before[i + 1] = std::make_unique<Player>(*before[i]);
    before[i + 1]->Feed(units[i]);
  }
  return true;
}

States StatesOf(const Units& units) {
  States before;
  before.push_back(std::make_unique<Player>());
  for (const std::string& unit : units) {
    before.push_back(std::make_unique<Player>(*before.back()));
    before.back()->Feed(unit);
  }
  return before;
}

bool IsLiteral(const std::string& unit) {
  return unit.size() == 1 &&
         static_cast<std::uint8_t>(unit[0] & CODE_DATA_BITS) >= CODE_FIRST_PRINTABLE;
}

std::string Rep(std::size_t n) {
  return {static_cast<char>(CODE_REP), static_cast<char>(REP_BASE + n)};
}

// Runs of one character written as REP: a run whose character is already the
// terminal's last one (after a move or a colour change, say) needs no literal
// first, and a literal before a REP of itself joins it. From the last unit to
// the first; true when one changed.
bool RepPass(Units& units, const Replayed& original, bool pictureOnly) {
  States before = StatesOf(units);
  bool changed = false;
  for (std::size_t k = units.size(); k-- > 0;) {
    if (!IsLiteral(units[k])) continue;
    std::size_t run = 1;
    while (k + run < units.size() && run < static_cast<std::size_t>(REP_MAX) &&
           units[k + run] == units[k])
      ++run;
    const bool again = before[k]->LastChar() == static_cast<std::uint8_t>(units[k][0]);
    const std::string& next = k + run < units.size() ? units[k + run] : units[k];
    const bool repAfter = next.size() == 2 && (next[0] & CODE_DATA_BITS) == CODE_REP;
    const std::size_t repCount =
        repAfter ? static_cast<std::uint8_t>(next[1] & CODE_DATA_BITS) - REP_BASE : 0;
    bool done = false;
    if (again && repAfter && run + repCount <= static_cast<std::size_t>(REP_MAX))
      done = TryReplace(units, before, k, run + 1, Rep(run + repCount), original, pictureOnly);
    if (!done && again && run >= 3)
      done = TryReplace(units, before, k, run, Rep(run), original, pictureOnly);
    if (!done && run >= 4)
      done = TryReplace(units, before, k, run, units[k] + Rep(run - 1), original, pictureOnly);
    changed = changed || done;
  }
  return changed;
}

// Every unit deleted that changes nothing, from the last to the first; true
// when one went.
bool DeletePass(Units& units, const Replayed& original, bool pictureOnly) {
  States before = StatesOf(units);
  bool deleted = false;
  for (std::size_t k = units.size(); k-- > 0;)
    deleted = TryReplace(units, before, k, 1, "", original, pictureOnly) || deleted;
  return deleted;
}

}  // namespace

std::vector<std::size_t> SequenceStarts(const std::string& stream) {
  auto grid = std::make_unique<ScreenGrid>();
  ClearGrid(grid.get());
  Emulator emu = EmulatorOn(*grid, EMULATOR_RESET_OPTIONS);
  std::vector<std::size_t> starts;
  for (std::size_t i = 0; i < stream.size(); ++i) {
    if (emu.state == DecoderState::Ground) starts.push_back(i);
    EmulateByte(emu, static_cast<std::uint8_t>(stream[i]));
  }
  starts.push_back(stream.size());
  return starts;
}

std::string PruneCodes(const std::string& stream, const Replayed& original, bool pictureOnly) {
  const std::vector<std::size_t> starts = SequenceStarts(stream);
  std::vector<std::string> units;
  for (std::size_t k = 0; k + 1 < starts.size(); ++k)
    units.push_back(stream.substr(starts[k], starts[k + 1] - starts[k]));
  for (int pass = 0; pass < PASSES_MAX; ++pass) {
    const bool repeated = RepPass(units, original, pictureOnly);
    if (!DeletePass(units, original, pictureOnly) && !repeated) break;
  }
  std::string pruned;
  for (const std::string& unit : units)
    pruned += unit;
  return pruned;
}

}  // namespace zepc
