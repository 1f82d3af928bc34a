// Reading the options: the configuration file's lines, then the command-line
// parameters, token by token, stopping at the first error with a message that
// locates the offending token.
#pragma once

#include <string_view>
#include <vector>

#include "options/options.h"
#include "options/page_file_name.h"
#include "platform/file_io.h"

namespace zepc {

// The longest configuration line read; the rest of a longer line is skipped.
constexpr std::size_t CONFIG_LINE_MAX = 255;

// One reading of the options into a record and the page-file name; the
// counters that locate an error live here. Use one reader for one reading.
class OptionReader {
 public:
  OptionReader(ProgramOptions& options, PageFileName& pageFile)
      : options_(options), pageFile_(pageFile) {}

  // Empties the page name, reads config to its end when it is open, then each
  // parameter; config is closed in every case. False after an error message.
  bool ReadOptions(TextFile& config, const std::vector<std::string_view>& params);

 private:
  void ParseOptionLine(std::string_view line);
  void ParseOptionToken(std::string_view token);
  void TakePageFileName(std::string_view token);
  void ReportOptionError(std::string_view message);

  ProgramOptions& options_;
  PageFileName& pageFile_;
  bool readingConfig_ = false;
  bool stop_ = false;
  bool pageNameTaken_ = false;
  int lineNumber_ = 0;
  int tokenNumber_ = 0;
  int tokenInLine_ = 0;
  int paramIndex_ = 0;
};

// The program's reading: opens "ZEPC.CFG" where it is found, then reads it and
// the command-line parameters argv[1] .. argv[argc - 1].
bool ReadOptions(ProgramOptions& options, PageFileName& pageFile, int argc, char** argv);

}  // namespace zepc
