// The program's option record, the table of the 33 options, and the storing of
// one option token into the record. This folder sits under the compiler: it
// may include emulator/, encoder/, pagefile/, screen/ and platform/, never
// compile/ or the programs above it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "emulator/emulator_options.h"
#include "encoder/encoder_options.h"

namespace zepc {

// An option byte left for the page to decide.
constexpr std::uint8_t OPTION_UNDECIDED = 0xFF;

// The display orders: in which order the page's cells are drawn. The values
// are the page header's byte (0 to 3 only there) and the options' own.
enum class DisplayOrder : std::uint8_t {
  ORDER_TOP_DOWN = 0,    // MHB
  ORDER_BOTTOM_UP = 1,   // MBH
  ORDER_ROLL_UP = 2,     // MRM
  ORDER_ROLL_DOWN = 3,   // MRD
  ORDER_LEFT_RIGHT = 4,  // MGD
  ORDER_RIGHT_LEFT = 5,  // MDG
  ORDER_UNDECIDED = OPTION_UNDECIDED,
};
using enum DisplayOrder;

// The longest texts the record holds, in characters. A longer destination is
// refused (cut, it would name another directory); a longer CH or EX is cut.
constexpr std::size_t OPTION_CH_MAX = 255;
constexpr std::size_t OPTION_SV_MAX = 79;
constexpr std::size_t OPTION_EX_MAX = 3;
// Option names are compared on their first 5 characters.
constexpr std::size_t OPTION_NAME_MAX = 5;

// Every option value of a run. The two blocks are copied whole into the
// emulator and the encoder at the start of a compilation.
struct ProgramOptions {
  std::string CH;          // search paths of the chained files, ';'-separated
  std::string SV;          // destination directory: empty or ending with "\" (unless 79 long)
  std::string EX = "VDT";  // extension of the output file
  std::uint8_t E = 1;      // play the chained files through the emulator
  EmulatorOptions emulator = PROGRAM_EMULATOR_OPTIONS;
  EncoderOptions encoder{.CSI = 0,
                         .OIG = 0,
                         .OIT = 0,
                         .OR = 1,
                         .ORX = 0,
                         .CE = 0,
                         .FDG = 0,
                         .FDT = 0,
                         .VE = 0,
                         .ORC = 1,
                         .OSG = 0,
                         .OST = 0,
                         .OST2 = 0,
                         .omMode = OM_MODE_OFF,
                         .DC = 0,
                         .roll = 0};
  DisplayOrder displayOrder = ORDER_TOP_DOWN;  // the order the page is drawn in
  std::uint8_t MI = 0;                         // reverse the drawing direction
  std::uint8_t MZZ = 0;                        // zigzag drawing
  std::uint8_t MM = 0;                         // a PRO2 transparency before each roll-mode order
};

// Puts OPTION_UNDECIDED into the five bytes the page may decide: CSI, OR, CE,
// VE and the display order.
void MarkUndecidedOptions(ProgramOptions& options);

// The kinds of option token.
enum class OptionKind : std::uint8_t {
  OPT_BARE,    // no suffix
  OPT_SWITCH,  // "+" or "-" suffix
  OPT_VALUE,   // "=" and a text
};
using enum OptionKind;

struct OptionEntry {
  std::string_view name;  // upper case, up to 5 characters
  OptionKind kind;
};

constexpr int OPTION_COUNT = 33;

// The options in lookup order; ApplyOption stores by row number.
constexpr std::array<OptionEntry, OPTION_COUNT> OPTION_TABLE{{
    {"SV", OPT_VALUE},    {"CH", OPT_VALUE},   {"EX", OPT_VALUE},   {"E", OPT_SWITCH},
    {"ET", OPT_SWITCH},   {"ER", OPT_SWITCH},  {"EI", OPT_SWITCH},  {"EC", OPT_SWITCH},
    {"MM", OPT_SWITCH},   {"OIG", OPT_SWITCH}, {"OIT", OPT_SWITCH}, {"OR", OPT_SWITCH},
    {"ORX", OPT_SWITCH},  {"ORC", OPT_SWITCH}, {"OSG", OPT_SWITCH}, {"OST", OPT_SWITCH},
    {"OST2", OPT_SWITCH}, {"OM", OPT_SWITCH},  {"OMC", OPT_SWITCH}, {"CSI", OPT_SWITCH},
    {"CE", OPT_SWITCH},   {"VE", OPT_SWITCH},  {"FDG", OPT_SWITCH}, {"FDT", OPT_SWITCH},
    {"MHB", OPT_BARE},    {"MBH", OPT_BARE},   {"MGD", OPT_BARE},   {"MDG", OPT_BARE},
    {"MI", OPT_SWITCH},   {"MZZ", OPT_SWITCH}, {"DC", OPT_SWITCH},  {"MRM", OPT_BARE},
    {"MRD", OPT_BARE},
}};

// The outcome of ApplyOption.
enum class OptionStatus {
  OK,
  UNKNOWN,   // the name is not in the table
  MISUSED,   // the name is known, the kind of suffix is wrong
  TOO_LONG,  // the value does not fit its field and may not be cut (SV)
};

// Looks the name up (case-insensitively for a to z) and stores the value:
// value is 1 or 0 for a switch, text the value of an OPT_VALUE token. A bare
// token is accepted for a switch and means "+". Nothing is stored on failure.
OptionStatus ApplyOption(ProgramOptions& options, std::string_view name, OptionKind kind,
                         std::uint8_t value, std::string_view text);

}  // namespace zepc
