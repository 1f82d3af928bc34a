// The one command-line scanner of every vdt sub-command: options are declared
// in a table, the scanner sorts the parameters into options and operands, and
// the help text's option list is made from the same table.
//
// Accepted forms: -o VALUE, -oVALUE, --output VALUE, --output=VALUE for an
// option that takes a value; -m, --mono for one that does not; -h and --help
// everywhere; "-" is an operand (standard input); "--" ends the options.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zepc {

struct OptionDef {
  char shortName;              // 'o' for -o; 0 when there is no short form
  std::string_view longName;   // "output" for --output
  std::string_view valueName;  // "FILE" in the help; empty for an option without a value
  std::string_view needs;      // what the value must be, for messages: "a file name"
  std::string_view help;       // the option's help text; "\n" starts a new line of it
};

struct ScannedOption {
  const OptionDef* def;  // a row of the table given to ScanArgs
  std::string value;     // never empty for an option that takes a value
};

struct ScannedArgs {
  std::vector<ScannedOption> options;  // in command-line order
  std::vector<std::string> operands;   // in order
  bool help = false;                   // -h or --help was given

  // True when the option (by long name) was given at least once.
  bool Has(std::string_view longName) const;
  // The value it was last given, or an empty text.
  std::string Value(std::string_view longName) const;
};

// Sorts params (the parameters after the sub-command's name) by the table.
// False with a message in error: "unknown option '-x'", "option '--output'
// needs a file name", "option '--mono' takes no value".
bool ScanArgs(std::span<const std::string_view> params, std::span<const OptionDef> defs,
              ScannedArgs& args, std::string& error);

// An option's value read as a whole number from min to max, the whole text
// (no sign, no spaces). False, with value unchanged, otherwise.
bool ParseWholeNumber(std::string_view text, int min, int max, int& value);

// The option list of a help text: "Options:" and one line an option, then
// the line of -h, --help.
std::string OptionsHelp(std::span<const OptionDef> defs);

}  // namespace zepc
