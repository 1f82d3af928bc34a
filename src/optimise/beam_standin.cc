#include "optimise/beam_standin.h"

#include <utility>

#include "optimise/beam_look.h"

namespace zepc {
namespace {

constexpr Attr TEXT_MODE = ATTR_MOSAIC | ATTR_INVERSE | ATTR_SIZE;
constexpr Attr ATTR_ZONE_BITS = ATTR_BG | ATTR_UNDERLINE | ATTR_CONCEAL;
constexpr int MOSAIC_ALL_BLOCKS = 0x5F;
constexpr std::uint8_t MOSAIC_FULL_BLOCK = 0x5F;

Attr Bg(int rank) {
  return static_cast<Attr>(rank << 3);
}

// The grid character of a mosaic with the given blocks (bits 0..4 and 6).
std::uint8_t MosaicChar(int blocks) {
  if (blocks == MOSAIC_ALL_BLOCKS) return MOSAIC_FULL_BLOCK;
  return static_cast<std::uint8_t>((blocks & 0x40 ? 0x60 : 0x20) | (blocks & 0x1F));
}

void BlankStandIns(int colour, std::vector<StandIn>& out) {
  const Attr bg = Bg(colour);
  out.push_back(
      {CHAR_SPACE, true, {ATTR_MOSAIC | ATTR_BG, static_cast<Attr>(ATTR_MOSAIC | bg)}, true});
  out.push_back({CHAR_SPACE, false, {TEXT_MODE, 0}, true});
  out.push_back({CHAR_SPACE, false, {TEXT_MODE | ATTR_ZONE_BITS, bg, true}, true});
  out.push_back(
      {CHAR_SPACE, false, {TEXT_MODE | ATTR_FG, static_cast<Attr>(ATTR_INVERSE | colour)}, false});
  out.push_back({MOSAIC_FULL_BLOCK,
                 true,
                 {ATTR_MOSAIC | ATTR_FG | ATTR_STEADY | ATTR_UNDERLINE,
                  static_cast<Attr>(ATTR_MOSAIC | ATTR_STEADY | colour)},
                 false});
}

void MosaicStandIns(const Cell& target, std::vector<StandIn>& out) {
  const Attr a = target.attr;
  const Attr mask = ATTR_MOSAIC | ATTR_FG | ATTR_BG | ATTR_UNDERLINE | ATTR_STEADY;
  out.push_back({target.ch, true, {mask, static_cast<Attr>(a & mask)}, false});
  const bool plain = (a & ATTR_STEADY) && !(a & ATTR_UNDERLINE) && !(a & ATTR_CONCEAL);
  if (!plain) return;
  const int blocks = ((target.ch & 0x7F) | 0x20) & MOSAIC_ALL_BLOCKS;
  const Attr swapped = static_cast<Attr>(ATTR_MOSAIC | ATTR_STEADY | BgRank(a) | Bg(FgRank(a)));
  out.push_back({MosaicChar(blocks ^ MOSAIC_ALL_BLOCKS), true, {mask, swapped}, false});
}

void TextStandIns(const Cell& target, std::vector<StandIn>& out) {
  const Attr a = target.attr;
  const Attr own = ATTR_MOSAIC | ATTR_FG | ATTR_INVERSE | ATTR_SIZE | ATTR_STEADY;
  out.push_back({target.ch, false, {own, static_cast<Attr>(a & own)}, false});
  // Inverse with the colours exchanged: the zone then holds the foreground.
  const Attr swapped =
      static_cast<Attr>(((a & own) & ~(ATTR_FG | ATTR_INVERSE)) | BgRank(a) | (~a & ATTR_INVERSE));
  out.push_back({target.ch, false, {own, swapped}, false});
  if (target.ch != CHAR_SPACE) return;
  // A space that starts its own zone.
  const Attr mask = own | ATTR_ZONE_BITS;
  out.push_back({CHAR_SPACE, false, {mask, static_cast<Attr>(a & mask), true}, true});
}

// A text space that starts a zone with the given zone bits.
StandIn Delimiter(Attr zone) {
  const Attr mask = TEXT_MODE | ATTR_ZONE_BITS;
  return {CHAR_SPACE, false, {mask, static_cast<Attr>(zone & ATTR_ZONE_BITS), true}, true};
}

bool SameStandIn(const StandIn& a, const StandIn& b) {
  return a.ch == b.ch && a.mosaic == b.mosaic && a.need.mask == b.need.mask &&
         a.need.value == b.need.value && a.need.forcePending == b.need.forcePending &&
         a.need.leanPending == b.need.leanPending;
}

std::vector<StandIn> OwnStandIns(const Cell& target) {
  std::vector<StandIn> out;
  const std::uint64_t key = BeamOwnLookKey(target);
  const Cell plain{target.ch == CHAR_EMPTY ? CHAR_SPACE : target.ch, target.attr};
  // An enlarged blank also paints the cells it covers: it keeps its size.
  const bool enlarged = !IsMosaic(target.attr) && (target.attr & ATTR_SIZE);
  if (BeamLookIsBlank(key) && !enlarged) {
    BlankStandIns(BeamBlankColour(key), out);
    if (!IsMosaic(target.attr) && plain.ch == CHAR_SPACE) out.push_back(Delimiter(target.attr));
    // A blank drawn by a glyph in its own colour keeps that glyph as well.
    if (plain.ch != CHAR_SPACE) {
      if (IsMosaic(target.attr))
        MosaicStandIns(plain, out);
      else
        TextStandIns(plain, out);
    }
    return out;
  }
  if (IsMosaic(target.attr))
    MosaicStandIns(plain, out);
  else
    TextStandIns(plain, out);
  return out;
}

}  // namespace

std::vector<StandIn> StandInsFor(const Cell& target, const Cell* next) {
  std::vector<StandIn> out = OwnStandIns(target);
  // A blank before text may start the zone that text needs.
  if (next != nullptr && !IsMosaic(next->attr) && BeamLookIsBlank(BeamOwnLookKey(target)) &&
      !(target.attr & ATTR_SIZE))
    out.push_back(Delimiter(next->attr));
  // A mosaic before text gives that text its background and underline.
  const bool nextText = next != nullptr && !IsMosaic(next->attr) && next->ch != CHAR_SPACE &&
                        next->ch != CHAR_COVERED;
  std::vector<StandIn> unique;
  for (StandIn si : out) {
    if (nextText && si.mosaic) {
      si.need.mask |= ATTR_BG | ATTR_UNDERLINE;
      si.need.value = static_cast<Attr>((si.need.value & ~(ATTR_BG | ATTR_UNDERLINE)) |
                                        (next->attr & (ATTR_BG | ATTR_UNDERLINE)));
    }
    bool seen = false;
    for (const StandIn& u : unique)
      seen = seen || SameStandIn(u, si);
    if (!seen) unique.push_back(si);
  }
  // A delimiter whose underline or conceal changes starts its zone without
  // the background code sent again: each is tried, the emulator judging.
  const std::size_t own = unique.size();
  for (std::size_t i = 0; i < own; ++i) {
    if (!unique[i].need.forcePending || !(unique[i].need.mask & ATTR_BG)) continue;
    StandIn lean = unique[i];
    lean.need.leanPending = true;
    unique.push_back(lean);
  }
  return unique;
}

}  // namespace zepc
