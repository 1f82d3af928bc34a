#include "optimise/code_shortening.h"

#include <array>

#include "optimise/code_pruning.h"
#include "optimise/unit_edits.h"
#include "screen/cell.h"
#include "screen/videotex_codes.h"

namespace zepc {
namespace {

constexpr int PASSES_MAX = 3;

// Single bytes a longer sequence may give way to: the mode codes, the cursor
// steps, home, the clearing of the row's end, and a space.
constexpr std::array<std::uint8_t, 10> ONE_BYTE = {CODE_SO, CODE_SI, CODE_HT,  CODE_BS, CODE_LF,
                                                   CODE_VT, CODE_CR, CODE_CAN, CODE_RS, CHAR_SPACE};
// The cursor steps and home, two of which may stand for a positioning.
constexpr std::array<std::uint8_t, 6> STEPS = {CODE_HT, CODE_BS, CODE_LF,
                                               CODE_VT, CODE_CR, CODE_RS};

// Terminals differ on whether a SI sent again in text mode keeps underline,
// and on whether home ends conceal: SI is offered there only while no
// underline is in force or pending, home only while no conceal is.
bool Offered(std::uint8_t b, const Player& before) {
  const Attr state = before.DrawingState() | before.PendingZone();
  if (b == CODE_RS) return !(state & ATTR_CONCEAL);
  if (b != CODE_SI || IsMosaic(before.DrawingState())) return true;
  return !(state & ATTR_UNDERLINE);
}

// Every unit of two bytes or more replaced by the first shorter one judged
// the same, from the last unit to the first; true when one was.
bool ShortenPass(Units& units, const EditJudge& judge) {
  States before = StatesOf(units);
  bool changed = false;
  for (std::size_t k = units.size(); k-- > 0;) {
    const std::size_t size = units[k].size();
    bool done = false;
    if (size >= 2) {
      for (const std::uint8_t b : ONE_BYTE) {
        if (!Offered(b, *before[k])) continue;
        done = TryReplace(units, before, k, 1, std::string(1, static_cast<char>(b)), judge);
        if (done) break;
      }
      for (std::size_t i = 0; !done && size > 2 && i < STEPS.size(); ++i)
        for (std::size_t j = 0; !done && j < STEPS.size(); ++j) {
          if (!Offered(STEPS[i], *before[k]) || !Offered(STEPS[j], *before[k])) continue;
          const std::string two{static_cast<char>(STEPS[i]), static_cast<char>(STEPS[j])};
          done = TryReplace(units, before, k, 1, two, judge);
        }
    }
    changed = changed || done;
  }
  return changed;
}

}  // namespace

std::string ShortenCodes(const std::string& stream, const EditJudge& judge) {
  std::string current = stream;
  for (int pass = 0; pass < PASSES_MAX; ++pass) {
    Units units = UnitsOf(current);
    if (!ShortenPass(units, judge)) break;
    current = PruneCodes(Joined(units), judge);
  }
  return current;
}

}  // namespace zepc
