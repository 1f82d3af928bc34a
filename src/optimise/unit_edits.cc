/*
 * Cuts a stream wherever the emulator is back in its ground state, keeps a player snapshot at each
 * cut, and tries edits against those snapshots. TryReplace needs before built from the same units,
 * as before[i] is the state ahead of units[i]. A refused edit changes neither list.
 */
#include "optimise/unit_edits.h"

#include "emulator/emulator.h"

namespace zepc {

std::vector<std::size_t> SequenceStarts(const std::string& stream) {
  auto grid = std::make_unique<ScreenGrid>();
  ClearGrid(grid.get());
  Emulator emu = EmulatorOn(*grid, EMULATOR_RESET_OPTIONS);
  std::vector<std::size_t> starts;
  for (std::size_t i = 0; i < stream.size(); ++i) {
    if (emu.state == DecoderState::Ground) starts.push_back(i);
    EmulateByte(emu, static_cast<std::uint8_t>(stream[i]));
  }
  // A sequence left open at the end still becomes the last unit; an empty stream gives no units.
  starts.push_back(stream.size());
  return starts;
}

Units UnitsOf(const std::string& stream) {
  const std::vector<std::size_t> starts = SequenceStarts(stream);
  Units units;
  for (std::size_t k = 0; k + 1 < starts.size(); ++k)
    units.push_back(stream.substr(starts[k], starts[k + 1] - starts[k]));
  return units;
}

bool TryReplace(Units& units, States& before, std::size_t k, std::size_t count,
                const std::string& replacement, const EditJudge& judge) {
  Player trial(*before[k]);
  trial.Feed(replacement);
  std::size_t j = k + count;
  bool same = false;
  for (; j < units.size() && !same; ++j) {
    same = trial.SameState(*before[j]);
    if (!same) trial.Feed(units[j]);
  }
  if (same) {
    // The loop's increment ran once more after the match, so j steps back to where the states met.
    --j;
  } else {
    same = SameOutcome(judge.original, trial.Result(), judge.pictureOnly);
  }
  if (!same) return false;
  if (judge.whole) {
    std::string edited;
    for (std::size_t i = 0; i < units.size(); ++i) {
      if (i == k) edited += replacement;
      if (i < k || i >= k + count) edited += units[i];
    }
    if (!judge.whole(edited)) return false;
  }
  const std::size_t added = replacement.empty() ? 0 : 1;
  units.erase(units.begin() + static_cast<std::ptrdiff_t>(k),
              units.begin() + static_cast<std::ptrdiff_t>(k + count));
  if (added) units.insert(units.begin() + static_cast<std::ptrdiff_t>(k), replacement);
  // With k = 2, count = 3 and a replacement, snapshots 3 and 4 go. A non-empty replacement needs
  // count >= 1, or this range runs backwards.
  before.erase(before.begin() + static_cast<std::ptrdiff_t>(k + 1),
               before.begin() + static_cast<std::ptrdiff_t>(k + 1 + count - added));
  // Rebuilds snapshots only up to the meeting point: in that example, had the states met at j = 6,
  // before[3] and before[4]. Without a meeting, j is the old unit count and all after k are
  // rebuilt.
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

std::string Joined(const Units& units) {
  std::string out;
  for (const std::string& unit : units)
    out += unit;
  return out;
}

}  // namespace zepc
