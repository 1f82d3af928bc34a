#include "optimise/code_pruning.h"

#include "optimise/unit_edits.h"
#include "screen/videotex_codes.h"

namespace zepc {
namespace {

constexpr int PASSES_MAX = 3;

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
bool RepPass(Units& units, const EditJudge& judge) {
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
      done = TryReplace(units, before, k, run + 1, Rep(run + repCount), judge);
    if (!done && again && run >= 3) done = TryReplace(units, before, k, run, Rep(run), judge);
    if (!done && run >= 4) done = TryReplace(units, before, k, run, units[k] + Rep(run - 1), judge);
    changed = changed || done;
  }
  return changed;
}

// Every unit deleted that changes nothing, from the last to the first; true
// when one went.
bool DeletePass(Units& units, const EditJudge& judge) {
  States before = StatesOf(units);
  bool deleted = false;
  for (std::size_t k = units.size(); k-- > 0;)
    deleted = TryReplace(units, before, k, 1, "", judge) || deleted;
  return deleted;
}

}  // namespace

std::string PruneCodes(const std::string& stream, const EditJudge& judge) {
  Units units = UnitsOf(stream);
  for (int pass = 0; pass < PASSES_MAX; ++pass) {
    const bool repeated = RepPass(units, judge);
    if (!DeletePass(units, judge) && !repeated) break;
  }
  return Joined(units);
}

}  // namespace zepc
