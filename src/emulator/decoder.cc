// The videotex decoder: one byte at a time, its state kept in the emulator
// between calls so that a sequence split anywhere completes. The parity bit
// and NUL are handled once for every state; then the state's own handler
// reads the byte. Control bytes in Ground dispatch from a table.
#include <array>

#include "emulator/charsets.h"
#include "emulator/decoder_states.h"
#include "emulator/glyph_rules.h"
#include "emulator/screen_ops.h"
#include "screen/videotex_codes.h"

namespace zepc {

namespace {

constexpr int DESIGNATION_MAX_BYTES = 10;
constexpr std::uint8_t FULL_BLOCK = 0x7F;  // what SUB shows

void Enter(Emulator& emu, DecoderState state) {
  emu.state = state;
}

// Ground, control bytes.

using ControlAction = void (*)(Emulator&);

void Ignore(Emulator&) {}

void ClearScreen(Emulator& emu) {
  EraseRows(emu, 1, GRID_ROWS - 1);
  HomeCursor(emu);
}

void CarriageReturn(Emulator& emu) {
  emu.col = 0;
}

void MosaicMode(Emulator& emu) {
  emu.attr = static_cast<Attr>((emu.attr & ~ATTR_SHIFT_CLEARS) | ATTR_MOSAIC);
  emu.pendingZone &= static_cast<Attr>(~ATTR_UNDERLINE);
}

void TextMode(Emulator& emu) {
  // Only some terminals drop a pending underline change on SI in text mode.
  if (emu.options.EC || IsMosaic(emu.attr)) emu.pendingZone &= static_cast<Attr>(~ATTR_UNDERLINE);
  emu.attr &= static_cast<Attr>(~(ATTR_SHIFT_CLEARS | ATTR_MOSAIC));
}

void StartRep(Emulator& emu) {
  Enter(emu, DecoderState::AfterRep);
}

void StartSep(Emulator& emu) {
  Enter(emu, DecoderState::AfterSep);
}

void StartSs2(Emulator& emu) {
  // Mosaic mode has no G2 set: the next byte is read as it comes.
  if (!IsMosaic(emu.attr)) Enter(emu, DecoderState::AfterSs2);
}

void DisplaySub(Emulator& emu) {
  DisplayChar(emu, FULL_BLOCK);
}

void StartEsc(Emulator& emu) {
  Enter(emu, DecoderState::AfterEsc);
}

void StartSkipOne(Emulator& emu) {
  Enter(emu, DecoderState::SkipOne);
}

void StartAddressing(Emulator& emu) {
  emu.seqCount = 0;
  Enter(emu, DecoderState::Addressing);
}

constexpr std::array<ControlAction, 0x20> MakeControlTable() {
  std::array<ControlAction, 0x20> table{};
  for (ControlAction& action : table)
    action = Ignore;
  table[CODE_BS] = CursorBack;
  table[CODE_HT] = CursorForward;
  table[CODE_LF] = CursorDown;
  table[CODE_VT] = CursorUp;
  table[CODE_FF] = ClearScreen;
  table[CODE_CR] = CarriageReturn;
  table[CODE_SO] = MosaicMode;
  table[CODE_SI] = TextMode;
  table[CODE_REP] = StartRep;
  table[CODE_SEP] = StartSep;
  table[CODE_SYN] = StartSs2;
  table[CODE_CAN] = ClearToEndOfRow;
  table[CODE_SS2] = StartSs2;
  table[CODE_SUB] = DisplaySub;
  table[CODE_ESC] = StartEsc;
  table[CODE_SS3] = StartSkipOne;
  table[CODE_RS] = HomeCursor;
  table[CODE_US] = StartAddressing;
  return table;  // CON and COF change nothing that the screen model keeps
}

constexpr std::array<ControlAction, 0x20> CONTROL_ACTIONS = MakeControlTable();

void GroundByte(Emulator& emu, std::uint8_t b) {
  if (b >= CODE_FIRST_PRINTABLE)
    DisplayChar(emu, b);
  else
    CONTROL_ACTIONS[b](emu);
}

// One-byte sequences.

void RepByte(Emulator& emu, std::uint8_t b) {
  if (b >= REP_BASE) RepeatLastChar(emu, b - REP_BASE);
  Enter(emu, DecoderState::Ground);
}

void SepByte(Emulator& emu, std::uint8_t b) {
  if (b == SEP_RESET) {
    emu.insertMode = false;
    emu.attr = ATTR_DEFAULT;
    emu.pendingZone = 0;
  }
  Enter(emu, DecoderState::Ground);
}

void Ss2Byte(Emulator& emu, std::uint8_t b) {
  if (IsG2Accent(b)) {
    emu.accent = b;
    Enter(emu, DecoderState::AfterAccent);
    return;
  }
  // A control byte here has no G2 character: it shows G2_UNKNOWN like any
  // other code without one, rather than being dropped unseen.
  if (!IsG2IgnoredMark(b)) DisplayRomChar(emu, G2ToCp437(b));
  Enter(emu, DecoderState::Ground);
}

void AccentByte(Emulator& emu, std::uint8_t b) {
  DisplayRomChar(emu, ComposeAccent(emu.accent, b));
  Enter(emu, DecoderState::Ground);
}

void SkipByte(Emulator& emu, std::uint8_t) {
  Enter(emu, DecoderState::Ground);
}

// US row, column.

void MoveByAddress(Emulator& emu, int rowCode, int colCode) {
  const int row = rowCode - US_ROW_BASE;
  const int col = colCode - US_COL_BASE;
  if (row < 0 || row >= GRID_ROWS || col < 0 || col >= GRID_COLS) return;
  if (row == 0 && emu.row > 0) {
    emu.savedValid = true;
    emu.savedCol = emu.col;
    emu.savedRow = emu.row;
    emu.savedAttr = emu.attr;
    emu.savedPending = emu.pendingZone;
  } else if (row > 0 && emu.row == 0) {
    emu.savedValid = false;
  }
  emu.row = static_cast<std::uint8_t>(row);
  emu.col = static_cast<std::uint8_t>(col);
  emu.attr = ATTR_DEFAULT;
  emu.pendingZone = 0;
  UseStandardSets(emu);
}

void AddressByte(Emulator& emu, std::uint8_t b) {
  if (emu.seqCount == 0) {
    if (b == US_DOWNLOAD) {
      Enter(emu, DecoderState::DownloadOpen);
      return;
    }
    EndLoading(emu);
    emu.seqFirst = b;
    emu.seqCount = 1;
    return;
  }
  int rowCode = emu.seqFirst;
  int colCode = b;
  // The decimal form: tens and units of a row, column 0.
  if (rowCode >= '0' && rowCode <= '2' && colCode >= '0' && colCode <= '9') {
    rowCode = US_ROW_BASE + 10 * (rowCode - '0') + (colCode - '0');
    colCode = US_COL_BASE;
  }
  MoveByAddress(emu, rowCode, colCode);
  Enter(emu, DecoderState::Ground);
}

// Protocol sequences and designations.

void Pro2Byte(Emulator& emu, std::uint8_t b) {
  if (emu.seqCount == 0) {
    emu.seqFirst = b;
    emu.seqCount = 1;
    return;
  }
  Enter(emu, DecoderState::Ground);
  if (emu.seqFirst == PRO2_START && b == PRO2_ROLL) {
    emu.pageMode = false;
  } else if (emu.seqFirst == PRO2_STOP && b == PRO2_ROLL) {
    emu.pageMode = true;
  } else if (emu.seqFirst == PRO2_TRANSPARENCY && emu.options.ET) {
    emu.transparentLeft = b;  // at least one: NUL never reaches here
    Enter(emu, DecoderState::Transparent);
  }
}

void Pro3Byte(Emulator& emu, std::uint8_t) {
  if (++emu.seqCount >= 3) Enter(emu, DecoderState::Ground);
}

// The end of a designation: ESC ( SP B makes G'0 the text set and ESC ( @
// gives back the standard one; ESC ) SP C makes G'1 the mosaic set and
// ESC ) c gives back the standard one. Other designations change nothing.
void Designate(Emulator& emu, std::uint8_t final) {
  const bool plain = emu.seqCount == 0;
  const bool downloaded = emu.seqCount == 1 && emu.seqSecond == DESIGNATE_DOWNLOADED;
  if (emu.seqFirst == ESC_DESIGNATE_G0) {
    if (plain && final == DESIGNATE_STANDARD_G0) emu.g0Downloaded = false;
    if (downloaded && final == DESIGNATE_DOWNLOADED_G0) emu.g0Downloaded = true;
  } else if (emu.seqFirst == ESC_DESIGNATE_G1) {
    if (plain && final == DESIGNATE_STANDARD_G1) emu.g1Downloaded = false;
    if (downloaded && final == DESIGNATE_DOWNLOADED_G1) emu.g1Downloaded = true;
  }
}

void DesignationByte(Emulator& emu, std::uint8_t b) {
  if (b >= DESIGNATION_FINAL) {
    Designate(emu, b);
    Enter(emu, DecoderState::Ground);
  } else if (emu.seqCount >= DESIGNATION_MAX_BYTES - 1) {
    Enter(emu, DecoderState::Ground);
  } else {
    if (emu.seqCount == 0) emu.seqSecond = b;
    ++emu.seqCount;
  }
}

void TransparentByte(Emulator& emu, std::uint8_t) {
  if (--emu.transparentLeft == 0) Enter(emu, DecoderState::Ground);
}

using StateHandler = void (*)(Emulator&, std::uint8_t);

// Indexed by DecoderState, in its order.
constexpr StateHandler STATE_HANDLERS[] = {
    GroundByte,        // Ground
    RepByte,           // AfterRep
    SepByte,           // AfterSep
    Ss2Byte,           // AfterSs2
    AccentByte,        // AfterAccent
    SkipByte,          // SkipOne
    AddressByte,       // Addressing
    EscByte,           // AfterEsc
    Pro2Byte,          // Pro2
    Pro3Byte,          // Pro3
    CsiByte,           // Csi
    DesignationByte,   // Designation
    TransparentByte,   // Transparent
    DownloadOpenByte,  // DownloadOpen
    DownloadingByte,   // Downloading
};
static_assert(std::size(STATE_HANDLERS) == static_cast<std::size_t>(DecoderState::Downloading) + 1);

}  // namespace

void EmulateByte(Emulator& emu, std::uint8_t byte) {
  const std::uint8_t b = byte & CODE_DATA_BITS;
  if (b == 0) return;  // NUL, with or without parity, counts nowhere
  const auto index = static_cast<std::size_t>(emu.state);
  if (index >= std::size(STATE_HANDLERS)) emu.state = DecoderState::Ground;
  STATE_HANDLERS[static_cast<std::size_t>(emu.state)](emu, b);
}

void EmulateBytes(Emulator& emu, std::span<const std::uint8_t> bytes) {
  // Characters outside any sequence, most of a page, go to the screen a run
  // at a time, and the commonest sequences, ESC and REP with the byte after
  // them, are read at once; every other byte takes the decoder's way.
  const std::size_t n = bytes.size();
  for (std::size_t i = 0; i < n;) {
    const std::uint8_t b = bytes[i] & CODE_DATA_BITS;
    if (emu.state == DecoderState::Ground) {
      if (b >= CODE_FIRST_PRINTABLE) {
        i += DisplayPrintables(emu, bytes.subspan(i));  // at least this byte
        continue;
      }
      const std::uint8_t after = i + 1 < n ? bytes[i + 1] & CODE_DATA_BITS : 0;
      if (after != 0 && (b == CODE_ESC || b == CODE_REP)) {
        if (b == CODE_ESC)
          EscByte(emu, after);
        else
          RepByte(emu, after);
        i += 2;
        continue;
      }
    }
    EmulateByte(emu, bytes[i++]);
  }
}

}  // namespace zepc
