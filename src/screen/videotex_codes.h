// The videotex codes, by their videotex names: the control bytes, the letters
// after ESC, the bytes that follow US, REP, SEP and PRO2, and the final bytes
// of the CSI sequences. The encoder writes them and the emulator reads them.
#pragma once

#include <array>
#include <cstdint>

#include "screen/cell.h"

namespace zepc {

// A received byte carries seven data bits; the eighth is parity.
constexpr std::uint8_t CODE_DATA_BITS = 0x7F;

// Control bytes (0x00..0x1F).
constexpr std::uint8_t CODE_BS = 0x08;   // cursor left
constexpr std::uint8_t CODE_HT = 0x09;   // cursor right
constexpr std::uint8_t CODE_LF = 0x0A;   // cursor down
constexpr std::uint8_t CODE_VT = 0x0B;   // cursor up
constexpr std::uint8_t CODE_FF = 0x0C;   // clear the screen
constexpr std::uint8_t CODE_CR = 0x0D;   // to column 0
constexpr std::uint8_t CODE_SO = 0x0E;   // mosaic mode
constexpr std::uint8_t CODE_SI = 0x0F;   // text mode
constexpr std::uint8_t CODE_CON = 0x11;  // cursor on
constexpr std::uint8_t CODE_REP = 0x12;  // repeat the last character; a count byte follows
constexpr std::uint8_t CODE_SEP = 0x13;  // one byte follows
constexpr std::uint8_t CODE_COF = 0x14;  // cursor off
constexpr std::uint8_t CODE_SYN = 0x16;  // read as SS2
constexpr std::uint8_t CODE_CAN = 0x18;  // clear to the end of the row
constexpr std::uint8_t CODE_SS2 = 0x19;  // announces one G2 character
constexpr std::uint8_t CODE_SUB = 0x1A;  // shows a full block
constexpr std::uint8_t CODE_ESC = 0x1B;
constexpr std::uint8_t CODE_SS3 = 0x1D;  // one byte follows
constexpr std::uint8_t CODE_RS = 0x1E;   // home
constexpr std::uint8_t CODE_US = 0x1F;   // direct positioning; row and column follow
constexpr std::uint8_t CODE_FIRST_PRINTABLE = 0x20;

// The G1 code of a mosaic character as a page or the screen model holds it:
// 0x20..0x7F, its six blocks in bits 0..4 and 6 (bit 0 top left, bit 1 top
// right, down to bit 6 bottom right). The full block is 0x7F here.
constexpr std::uint8_t G1Code(std::uint8_t ch) {
  return static_cast<std::uint8_t>((ch & CODE_DATA_BITS) | CODE_FIRST_PRINTABLE);
}

// REP's count byte is REP_BASE + n for n more copies, n at most REP_MAX.
constexpr std::uint8_t REP_BASE = 0x40;
constexpr int REP_MAX = 63;

// US row col: the row byte is US_ROW_BASE + row (row 0, the status row, to 24)
// and the column byte US_COL_BASE + col (0 to 39).
constexpr std::uint8_t US_ROW_BASE = 0x40;
constexpr std::uint8_t US_COL_BASE = 0x41;

// SEP followed by this byte resets the terminal's modes and attributes.
constexpr std::uint8_t SEP_RESET = 0x5E;

// The letters after ESC. Colours and sizes are a base plus a value: the
// colour code 0..7 (see ColourCodeOfRank) or the size 0..3 of ATTR_SIZE.
constexpr std::uint8_t ESC_FOREGROUND = 0x40;  // .. 0x47
constexpr std::uint8_t ESC_FLASH = 0x48;
constexpr std::uint8_t ESC_STEADY = 0x49;
constexpr std::uint8_t ESC_NORMAL_SIZE = 0x4C;  // .. 0x4F: normal, height, width, size
constexpr std::uint8_t ESC_BACKGROUND = 0x50;   // .. 0x57
constexpr std::uint8_t ESC_CONCEAL = 0x58;
constexpr std::uint8_t ESC_STOP_UNDERLINE = 0x59;   // also: joined mosaic
constexpr std::uint8_t ESC_START_UNDERLINE = 0x5A;  // also: separated mosaic
constexpr std::uint8_t ESC_CSI = 0x5B;              // a CSI sequence follows
constexpr std::uint8_t ESC_NORMAL_POLARITY = 0x5C;
constexpr std::uint8_t ESC_INVERSE = 0x5D;
constexpr std::uint8_t ESC_REVEAL = 0x5F;
constexpr std::uint8_t ESC_PRO1 = 0x39;  // one parameter follows
constexpr std::uint8_t ESC_PRO2 = 0x3A;  // two parameters follow
constexpr std::uint8_t ESC_PRO3 = 0x3B;  // three parameters follow
// ESC 0x20..0x2F opens a designation that ends at a byte of 0x30 or more.
constexpr std::uint8_t ESC_DESIGNATION_FIRST = 0x20;
constexpr std::uint8_t ESC_DESIGNATION_LAST = 0x2F;
constexpr std::uint8_t DESIGNATION_FINAL = 0x30;
// ESC 0x35..0x37 take one more byte.
constexpr std::uint8_t ESC_SKIP_ONE_FIRST = 0x35;
constexpr std::uint8_t ESC_SKIP_ONE_LAST = 0x37;

// The colour code (the value after ESC_FOREGROUND or ESC_BACKGROUND) of a
// colour rank, and back.
constexpr std::uint8_t COLOUR_CODE_OF_RANK[8] = {0, 4, 1, 5, 2, 6, 3, 7};
constexpr std::uint8_t RANK_OF_COLOUR_CODE[8] = {0, 2, 4, 6, 1, 3, 5, 7};

constexpr std::uint8_t ForegroundLetter(int rank) {
  return static_cast<std::uint8_t>(ESC_FOREGROUND + COLOUR_CODE_OF_RANK[rank & 7]);
}
constexpr std::uint8_t BackgroundLetter(int rank) {
  return static_cast<std::uint8_t>(ESC_BACKGROUND + COLOUR_CODE_OF_RANK[rank & 7]);
}
constexpr std::uint8_t SizeLetter(Attr a) {
  return static_cast<std::uint8_t>(ESC_NORMAL_SIZE + SizeOf(a));
}

// ESC 0x23 0x20 and then the conceal or the reveal letter masks or unmasks the
// whole screen; the emulator reads it as a designation and draws nothing.
constexpr std::uint8_t ESC_SCREEN_MASK = 0x23;
constexpr std::uint8_t SCREEN_MASK_WHOLE = 0x20;
constexpr std::uint8_t SCREEN_MASK_ON = ESC_CONCEAL;
constexpr std::uint8_t SCREEN_MASK_OFF = ESC_REVEAL;
// ESC 0x28..0x2B 0x20: a downloaded character set designated as G0 to G3.
constexpr std::uint8_t ESC_DESIGNATE_G0 = 0x28;
constexpr std::uint8_t ESC_DESIGNATE_G1 = 0x29;
constexpr std::uint8_t ESC_DESIGNATE_G3 = 0x2B;
constexpr std::uint8_t DESIGNATE_DOWNLOADED = 0x20;
// The final bytes: ESC ( SP B makes G'0 the text set and ESC ( @ gives back
// the standard one; ESC ) SP C makes G'1 the mosaic set and ESC ) c gives
// back the standard one.
constexpr std::uint8_t DESIGNATE_DOWNLOADED_G0 = 0x42;
constexpr std::uint8_t DESIGNATE_STANDARD_G0 = 0x40;
constexpr std::uint8_t DESIGNATE_DOWNLOADED_G1 = 0x43;
constexpr std::uint8_t DESIGNATE_STANDARD_G1 = 0x63;
// US 0x23 starts a character download.
constexpr std::uint8_t US_DOWNLOAD = 0x23;

// The two parameters of PRO2: an order and what it applies to.
constexpr std::uint8_t PRO2_START = 0x69;
constexpr std::uint8_t PRO2_STOP = 0x6A;
constexpr std::uint8_t PRO2_TRANSPARENCY = 0x66;  // the second is a count of bytes to skip
constexpr std::uint8_t PRO2_ROLL = 0x43;          // roll mode
// PRO2 PROG and a byte PROG_SPEED_BASE + 8 x sending code + receiving code
// sets the speeds of the terminal's socket.
constexpr std::uint8_t PRO2_PROG = 0x6B;
constexpr std::uint8_t PROG_SPEED_BASE = 0x40;

using Pro2Sequence = std::array<std::uint8_t, 4>;
constexpr Pro2Sequence ROLL_START_SEQUENCE = {CODE_ESC, ESC_PRO2, PRO2_START, PRO2_ROLL};
constexpr Pro2Sequence ROLL_STOP_SEQUENCE = {CODE_ESC, ESC_PRO2, PRO2_STOP, PRO2_ROLL};
// Transparency over the four bytes of the roll order that follows it.
constexpr Pro2Sequence ROLL_TRANSPARENCY_SEQUENCE = {
    CODE_ESC, ESC_PRO2, PRO2_TRANSPARENCY, static_cast<std::uint8_t>(ROLL_START_SEQUENCE.size())};

// CSI (ESC [) sequences: decimal parameters separated by ';', then a final
// byte of 0x40 or more.
constexpr std::uint8_t CSI_SEPARATOR = ';';
constexpr std::uint8_t CSI_FINAL_FIRST = 0x40;
constexpr std::uint8_t CSI_INSERT_CHARS = '@';
constexpr std::uint8_t CSI_CURSOR_UP = 'A';
constexpr std::uint8_t CSI_CURSOR_DOWN = 'B';
constexpr std::uint8_t CSI_CURSOR_RIGHT = 'C';
constexpr std::uint8_t CSI_CURSOR_LEFT = 'D';
constexpr std::uint8_t CSI_POSITION = 'H';  // row ; column, both optional
constexpr std::uint8_t CSI_ERASE_IN_DISPLAY = 'J';
constexpr std::uint8_t CSI_ERASE_IN_ROW = 'K';
constexpr std::uint8_t CSI_INSERT_ROWS = 'L';
constexpr std::uint8_t CSI_DELETE_ROWS = 'M';
constexpr std::uint8_t CSI_DELETE_CHARS = 'P';
constexpr std::uint8_t CSI_SET_MODE = 'h';
constexpr std::uint8_t CSI_RESET_MODE = 'l';
constexpr int CSI_MODE_INSERT = 4;  // the mode parameter of insertion

using CsiModeSequence = std::array<std::uint8_t, 4>;
constexpr CsiModeSequence INSERT_MODE_ON_SEQUENCE = {
    CODE_ESC, ESC_CSI, static_cast<std::uint8_t>('0' + CSI_MODE_INSERT), CSI_SET_MODE};
constexpr CsiModeSequence INSERT_MODE_OFF_SEQUENCE = {
    CODE_ESC, ESC_CSI, static_cast<std::uint8_t>('0' + CSI_MODE_INSERT), CSI_RESET_MODE};

}  // namespace zepc
