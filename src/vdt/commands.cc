#include "vdt/commands.h"

namespace zepc {
namespace {

const VdtCommand COMMANDS[] = {
    {&SHOW_COMMAND, RunShowCommand},
    {&IMPORT_COMMAND, RunImportCommand},
};

}  // namespace

std::span<const VdtCommand> VdtCommands() {
  return COMMANDS;
}

const VdtCommand* FindCommand(std::string_view name) {
  for (const VdtCommand& command : COMMANDS)
    if (command.spec->name == name) return &command;
  return nullptr;
}

}  // namespace zepc
