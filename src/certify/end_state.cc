/*
 * Follows a stream's orders that the emulator does not keep and compares the end of two plays,
 * field by field and then pattern by pattern. WatchOrder runs after the emulator has taken each
 * byte and gathers cursor, mask and designations in an OrderWatch. That watch, the emulator and
 * the downloaded patterns make up an EndOfPlay. EndDifferences takes two of these through the
 * table of EndFields, whose entries read one number each and may say when it counts, and gives one
 * line of text for each difference.
 */
#include "certify/end_state.h"

#include <algorithm>
#include <iterator>

#include "screen/videotex_codes.h"

namespace zepc {
namespace {

// ESC # SP, then X to mask or _ to unmask.
constexpr std::uint32_t MASK_ON_BYTES = 0x232058;
constexpr std::uint32_t MASK_OFF_BYTES = 0x23205F;
constexpr int PACKED_BYTES = 4;  // longer sequences are folded into the same word

// Packs up to four bytes without loss, the first in the highest place: ESC * SP B gives 0x2A2042.
// From the fifth byte on, the word is multiplied and added to, wrapping at 32 bits, so it no
// longer spells the bytes out.
void AddSequenceByte(OrderWatch& watch, std::uint8_t b) {
  watch.sequence =
      watch.sequenceBytes < PACKED_BYTES ? watch.sequence << 8 | b : watch.sequence * 131 + b;
  ++watch.sequenceBytes;
}

// Needs at least one byte added before it: with a count of zero the shift below would be negative.
void SequenceEnded(OrderWatch& watch) {
  const std::uint32_t s = watch.sequence;
  // Brings the first byte down to the low eight bits: for ESC ) SP C, 0x292043 shifted right by 16
  // gives 0x29, which is slot 1, for G1. The shift stops at 24 bits, the top byte of the word.
  const int first =
      static_cast<int>(s >> (8 * std::min(watch.sequenceBytes - 1, PACKED_BYTES - 1)));
  if (s == MASK_ON_BYTES) watch.mask = Toggle::ON;
  if (s == MASK_OFF_BYTES) watch.mask = Toggle::OFF;
  if (first >= ESC_DESIGNATE_G0 && first <= ESC_DESIGNATE_G3)
    watch.designation[static_cast<std::size_t>(first - ESC_DESIGNATE_G0)] = s;
  // The "ESC sequence read" field counts inside any open sequence, a CSI one too, so bytes left
  // here from a finished designation would show up there as a difference.
  watch.sequence = 0;
  watch.sequenceBytes = 0;
}

bool InSequence(const EndOfPlay& p) {
  return p.emu.state != DecoderState::Ground;
}

bool Loading(const EndOfPlay& p) {
  return p.emu.loading;
}

bool OnStatusRow(const EndOfPlay& p) {
  return p.emu.row == 0;
}

// The CSI parameters read so far, a byte each, packed without loss: the
// first half and the second half as two fields (ten bytes do not fit one).
constexpr int CSI_HALF = (EMU_CSI_PARAMS + 1) / 2;
// Seven bytes take 56 bits, so a packed half is never negative and cannot be mistaken for the -1
// that EndDifferences puts for a field that does not count.
static_assert(CSI_HALF <= 7, "half the CSI parameters must fit a field's 63 bits");

std::int64_t CsiParamsFrom(const EndOfPlay& p, int first) {
  std::uint64_t packed = 0;
  // The second bound matters when the number of parameters is odd: the second half is then one
  // shorter than CSI_HALF. Parameters 1, 2 and 3 in a row pack to 0x010203, so their order counts
  // as well as their values.
  for (int i = first; i < first + CSI_HALF && i < EMU_CSI_PARAMS; ++i)
    packed = packed << 8 | p.emu.csiParams[i];
  return static_cast<std::int64_t>(packed);
}

std::int64_t CsiParamsFirst(const EndOfPlay& p) {
  return CsiParamsFrom(p, 0);
}

std::int64_t CsiParamsLast(const EndOfPlay& p) {
  return CsiParamsFrom(p, CSI_HALF);
}

std::int64_t Options(const EndOfPlay& p) {
  const EmulatorOptions& o = p.emu.options;
  // Each option has its own bit, so different settings cannot give the same number: boxChars and
  // EI alone give 2 + 8 = 10.
  return o.ET | o.boxChars << 1 | o.ER << 2 | o.EI << 3 | o.EC << 4;
}

}  // namespace

// Both states are needed: before tells what the byte was read as, after whether it opened or
// closed a sequence. A cursor code counts only from Ground, since elsewhere the same value is part
// of a sequence.
void WatchOrder(OrderWatch& watch, DecoderState before, const Emulator& after, std::uint8_t byte) {
  const std::uint8_t b = byte & CODE_DATA_BITS;
  if (b == 0) return;  // NUL changes nothing
  if (before == DecoderState::Ground) {
    if (b == CODE_CON) watch.cursor = Toggle::ON;
    if (b == CODE_COF) watch.cursor = Toggle::OFF;
    return;
  }
  // The byte right after ESC belongs to the sequence, and only the state it leads to shows that it
  // opens one. For ESC # SP X, the # opens, the space is added, and X takes the decoder out of
  // Designation, so 0x232058 is complete and sets the mask.
  const bool opens = before == DecoderState::AfterEsc && after.state == DecoderState::Designation;
  if (!opens && before != DecoderState::Designation) return;
  if (opens) watch.sequence = watch.sequenceBytes = 0;
  AddSequenceByte(watch, b);
  if (after.state != DecoderState::Designation) SequenceEnded(watch);
}

// The table names every field of the emulator but its grid: a field added to
// it changes its size, and needs its row below before this builds.
static_assert(sizeof(Emulator) == 64, "give the emulator's new field a row in EndFields");

// Built once, on the first call, and shared by later ones. The order of rows is the order of the
// differences, and the reference judge reports just the first, so moving a row can change its
// message.
const std::vector<EndField>& EndFields() {
  static const std::vector<EndField> fields = {
      {"cursor column", [](const EndOfPlay& p) -> std::int64_t { return p.emu.col; }, nullptr},
      {"cursor row", [](const EndOfPlay& p) -> std::int64_t { return p.emu.row; }, nullptr},
      {"cursor shown",
       [](const EndOfPlay& p) -> std::int64_t { return static_cast<int>(p.orders.cursor); },
       nullptr},
      {"drawing attributes", [](const EndOfPlay& p) -> std::int64_t { return p.emu.attr; },
       nullptr},
      {"pending zone changes", [](const EndOfPlay& p) -> std::int64_t { return p.emu.pendingZone; },
       nullptr},
      {"page mode", [](const EndOfPlay& p) -> std::int64_t { return p.emu.pageMode; }, nullptr},
      {"insert mode", [](const EndOfPlay& p) -> std::int64_t { return p.emu.insertMode; }, nullptr},
      {"screen mask",
       [](const EndOfPlay& p) -> std::int64_t { return static_cast<int>(p.orders.mask); }, nullptr},
      {"G2 designation", [](const EndOfPlay& p) -> std::int64_t { return p.orders.designation[2]; },
       nullptr},
      {"G3 designation", [](const EndOfPlay& p) -> std::int64_t { return p.orders.designation[3]; },
       nullptr},
      {"character REP repeats", [](const EndOfPlay& p) -> std::int64_t { return p.emu.lastChar; },
       nullptr},
      {"REP repeats a standard character",
       [](const EndOfPlay& p) -> std::int64_t { return p.emu.lastCharRom; }, nullptr},
      // G0 and G1 by the sets the emulator has in use (a US or a form feed
      // gives back the standard ones whatever was designated last); G2 and
      // G3 by the bytes of their last designation, which no byte reads.
      {"downloaded G'0 in use as G0",
       [](const EndOfPlay& p) -> std::int64_t { return p.emu.g0Downloaded; }, nullptr},
      {"downloaded G'1 in use as G1",
       [](const EndOfPlay& p) -> std::int64_t { return p.emu.g1Downloaded; }, nullptr},
      {"download under way", [](const EndOfPlay& p) -> std::int64_t { return p.emu.loading; },
       nullptr},
      {"set being downloaded",
       [](const EndOfPlay& p) -> std::int64_t { return p.emu.loadingMosaic; }, Loading},
      {"next code to download", [](const EndOfPlay& p) -> std::int64_t { return p.emu.loadCode; },
       Loading},
      {"pattern groups read", [](const EndOfPlay& p) -> std::int64_t { return p.emu.loadGroups; },
       Loading},
      {"emulator options", Options, nullptr},
      {"decoder state",
       [](const EndOfPlay& p) -> std::int64_t { return static_cast<int>(p.emu.state); }, nullptr},
      {"sequence bytes read", [](const EndOfPlay& p) -> std::int64_t { return p.emu.seqCount; },
       InSequence},
      {"sequence first byte", [](const EndOfPlay& p) -> std::int64_t { return p.emu.seqFirst; },
       InSequence},
      {"sequence second byte", [](const EndOfPlay& p) -> std::int64_t { return p.emu.seqSecond; },
       InSequence},
      {"accent waiting", [](const EndOfPlay& p) -> std::int64_t { return p.emu.accent; },
       InSequence},
      {"transparent bytes left",
       [](const EndOfPlay& p) -> std::int64_t { return p.emu.transparentLeft; }, InSequence},
      {"CSI value", [](const EndOfPlay& p) -> std::int64_t { return p.emu.csiValue; }, InSequence},
      {"CSI index", [](const EndOfPlay& p) -> std::int64_t { return p.emu.csiIndex; }, InSequence},
      {"CSI parameters, first half", CsiParamsFirst, InSequence},
      {"CSI parameters, second half", CsiParamsLast, InSequence},
      {"ESC sequence read", [](const EndOfPlay& p) -> std::int64_t { return p.orders.sequence; },
       InSequence},
      {"saved context", [](const EndOfPlay& p) -> std::int64_t { return p.emu.savedValid; },
       OnStatusRow},
      {"saved column", [](const EndOfPlay& p) -> std::int64_t { return p.emu.savedCol; },
       OnStatusRow},
      {"saved row", [](const EndOfPlay& p) -> std::int64_t { return p.emu.savedRow; }, OnStatusRow},
      {"saved attributes", [](const EndOfPlay& p) -> std::int64_t { return p.emu.savedAttr; },
       OnStatusRow},
      {"saved pending zone", [](const EndOfPlay& p) -> std::int64_t { return p.emu.savedPending; },
       OnStatusRow},
  };
  return fields;
}

std::vector<std::string> EndDifferences(const EndOfPlay& a, const EndOfPlay& b) {
  std::vector<std::string> differences;
  for (const EndField& f : EndFields()) {
    const bool inA = f.applies == nullptr || f.applies(a);
    const bool inB = f.applies == nullptr || f.applies(b);
    // A field that counts in neither play is skipped, whatever stale value it holds. When it
    // counts in one alone, the other side reads -1: a download open only in a, at code 33, gives
    // "next code to download: 33 against -1".
    if (!inA && !inB) continue;
    const std::int64_t x = inA ? f.value(a) : -1;
    const std::int64_t y = inB ? f.value(b) : -1;
    if (x != y)
      differences.push_back(std::string(f.name) + ": " + std::to_string(x) + " against " +
                            std::to_string(y));
  }
  // The downloaded patterns, code by code: a later character of a downloaded
  // set is drawn with them.
  for (const bool mosaic : {false, true})
    for (int ch = DOWNLOAD_FIRST_CODE; ch <= DOWNLOAD_LAST_CODE; ++ch) {
      const auto code = static_cast<std::uint8_t>(ch);
      // Read from the copies in glyphs, as the grid that the emulator points to may be gone by
      // now. Patterns are compared even when their set is not in use, so a download that was never
      // called up still counts.
      if (a.glyphs.Of(mosaic, code) != b.glyphs.Of(mosaic, code))
        differences.push_back(
            std::string(mosaic ? "downloaded G'1 pattern " : "downloaded G'0 pattern ") +
            std::to_string(ch));
    }
  return differences;
}

}  // namespace zepc
