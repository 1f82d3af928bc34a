/*
 * Turns command-line words into options and operands by a table of OptionDef rows. ScanArgs walks
 * the parameters once, finds the row by long or short name and lets TakeOption record it, which
 * moves the index on when the value is the next parameter. Recorded options point into the
 * caller's table, so it must outlive ScannedArgs. Scanning stops at the first error, and what was
 * recorded before it stays in args.
 */
#include "vdt/arg_scanner.h"

#include <algorithm>
#include <charconv>

namespace zepc {
namespace {

// TakeOption knows this row by its address, so FindLong and FindShort must return this object and
// not a copy.
constexpr OptionDef HELP_OPTION{'h', "help", "", "", "show this help and exit"};

// Help is tried first, so a table row with that name is never reached. Rows without a long name
// are skipped, or "--=x", whose name part is empty, would match them.
const OptionDef* FindLong(std::span<const OptionDef> defs, std::string_view name) {
  if (name == HELP_OPTION.longName) return &HELP_OPTION;
  for (const OptionDef& def : defs)
    if (!def.longName.empty() && def.longName == name) return &def;
  return nullptr;
}

const OptionDef* FindShort(std::span<const OptionDef> defs, char name) {
  if (name == HELP_OPTION.shortName) return &HELP_OPTION;
  for (const OptionDef& def : defs)
    if (def.shortName != 0 && def.shortName == name) return &def;
  return nullptr;
}

// The option as the user named it, for messages.
std::string Named(const OptionDef& def, bool asLong) {
  return asLong ? "--" + std::string(def.longName) : std::string{'-', def.shortName};
}

// Records one option; its value is glued (hasGlued), or the next parameter.
bool TakeOption(const OptionDef& def, bool asLong, bool hasGlued, std::string_view glued,
                std::span<const std::string_view> params, std::size_t& i, ScannedArgs& args,
                std::string& error) {
  const std::string name = Named(def, asLong);
  if (def.valueName.empty()) {
    if (hasGlued) {
      error = "option '" + name + "' takes no value";
      return false;
    }
    if (&def == &HELP_OPTION)
      args.help = true;
    else
      args.options.push_back({&def, {}});
    return true;
  }
  std::string_view value = glued;
  // A glued value is kept even when empty, so "--output=" is an error and does not take the next
  // parameter. Otherwise the caller's i moves on, so ScanArgs does not read the value again as an
  // option or operand.
  if (!hasGlued && i + 1 < params.size()) value = params[++i];
  if (value.empty()) {
    error = "option '" + name + "' needs " + std::string(def.needs);
    return false;
  }
  args.options.push_back({&def, std::string(value)});
  return true;
}

}  // namespace

bool ScannedArgs::Has(std::string_view longName) const {
  return std::any_of(options.begin(), options.end(),
                     [&](const ScannedOption& o) { return o.def->longName == longName; });
}

std::string ScannedArgs::Value(std::string_view longName) const {
  // Searched from the back, so the last of repeated options gives the value.
  for (auto o = options.rbegin(); o != options.rend(); ++o)
    if (o->def->longName == longName) return o->value;
  return {};
}

bool ScanArgs(std::span<const std::string_view> params, std::span<const OptionDef> defs,
              ScannedArgs& args, std::string& error) {
  bool optionsEnded = false;
  for (std::size_t i = 0; i < params.size(); ++i) {
    const std::string_view p = params[i];
    // Past this test p has at least two characters, which makes p[1] below valid.
    if (optionsEnded || p == "-" || !p.starts_with("-")) {
      args.operands.emplace_back(p);
    } else if (p == "--") {
      optionsEnded = true;
    } else if (p.starts_with("--")) {
      const std::size_t equals = p.find('=');
      // In "--scale=3" equals is 7, so the name is the 5 characters from position 2. Without "="
      // it is npos, and substr cuts the huge count at the end of p.
      const OptionDef* def = FindLong(defs, p.substr(2, equals - 2));
      if (def == nullptr) {
        error = "unknown option '" + std::string(p.substr(0, equals)) + "'";
        return false;
      }
      const bool hasGlued = equals != std::string_view::npos;
      const std::string_view glued = hasGlued ? p.substr(equals + 1) : std::string_view{};
      if (!TakeOption(*def, true, hasGlued, glued, params, i, args, error)) return false;
    } else {
      const OptionDef* def = FindShort(defs, p[1]);
      // A short option without a value stands alone: "-mx" is not "-m -x".
      if (def == nullptr || (def->valueName.empty() && p.size() > 2)) {
        error = "unknown option '" + std::string(p) + "'";
        return false;
      }
      if (!TakeOption(*def, false, p.size() > 2, p.substr(2), params, i, args, error)) return false;
    }
  }
  return true;
}

bool ParseWholeNumber(std::string_view text, int min, int max, int& value) {
  // from_chars accepts a leading minus sign, so the first character is checked here. Below, ec
  // catches a number too large for int and the end test catches trailing text such as "2x".
  if (text.empty() || text.front() < '0' || text.front() > '9') return false;
  int n = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (ec != std::errc() || end != text.data() + text.size() || n < min || n > max) return false;
  value = n;
  return true;
}

std::string OptionsHelp(std::span<const OptionDef> defs) {
  std::vector<const OptionDef*> rows;
  for (const OptionDef& def : defs)
    rows.push_back(&def);
  rows.push_back(&HELP_OPTION);
  // "  -o, --output FILE" then the help, in one column for all the rows.
  const auto left = [](const OptionDef& def) {
    std::string text = def.shortName != 0 ? std::string("  -") + def.shortName + ", " : "      ";
    if (!def.longName.empty()) {
      text += "--";
      text += def.longName;
    }
    if (!def.valueName.empty()) {
      text += ' ';
      text += def.valueName;
    }
    return text;
  };
  std::size_t width = 0;
  for (const OptionDef* def : rows)
    width = std::max(width, left(*def).size());
  std::string text = "Options:\n";
  for (const OptionDef* def : rows) {
    const std::string l = left(*def);
    // If the widest left part has 19 characters, the help starts after 21, so a row of 15 gets 6
    // spaces.
    text += l + std::string(width + 2 - l.size(), ' ');
    // A help of several lines goes on in the same column.
    for (const char c : def->help) {
      text += c;
      if (c == '\n') text.append(width + 2, ' ');
    }
    text += "\n";
  }
  return text;
}

}  // namespace zepc
