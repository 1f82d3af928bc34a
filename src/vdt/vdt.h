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

// The last handler, called from a catch (...) in main: "vdt: out of memory"
// or "vdt: internal error: " and the reason on standard error; returns
// VDT_FAILED. A run never ends by an uncaught exception.
int ReportUncaughtVdtException();

// The program's help text, listing the sub-commands.
std::string VdtHelp();

// What vdt --version prints: "vdt (ZEPC) " and the version, one line.
std::string VdtVersion();

}  // namespace zepc
