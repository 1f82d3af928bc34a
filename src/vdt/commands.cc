/*
 * Ties each sub-command's definition to its run function in one constant table, looks commands up
 * by exact name, and lists what the build lacks a library for.
 */
#include "vdt/commands.h"

namespace zepc {
namespace {

// One command a line, in the order vdt --help lists them.
// clang-format off
const VdtCommand COMMANDS[] = {
    {&SHOW_COMMAND, RunShowCommand},
#ifdef ZEPC_HAVE_GIF
    {&PLAY_COMMAND, RunPlayCommand},
#endif
    {&DIFF_COMMAND, RunDiffCommand},
    {&IMPORT_COMMAND, RunImportCommand},
    {&EDIT_COMMAND, RunEditCommand},
    {&IMAGE_COMMAND, RunImageCommand},
    {&OPTIMISE_COMMAND, RunOptimiseCommand},
    {&SEND_COMMAND, RunSendCommand},
};
// clang-format on

#ifndef ZEPC_HAVE_GIF
const LeftOutCommand LEFT_OUT[] = {{"play", "giflib (apt-get install libgif-dev)"}};
#else
// An array cannot have zero elements in standard C++, so an empty span takes its place when giflib
// is there.
const std::span<const LeftOutCommand> LEFT_OUT;
#endif

}  // namespace

std::span<const LeftOutCommand> LeftOutCommands() {
  return LEFT_OUT;
}

std::span<const VdtCommand> VdtCommands() {
  return COMMANDS;
}

// The pointer leads into the static table, so it stays valid and is not to be freed. Without
// ZEPC_HAVE_GIF, "play" gives nullptr here and appears in LeftOutCommands() instead.
const VdtCommand* FindCommand(std::string_view name) {
  for (const VdtCommand& command : COMMANDS)
    if (command.def->name == name) return &command;
  return nullptr;
}

}  // namespace zepc
