/*
 * Dispatches one run of the program: RunVdt takes the first parameter, tries the built-in options
 * and help, then the commands, and only when none matches works out which error to report.
 * Mistakes in the command line end in VDT_USAGE with a hint, while output that cannot be written
 * and left-out commands end in VDT_FAILED. The help text is put together from the command tables
 * at each call.
 */
#include "vdt/vdt.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <new>
#include <string_view>
#include <vector>

#include "platform/version.h"
#include "vdt/commands.h"

namespace zepc {
namespace {

int ProgramUsageError(const std::string& message) {
  ReportError(message);
  std::fputs("Try 'vdt --help'.\n", stderr);
  return VDT_USAGE;
}

// "vdt help" and "vdt help COMMAND".
int RunHelp(std::span<const std::string_view> params) {
  // Only the first parameter is looked at; RunVdt passes an empty span for -h and --help, so
  // whatever follows those is ignored.
  if (params.empty()) return WriteStandardOutput(VdtHelp()) ? VDT_OK : VDT_FAILED;
  const VdtCommand* command = FindCommand(params.front());
  if (command == nullptr)
    return ProgramUsageError("unknown command '" + std::string(params.front()) + "'");
  return WriteStandardOutput(CommandHelp(*command->def)) ? VDT_OK : VDT_FAILED;
}

}  // namespace

std::string VdtHelp() {
  std::string text =
      "Usage: vdt COMMAND [options] ...\n"
      "The companion of zepc for videotex screens and page files.\n"
      "\n"
      "Commands:\n";
  // The longest name sets the column: with names of 4 and 8 characters the padding is 6 and 2
  // spaces. As width is the maximum, the unsigned subtraction below cannot wrap.
  std::size_t width = 0;
  for (const VdtCommand& command : VdtCommands())
    width = std::max(width, command.def->name.size());
  for (const VdtCommand& command : VdtCommands()) {
    const std::string_view name = command.def->name;
    text += "  " + std::string(name) + std::string(width + 2 - name.size(), ' ') +
            std::string(command.def->summary) + "\n";
  }
  // Below the list, which scripts read up to its blank line.
  text += "\n";
  for (const LeftOutCommand& leftOut : LeftOutCommands()) {
    text += '\'';
    text += leftOut.name;
    text += "' was left out of this build: it needs ";
    text += leftOut.library;
    text += ".\n";
  }
  text +=
      "'vdt COMMAND --help' (or 'vdt help COMMAND') tells a command's options;\n"
      "'vdt --version' prints the version.\n";
  return text;
}

// Must be called while an exception is being handled, since a bare throw with none active
// terminates the program. The bad_alloc handler has to precede the one for its base class,
// std::exception.
int ReportUncaughtVdtException() {
  try {
    throw;
  } catch (const std::bad_alloc&) {
    ReportError("out of memory");
  } catch (const std::exception& e) {
    ReportError(std::string("internal error: ") + e.what());
  } catch (...) {
    ReportError("internal error");
  }
  return VDT_FAILED;
}

std::string VdtVersion() {
  return "vdt (ZEPC) " + std::string(ZEPC_VERSION) + "\n";
}

int RunVdt(int argc, char** argv) {
  // With argc 0 both ends are argv, giving an empty list instead of a range that starts past its
  // end.
  const std::vector<std::string_view> params(argv + (argc > 0 ? 1 : 0), argv + argc);
  if (params.empty()) return ProgramUsageError("no command given");
  const std::string_view name = params.front();
  const std::span<const std::string_view> rest(params.begin() + 1, params.end());
  if (name == "-h" || name == "--help") return RunHelp({});
  if (name == "--version") return WriteStandardOutput(VdtVersion()) ? VDT_OK : VDT_FAILED;
  if (name == "help") return RunHelp(rest);
  // Commands receive views into argv through params, which lives until run returns.
  if (const VdtCommand* command = FindCommand(name)) return command->run(rest);
  if (name.starts_with("-")) return ProgramUsageError("unknown option '" + std::string(name) + "'");
  for (const LeftOutCommand& leftOut : LeftOutCommands())
    if (leftOut.name == name) {
      std::string message(1, '\'');
      message += name;
      message += "' was left out of this build: it needs ";
      message += leftOut.library;
      ReportError(message);
      return VDT_FAILED;
    }
  std::string message = "unknown command '" + std::string(name) + "'";
  // The viewer's old command line named the files straight away.
  if (name.find('.') != std::string_view::npos)
    message += " (to show a file: vdt show " + std::string(name) + ")";
  return ProgramUsageError(message);
}

}  // namespace zepc
