/*
 * Turns a sub-command's description into its help text and its parameters into scanned arguments,
 * and writes the messages. ReadCommandLine ties these together: a failed scan goes to UsageError,
 * a request for help to CommandHelp and standard output. In both cases it returns false with the
 * exit status set.
 */
#include "vdt/command_line.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace zepc {

std::string CommandHelp(const CommandDef& command) {
  std::string text = "Usage: vdt ";
  text += command.name;
  text += " [options] ";
  text += command.operands;
  text += '\n';
  text += command.about;
  // The description ends its own last line, so this newline leaves an empty line before the
  // options.
  text += '\n';
  text += OptionsHelp(command.options);
  if (!command.exitStatus.empty()) {
    text += '\n';
    text += command.exitStatus;
  }
  return text;
}

// status is written only when the result is false; after true it holds what the caller put there.
bool ReadCommandLine(const CommandDef& command, std::span<const std::string_view> params,
                     ScannedArgs& args, int& status) {
  std::string error;
  if (!ScanArgs(params, command.options, args, error)) {
    status = UsageError(command, error);
    return false;
  }
  if (args.help) {
    status = WriteStandardOutput(CommandHelp(command)) ? VDT_OK : VDT_FAILED;
    return false;
  }
  return true;
}

void ReportError(std::string_view message) {
  // A string_view need not end with a null character, so its length is passed as the precision.
  std::fprintf(stderr, "vdt: %.*s\n", static_cast<int>(message.size()), message.data());
}

void ReportWarning(std::string_view message) {
  ReportError("warning: " + std::string(message));
}

int UsageError(const CommandDef& command, std::string_view message) {
  ReportError(message);
  std::fprintf(stderr, "Try 'vdt %.*s --help'.\n", static_cast<int>(command.name.size()),
               command.name.data());
  return VDT_USAGE;
}

bool WriteStandardOutput(std::string_view text) {
  const bool ok = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
  // Output may still sit in the stream's buffer after fwrite, so a full disk can show only at the
  // flush.
  if (ok && std::fflush(stdout) == 0) return true;
  ReportError(std::string("cannot write to standard output: ") + std::strerror(errno));
  return false;
}

bool StandardOutputIsTerminal() {
  return isatty(STDOUT_FILENO) == 1;
}

}  // namespace zepc
