/*
 * Turns option text into settings through one loop that hands each configuration line, then each
 * parameter, to the same line and token parsers. A token starting with "/" or "-" is split into
 * name, kind and value for ApplyOption; another token is taken as the page file name. Errors
 * travel through the shared stop_ flag rather than return values: reporting one sets it, and the
 * line parser and the main loop both test it before going on. Settings applied before an error
 * stay in the caller's record.
 */
#include "front/option_reader.h"

#include <string>

#include "front/config_file.h"
#include "options/option_tokens.h"
#include "platform/console.h"

namespace zepc {
namespace {

constexpr std::string_view MSG_UNKNOWN_OPTION = "Option inconnu";
constexpr std::string_view MSG_MISUSED_OPTION =
    "Option mal utilis\x82"
    "e";
constexpr std::string_view MSG_BAD_SYNTAX = "Syntaxe incorrecte";

bool EndsWith(std::string_view s, char c) {
  return !s.empty() && s.back() == c;
}

}  // namespace

bool OptionReader::ReadOptions(TextFile& config, const std::vector<std::string_view>& params) {
  pageFile_ = PageFileName{};
  pageNameTaken_ = false;
  readingConfig_ = config.IsOpen();
  stop_ = false;
  lineNumber_ = tokenNumber_ = tokenInLine_ = paramIndex_ = 0;
  bool result = false;
  while (!stop_) {
    if (readingConfig_) {
      // Tested before reading, so an empty file yields no line; the second test closes the file
      // right after its last line.
      if (!config.AtEnd()) ParseOptionLine(config.ReadLine(CONFIG_LINE_MAX));
      if (config.AtEnd()) {
        config.Close();
        readingConfig_ = false;
        // The command line counts its tokens from its own first one.
        tokenNumber_ = 0;
      }
    } else if (paramIndex_ < static_cast<int>(params.size())) {
      // Raised before parsing, so it is at least 1 for any token of a parameter and 0 for those of
      // the configuration file; TakePageFileName relies on this.
      ++paramIndex_;
      ParseOptionLine(params[paramIndex_ - 1]);
    } else {
      stop_ = true;
      result = true;
    }
  }
  // Still open here when an error stopped the reading before the file's last line.
  if (config.IsOpen()) config.Close();
  readingConfig_ = false;
  return result;
}

void OptionReader::ParseOptionLine(std::string_view line) {
  ++lineNumber_;
  tokenInLine_ = 0;
  for (std::string_view token : SplitOptionTokens(line)) {
    if (stop_) break;
    ++tokenNumber_;
    ++tokenInLine_;
    ParseOptionToken(token);
  }
}

void OptionReader::ParseOptionToken(std::string_view token) {
  // The token must not be empty, since its first character is read unchecked.
  if (token[0] != '/' && token[0] != '-') {
    TakePageFileName(token);
    return;
  }
  const std::string_view text = token.substr(1);
  std::string_view name = text;
  OptionKind kind = OPT_BARE;
  std::uint8_t value = 1;
  std::string_view valueText;
  // The suffix is looked at on the whole token, so a lone "-" is a switch
  // with an empty name.
  if (EndsWith(token, '+') || EndsWith(token, '-')) {
    name = text.substr(0, text.empty() ? 0 : text.size() - 1);
    kind = OPT_SWITCH;
    value = EndsWith(token, '+') ? 1 : 0;
  } else if (const std::size_t equals = text.find('='); equals != std::string_view::npos) {
    // The first "=" splits, so "/sv=a=b" gives the name "sv" and the value "a=b".
    name = text.substr(0, equals);
    kind = OPT_VALUE;
    valueText = text.substr(equals + 1);
  }
  switch (ApplyOption(options_, name.substr(0, OPTION_NAME_MAX), kind, value, valueText)) {
    case OptionStatus::OK:
      break;
    case OptionStatus::UNKNOWN:
      ReportOptionError(MSG_UNKNOWN_OPTION);
      break;
    case OptionStatus::MISUSED:
    case OptionStatus::TOO_LONG:
      ReportOptionError(MSG_MISUSED_OPTION);
      break;
  }
}

void OptionReader::TakePageFileName(std::string_view token) {
  if (paramIndex_ == 0 || pageNameTaken_) {
    ReportOptionError(MSG_BAD_SYNTAX);
    return;
  }
  pageFile_ = SplitPageFileName(token);
  // A token with an empty base name, such as ".zep" or "sub\", names no page:
  // a later token may still name it.
  pageNameTaken_ = !pageFile_.pageName.empty();
}

void OptionReader::ReportOptionError(std::string_view message) {
  std::string line(message);
  // An unknown second token on the file's third line reports 3 and 2; on the command line tokens
  // count across parameters, so "/OR+/CE+ /FOO" reports 3.
  if (readingConfig_) {
    line +=
        "   n\xF8" + std::to_string(lineNumber_) + "  param.n\xF8" + std::to_string(tokenInLine_);
  } else {
    line += "   param.n\xF8" + std::to_string(tokenNumber_);
  }
  ConsoleWriteLine(line);
  stop_ = true;
}

bool ReadOptions(ProgramOptions& options, PageFileName& pageFile, int argc, char** argv) {
  std::vector<std::string_view> params;
  // Starts at 1 to leave out the program name; the views point into argv, which must outlive the
  // reading.
  for (int i = 1; i < argc; ++i)
    params.emplace_back(argv[i]);
  TextFile config;
  OpenConfigFile(config);
  OptionReader reader(options, pageFile);
  return reader.ReadOptions(config, params);
}

}  // namespace zepc
