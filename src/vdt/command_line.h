// What every vdt sub-command shares: its description for the help texts, the
// reading of its command line, the messages and the exit statuses.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "vdt/arg_scanner.h"

namespace zepc {

constexpr int VDT_OK = 0;
constexpr int VDT_FAILED = 1;  // a file could not be read, compiled or written
constexpr int VDT_USAGE = 2;   // a wrong command line

// One sub-command's face to the user.
struct CommandDef {
  std::string_view name;      // "show"
  std::string_view operands;  // after "[options]" in the usage line: "FILE..."
  std::string_view summary;   // one line for vdt --help
  std::string_view about;     // the help text's description, lines ending with "\n"
  std::span<const OptionDef> options;
  std::string_view exitStatus;  // the help text's last paragraph
};

// The command's help text: usage line, description, options, exit status.
std::string CommandHelp(const CommandDef& command);

// Scans params for the command. False when the command has nothing more to
// do: the help was asked for (printed on standard output, status VDT_OK) or
// the line is wrong (UsageError, status VDT_USAGE).
bool ReadCommandLine(const CommandDef& command, std::span<const std::string_view> params,
                     ScannedArgs& args, int& status);

// Prints "vdt: MESSAGE" on standard error.
void ReportError(std::string_view message);
// Prints "vdt: warning: MESSAGE" on standard error.
void ReportWarning(std::string_view message);
// The message and "Try 'vdt COMMAND --help'."; returns VDT_USAGE.
int UsageError(const CommandDef& command, std::string_view message);

// Writes text to standard output; false after a message when it cannot.
bool WriteStandardOutput(std::string_view text);

// True when standard output is a terminal: a line meant for the person at it
// (not for a script reading the output) is written only then.
bool StandardOutputIsTerminal();

}  // namespace zepc
