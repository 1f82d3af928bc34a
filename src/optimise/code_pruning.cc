#include "optimise/code_pruning.h"

#include <memory>

#include "emulator/emulator.h"

namespace zepc {
namespace {

constexpr int PASSES_MAX = 3;

// One pass from the last sequence to the first; true when one went.
//
// before[k] is the terminal before units[k] in the current stream. Deleting
// units[k] replays from before[k]; as soon as the replay is in the state the
// current stream is in at the same point, the rest is the current stream's
// own, which is judged the same.
bool PrunePass(std::vector<std::string>& units, const Replayed& original, bool pictureOnly) {
  std::vector<std::unique_ptr<Player>> before;
  before.push_back(std::make_unique<Player>());
  for (const std::string& unit : units) {
    before.push_back(std::make_unique<Player>(*before.back()));
    before.back()->Feed(unit);
  }
  bool deleted = false;
  for (std::size_t k = units.size(); k-- > 0;) {
    Player trial(*before[k]);
    std::size_t j = k + 1;
    bool same = false;
    for (; j < units.size(); ++j) {
      if (trial.SameState(*before[j])) {
        same = true;
        break;
      }
      trial.Feed(units[j]);
    }
    if (!same) same = SameOutcome(original, trial.Result(), pictureOnly);
    if (!same) continue;
    // The states between, without units[k], then the unit itself out.
    auto state = std::make_unique<Player>(*before[k]);
    for (std::size_t i = k + 1; i < j; ++i) {
      before[i] = std::make_unique<Player>(*state);
      state->Feed(units[i]);
    }
    if (j == units.size()) before[j] = std::move(state);
    units.erase(units.begin() + static_cast<std::ptrdiff_t>(k));
    before.erase(before.begin() + static_cast<std::ptrdiff_t>(k) + 1);
    deleted = true;
  }
  return deleted;
}

}  // namespace

std::vector<std::size_t> SequenceStarts(const std::string& stream) {
  auto grid = std::make_unique<ScreenGrid>();
  ClearGrid(grid.get());
  Emulator emu{};
  emu.grid = grid.get();
  ResetEmulator(emu);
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
  for (int pass = 0; pass < PASSES_MAX && PrunePass(units, original, pictureOnly); ++pass) {
  }
  std::string pruned;
  for (const std::string& unit : units)
    pruned += unit;
  return pruned;
}

}  // namespace zepc
