// The vdt program: the companion of zepc, one sub-command a run
// (vdt COMMAND [options] ...). This folder is the top of the tree: it may
// include every folder of src/ but front/, which is zepc's own.
#pragma once

#include <string>

namespace zepc {

// The whole run: picks the sub-command and hands it the parameters after its
// name; "vdt --help" and "vdt help [COMMAND]" print help, "vdt --version" the
// version. Returns the exit status.
int RunVdt(int argc, char** argv);

// The program's help text, listing the sub-commands.
std::string VdtHelp();

// What vdt --version prints: "vdt (ZEPC) " and the version, one line.
std::string VdtVersion();

}  // namespace zepc
