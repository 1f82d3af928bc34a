// The table of vdt's sub-commands. To add one, see src/vdt/README.md: a file
// NAME_command.cc defines its CommandDef and its run function, declared here,
// and one row of the table in commands.cc names them.
#pragma once

#include <span>
#include <string_view>

#include "vdt/command_line.h"

namespace zepc {

// A sub-command's run: params are the parameters after its name; the result
// is the exit status (VDT_OK, VDT_FAILED or VDT_USAGE).
using CommandRun = int (*)(std::span<const std::string_view> params);

struct VdtCommand {
  const CommandDef* def;
  CommandRun run;
};

// show_command.cc
extern const CommandDef SHOW_COMMAND;
int RunShowCommand(std::span<const std::string_view> params);

// import_command.cc
extern const CommandDef IMPORT_COMMAND;
int RunImportCommand(std::span<const std::string_view> params);

// send_command.cc
extern const CommandDef SEND_COMMAND;
int RunSendCommand(std::span<const std::string_view> params);

// image_command.cc
extern const CommandDef IMAGE_COMMAND;
int RunImageCommand(std::span<const std::string_view> params);

// optimise_command.cc
extern const CommandDef OPTIMISE_COMMAND;
int RunOptimiseCommand(std::span<const std::string_view> params);

// play_command.cc, built with giflib only
extern const CommandDef PLAY_COMMAND;
int RunPlayCommand(std::span<const std::string_view> params);

// edit_command.cc
extern const CommandDef EDIT_COMMAND;
int RunEditCommand(std::span<const std::string_view> params);

// diff_command.cc
extern const CommandDef DIFF_COMMAND;
int RunDiffCommand(std::span<const std::string_view> params);

// The commands this build left out for want of a library, and the library:
// "play" without giflib.
struct LeftOutCommand {
  std::string_view name;
  std::string_view library;
};
std::span<const LeftOutCommand> LeftOutCommands();

// Every sub-command, in the order vdt --help lists them.
std::span<const VdtCommand> VdtCommands();

// The sub-command of that name, or nullptr.
const VdtCommand* FindCommand(std::string_view name);

}  // namespace zepc
