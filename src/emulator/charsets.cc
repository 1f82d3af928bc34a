#include "emulator/charsets.h"

#include <array>

#include "emulator/screen_ops.h"

namespace zepc {

namespace {

struct G2Char {
  std::uint8_t code;
  std::uint8_t cp437;
};

// The G2 codes that show a character of their own; every other code shows
// G2_UNKNOWN. Where code page 437 lacks the character, its nearest kin.
constexpr G2Char G2_CHARS[] = {
    {0x23, 0x9C},  // pound
    {0x24, 0x24},  // dollar
    {0x26, 0x23},  // number sign
    {0x27, 0x15},  // section
    {0x2C, 0x1B},  // arrow left
    {0x2D, 0x18},  // arrow up
    {0x2E, 0x1A},  // arrow right
    {0x2F, 0x19},  // arrow down
    {0x30, 0xF8},  // degree
    {0x31, 0xF1},  // plus-minus
    {0x38, 0xF6},  // division
    {0x3C, 0xAC},  // one quarter
    {0x3D, 0xAB},  // one half
    {0x3E, 0xED},  // three quarters, no such character: phi
    {0x6A, 0x92},  // OE ligature, shown as AE
    {0x7A, 0x91},  // oe ligature, shown as ae
    {0x7B, 0xE1},  // sharp s
};

constexpr std::array<std::uint8_t, 128> MakeG2Table() {
  std::array<std::uint8_t, 128> table{};
  for (std::uint8_t& entry : table)
    entry = G2_UNKNOWN;
  for (const G2Char& c : G2_CHARS)
    table[c.code] = c.cp437;
  return table;
}

constexpr std::array<std::uint8_t, 128> G2_CP437 = MakeG2Table();

constexpr std::uint8_t G2_ACCENTS[] = {G2_GRAVE, G2_ACUTE, G2_CIRCUMFLEX, G2_DIAERESIS, G2_CEDILLA};
constexpr std::uint8_t G2_IGNORED_MARKS[] = {0x44, 0x45, 0x46, 0x47, 0x4A, 0x4D, 0x4E, 0x4F};

struct Composed {
  std::uint8_t letter;
  std::uint8_t accent;
  std::uint8_t cp437;
};

// Only these pairs compose; any other letter stays as it came.
constexpr Composed COMPOSED[] = {
    {'a', G2_GRAVE, 0x85},      {'a', G2_CIRCUMFLEX, 0x83}, {'a', G2_DIAERESIS, 0x84},
    {'e', G2_GRAVE, 0x8A},      {'e', G2_ACUTE, 0x82},      {'e', G2_CIRCUMFLEX, 0x88},
    {'e', G2_DIAERESIS, 0x89},  {'i', G2_CIRCUMFLEX, 0x8C}, {'i', G2_DIAERESIS, 0x8B},
    {'o', G2_CIRCUMFLEX, 0x93}, {'o', G2_DIAERESIS, 0x94},  {'u', G2_GRAVE, 0x97},
    {'u', G2_CIRCUMFLEX, 0x96}, {'u', G2_DIAERESIS, 0x81},  {'c', G2_CEDILLA, 0x87},
    {'C', G2_CEDILLA, 0x80},
};

template <std::size_t N>
bool Contains(const std::uint8_t (&set)[N], std::uint8_t code) {
  for (std::uint8_t c : set)
    if (c == code) return true;
  return false;
}

}  // namespace

std::uint8_t G2ToCp437(std::uint8_t code) {
  return G2_CP437[code & 0x7F];
}

bool IsG2Accent(std::uint8_t code) {
  return Contains(G2_ACCENTS, code);
}

bool IsG2IgnoredMark(std::uint8_t code) {
  return Contains(G2_IGNORED_MARKS, code);
}

std::uint8_t ComposeAccent(std::uint8_t accent, std::uint8_t letter) {
  for (const Composed& c : COMPOSED)
    if (c.letter == letter && c.accent == accent) return c.cp437;
  return letter;
}

}  // namespace zepc
