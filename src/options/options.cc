#include "options/options.h"

#include "platform/utf8_text.h"

namespace zepc {
namespace {

// The table row of a name, so that the store below reads by name while the
// table stays the one place that orders the options.
constexpr int RowOf(std::string_view name) {
  for (int i = 0; i < OPTION_COUNT; ++i)
    if (OPTION_TABLE[i].name == name) return i;
  return -1;
}

int FindOption(std::string_view upperName) {
  for (int i = 0; i < OPTION_COUNT; ++i)
    if (OPTION_TABLE[i].name == upperName) return i;
  return -1;
}

std::string UpperAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

// A directory given without its final "\" gets one when it still fits in the
// field. (A "/" never reaches here: it starts a new option token.) The text
// fits the field: ApplyOption refuses a longer one.
void StoreDestination(ProgramOptions& options, std::string_view text) {
  options.SV = std::string(text);
  if (!options.SV.empty() && Utf8Length(options.SV) < OPTION_SV_MAX && options.SV.back() != '\\') {
    options.SV.push_back('\\');
  }
}

void StoreOption(ProgramOptions& options, int row, std::uint8_t value, std::string_view text) {
  EmulatorOptions& em = options.emulator;
  EncoderOptions& en = options.encoder;
  // clang-format off
  switch (row) {
    case RowOf("SV"):  StoreDestination(options, text); break;
    case RowOf("CH"):  options.CH = std::string(Utf8Prefix(text, OPTION_CH_MAX)); break;
    case RowOf("EX"):  options.EX = std::string(Utf8Prefix(text, OPTION_EX_MAX)); break;
    case RowOf("E"):   options.E = value; break;
    case RowOf("ET"):  em.ET = value; break;
    case RowOf("ER"):  em.ER = value; break;
    case RowOf("EI"):  em.EI = value; break;
    case RowOf("EC"):  em.EC = value; break;
    case RowOf("MM"):  options.MM = value; break;
    case RowOf("OIG"): en.OIG = value; break;
    case RowOf("OIT"): en.OIT = value; break;
    case RowOf("OR"):  en.OR = value; break;
    case RowOf("ORX"): en.ORX = value; break;
    case RowOf("ORC"): en.ORC = value; break;
    case RowOf("OSG"): en.OSG = value; break;
    // OST2 only refines OST: setting either one decides both.
    case RowOf("OST"):  en.OST = value; en.OST2 = 0; break;
    case RowOf("OST2"): en.OST = 1; en.OST2 = value; break;
    // OMC- falls back to OM rather than turning both off.
    case RowOf("OM"):  en.omMode = value ? OM_MODE_OM : OM_MODE_OFF; break;
    case RowOf("OMC"): en.omMode = value ? OM_MODE_OMC : OM_MODE_OM; break;
    case RowOf("CSI"): en.CSI = value; break;
    case RowOf("CE"):  en.CE = value; break;
    case RowOf("VE"):  en.VE = value; break;
    case RowOf("FDG"): en.FDG = value; break;
    case RowOf("FDT"): en.FDT = value; break;
    case RowOf("MHB"): options.displayOrder = ORDER_TOP_DOWN; break;
    case RowOf("MBH"): options.displayOrder = ORDER_BOTTOM_UP; break;
    case RowOf("MGD"): options.displayOrder = ORDER_LEFT_RIGHT; break;
    case RowOf("MDG"): options.displayOrder = ORDER_RIGHT_LEFT; break;
    case RowOf("MI"):  options.MI = value; break;
    case RowOf("MZZ"): options.MZZ = value; break;
    case RowOf("DC"):  en.DC = value; break;
    case RowOf("MRM"): options.displayOrder = ORDER_ROLL_UP; break;
    case RowOf("MRD"): options.displayOrder = ORDER_ROLL_DOWN; break;
    default: break;
  }
  // clang-format on
}

}  // namespace

void MarkUndecidedOptions(ProgramOptions& options) {
  options.encoder.CSI = OPTION_UNDECIDED;
  options.encoder.OR = OPTION_UNDECIDED;
  options.encoder.CE = OPTION_UNDECIDED;
  options.encoder.VE = OPTION_UNDECIDED;
  options.displayOrder = ORDER_UNDECIDED;
}

OptionStatus ApplyOption(ProgramOptions& options, std::string_view name, OptionKind kind,
                         std::uint8_t value, std::string_view text) {
  const int row = FindOption(UpperAscii(name));
  if (row < 0) return OptionStatus::UNKNOWN;
  const OptionKind rowKind = OPTION_TABLE[row].kind;
  if (kind != rowKind && !(kind == OPT_BARE && rowKind == OPT_SWITCH)) {
    return OptionStatus::MISUSED;
  }
  if (row == RowOf("SV") && Utf8Length(text) > OPTION_SV_MAX) return OptionStatus::TOO_LONG;
  // A bare switch means "+".
  StoreOption(options, row, kind == OPT_BARE ? 1 : value, text);
  return OptionStatus::OK;
}

}  // namespace zepc
