// The options on arbitrary text: one command-line parameter, several of them,
// or a whole configuration file. Reading either succeeds silently or stops at
// the first fault with one line; the record holds only values its fields can
// take.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "front/option_reader.h"
#include "fuzz/fuzz_support.h"
#include "options/options.h"
#include "options/page_file_name.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/file_io.h"
#include "platform/utf8_text.h"

namespace {

using zepc::OPTION_UNDECIDED;

// How the input is given to the reader, chosen by its first byte.
constexpr std::uint8_t MODE_ONE_PARAMETER = 0;
constexpr std::uint8_t MODE_PARAMETERS = 1;  // separated by NUL, as argv holds them
constexpr std::uint8_t MODE_CONFIG_FILE = 2;
constexpr std::uint8_t MODE_COUNT = 3;

bool IsSwitch(std::uint8_t b) {
  return b == 0 || b == 1;
}
bool IsSwitchOrUndecided(std::uint8_t b) {
  return IsSwitch(b) || b == OPTION_UNDECIDED;
}

void CheckRecord(const zepc::ProgramOptions& o, const zepc::PageFileName& name) {
  using zepc::fuzz::Check;
  // The limits count characters of UTF-8 text.
  using zepc::Utf8Length;
  Check(Utf8Length(o.CH) <= zepc::OPTION_CH_MAX, "CH is cut");
  Check(Utf8Length(o.SV) <= zepc::OPTION_SV_MAX, "SV is cut");
  Check(Utf8Length(o.EX) <= zepc::OPTION_EX_MAX, "EX is cut");
  Check(Utf8Length(name.pageDir) <= zepc::PAGE_DIR_MAX, "the page directory is cut");
  Check(Utf8Length(name.pageName) <= zepc::PAGE_NAME_MAX, "the page name is cut");
  const auto& e = o.emulator;
  Check(IsSwitch(o.E) && IsSwitch(e.ET) && e.boxChars == 1 && IsSwitch(e.ER) && IsSwitch(e.EI) &&
            IsSwitch(e.EC),
        "emulator switches are 0 or 1");
  const auto& c = o.encoder;
  for (const std::uint8_t b :
       {c.OIG, c.OIT, c.ORX, c.FDG, c.FDT, c.ORC, c.OSG, c.OST, c.OST2, c.DC, o.MI, o.MZZ, o.MM})
    Check(IsSwitch(b), "encoder switches are 0 or 1");
  for (const std::uint8_t b : {c.CSI, c.OR, c.CE, c.VE})
    Check(IsSwitchOrUndecided(b), "page-decided switches are 0, 1 or undecided");
  Check(c.omMode <= zepc::OM_MODE_OMC, "OM mode is 0, 1 or 2");
  Check(c.roll == 0, "no option sets the roll byte");
  Check(o.displayOrder <= zepc::ORDER_RIGHT_LEFT || o.displayOrder == zepc::ORDER_UNDECIDED,
        "a display order or undecided");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zepc;
  fuzz::InputReader input(data, size);
  const std::uint8_t mode = input.Byte() % MODE_COUNT;
  const std::string_view text = input.Rest();

  TextFile config;
  std::vector<std::string_view> params;
  switch (mode) {
    case MODE_ONE_PARAMETER:
      params.push_back(text);
      break;
    case MODE_PARAMETERS:
      for (std::string_view rest = text; !rest.empty();) {
        const std::size_t cut = rest.find('\0');
        params.push_back(rest.substr(0, cut));
        if (cut == std::string_view::npos) break;
        rest.remove_prefix(cut + 1);
      }
      break;
    case MODE_CONFIG_FILE: {
      const std::string path = fuzz::Scratch().Write(
          "ZEPC.CFG", reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
      fuzz::Check(config.Open(path) == 0, "the configuration file opens");
    }
  }

  ProgramOptions options;
  MarkUndecidedOptions(options);
  PageFileName pageFile;
  bool read = false;
  std::string printed;
  {
    ConsoleCapture capture;
    OptionReader reader(options, pageFile);
    read = reader.ReadOptions(config, params);
    printed = capture.Text();
  }
  fuzz::Check(!config.IsOpen(), "the configuration file is closed");
  if (read) {
    fuzz::Check(printed.empty(), "options read without a fault print nothing");
  } else {
    const std::size_t end = printed.find("\r\n");
    fuzz::Check(end != std::string::npos && end > 0 && end + 2 == printed.size(),
                "a fault prints exactly one line");
  }
  CheckRecord(options, pageFile);
  // Names as text: upper case keeps every byte in place, and the console's
  // code page 437 form has one byte a character.
  fuzz::Check(UpperCaseUtf8(text).size() == text.size(), "upper case keeps the length");
  fuzz::Check(Utf8ToCp437(text).size() == Utf8Length(text), "one code page byte a character");
  return 0;
}
