/*
 * Builds the byte strings that, appended to a stream, take the terminal from the end state it
 * leaves to the one wanted. EndFixups compares the two states and joins mode codes, a move if one
 * is needed, attribute codes and switch codes, in that order, into zero or more proposals.
 * AttributeCodes follows what a change between text and mosaic wipes, and a move counts as a
 * return to the default attributes. Nothing is replayed here, so a proposal proves nothing until
 * the caller has tried it.
 */
#include "optimise/end_fixup.h"

#include <algorithm>

#include "compile/compile_page.h"
#include "screen/videotex_codes.h"

namespace zepc {
namespace {

// What SO and SI keep of the drawing state: SO sets the mosaic bit, SI
// clears it, and both end underline, inverse and size.
constexpr Attr SO_KEEPS = static_cast<Attr>(~ATTR_SHIFT_CLEARS);
constexpr Attr SI_KEEPS = static_cast<Attr>(~(ATTR_SHIFT_CLEARS | ATTR_MOSAIC));
// The shifts therefore clear 0x05C0, and SI also clears the mosaic bit, 0x2000.
static_assert(SO_KEEPS == 0xFA3F && SI_KEEPS == 0xDA3F);

void Esc(std::string& s, std::uint8_t letter) {
  s += static_cast<char>(CODE_ESC);
  s += static_cast<char>(letter);
}

bool Differs(Attr a, Attr b, Attr bits) {
  return (a & bits) != (b & bits);
}

}  // namespace

// Columns count from 0 and row 0 is the status row: column 2 of row 1 gives 0x1F 0x41 0x43.
std::string PositionCodes(int col, int row) {
  return {static_cast<char>(CODE_US), static_cast<char>(US_ROW_BASE + row),
          static_cast<char>(US_COL_BASE + col)};
}

// When reachable comes back false the string still holds codes, so the flag must be tested before
// the string is used.
std::string SwitchCodes(const TerminalEnd& now, const TerminalEnd& wanted, bool& reachable) {
  std::string s;
  reachable = true;
  if (wanted.cursorShown != now.cursorShown) {
    if (wanted.cursorShown == Switch::UNTOUCHED) reachable = false;
    s += static_cast<char>(wanted.cursorShown == Switch::ON ? CODE_CON : CODE_COF);
  }
  if (wanted.screenMasked != now.screenMasked) {
    if (wanted.screenMasked == Switch::UNTOUCHED) reachable = false;
    for (const std::uint8_t b : {CODE_ESC, ESC_SCREEN_MASK, SCREEN_MASK_WHOLE})
      s += static_cast<char>(b);
    s += static_cast<char>(wanted.screenMasked == Switch::ON ? SCREEN_MASK_ON : SCREEN_MASK_OFF);
  }
  return s;
}

namespace {

std::string ModeCodes(const TerminalEnd& now, const TerminalEnd& wanted) {
  std::string s;
  if (wanted.pageMode != now.pageMode) {
    const Pro2Sequence& order = wanted.pageMode ? ROLL_STOP_SEQUENCE : ROLL_START_SEQUENCE;
    s.append(order.begin(), order.end());
  }
  if (wanted.insertMode != now.insertMode) {
    const CsiModeSequence& order =
        wanted.insertMode ? INSERT_MODE_ON_SEQUENCE : INSERT_MODE_OFF_SEQUENCE;
    s.append(order.begin(), order.end());
  }
  return s;
}

}  // namespace

std::string AttributeCodes(Attr from, Attr to, Attr toPending) {
  std::string s;
  if (IsMosaic(from) != IsMosaic(to)) {
    s += static_cast<char>(IsMosaic(to) ? CODE_SO : CODE_SI);
    // From here on, from is what the terminal holds after the shift, so an underline that SO or SI
    // ended is sent again if it is still wanted.
    from = IsMosaic(to) ? static_cast<Attr>((from & SO_KEEPS) | ATTR_MOSAIC)
                        : static_cast<Attr>(from & SI_KEEPS);
  }
  if (Differs(from, to, ATTR_FG)) Esc(s, ForegroundLetter(FgRank(to)));
  // A pending zone change needs its code even when the colour is equal: default to default with
  // the background pending gives ESC P.
  if (Differs(from, to, ATTR_BG) || (toPending & ATTR_BG)) Esc(s, BackgroundLetter(BgRank(to)));
  if (Differs(from, to, ATTR_STEADY)) Esc(s, (to & ATTR_STEADY) ? ESC_STEADY : ESC_FLASH);
  // Size and inverse are compared for text only; a difference in them under mosaic sends nothing.
  if (!IsMosaic(to) && Differs(from, to, ATTR_SIZE)) Esc(s, SizeLetter(to));
  if (!IsMosaic(to) && Differs(from, to, ATTR_INVERSE))
    Esc(s, (to & ATTR_INVERSE) ? ESC_INVERSE : ESC_NORMAL_POLARITY);
  if (Differs(from, to, ATTR_UNDERLINE) || (toPending & ATTR_UNDERLINE))
    Esc(s, (to & ATTR_UNDERLINE) ? ESC_START_UNDERLINE : ESC_STOP_UNDERLINE);
  if (Differs(from, to, ATTR_CONCEAL) || (toPending & ATTR_CONCEAL))
    Esc(s, (to & ATTR_CONCEAL) ? ESC_CONCEAL : ESC_REVEAL);
  return s;
}

std::vector<std::string> EndFixups(const TerminalEnd& now, const TerminalEnd& wanted) {
  // One empty proposal means nothing has to be added, while the empty list below means the state
  // cannot be reached.
  if (now == wanted) return {""};
  bool reachable = true;
  const std::string switches = SwitchCodes(now, wanted, reachable);
  if (!reachable) return {};
  const std::string modes = ModeCodes(now, wanted);
  std::vector<std::string> fixups;
  const bool samePlace = now.col == wanted.col && now.row == wanted.row;
  const bool sameDrawing = now.attr == wanted.attr && now.pendingZone == wanted.pendingZone;
  if (samePlace && sameDrawing) fixups.push_back(modes + switches);
  // AttributeCodes assumes that no zone change is pending at the start, so staying in place is
  // tried only when now has none.
  if (samePlace && now.pendingZone == 0)
    fixups.push_back(modes + AttributeCodes(now.attr, wanted.attr, wanted.pendingZone) + switches);
  const std::string there = PositionCodes(wanted.col, wanted.row) +
                            AttributeCodes(ATTR_DEFAULT, wanted.attr, wanted.pendingZone);
  // A move to row 0 saves the context it leaves, so for a wanted end on the status row that
  // context must be right before the move.
  if (wanted.row > 0) {
    fixups.push_back(modes + there + switches);
  } else if (wanted.savedValid && now.row > 0 && now.col == wanted.savedCol &&
             now.row == wanted.savedRow && now.attr == wanted.savedAttr &&
             now.pendingZone == wanted.savedPending) {
    // Already where the context is: the move to the status row saves it.
    fixups.push_back(modes + there + switches);
  } else if (wanted.savedValid && wanted.savedRow > 0) {
    // The context first, which the move to the status row then saves.
    fixups.push_back(modes + PositionCodes(wanted.savedCol, wanted.savedRow) +
                     AttributeCodes(ATTR_DEFAULT, wanted.savedAttr, wanted.savedPending) + there +
                     switches);
  }
  // Callers take the first proposal that works, so this order gives them the shortest; equal
  // lengths keep the order above.
  std::stable_sort(fixups.begin(), fixups.end(),
                   [](const std::string& a, const std::string& b) { return a.size() < b.size(); });
  return fixups;
}

}  // namespace zepc
