// Running the built zepc program from the tests that feed it bad input or
// break its output: in a directory of the test's own, with nothing on its
// PATH, its standard output and error collected.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

#include "front/main_sequence.h"
#include "support/shell_run.h"
#include "support/test_paths.h"

namespace zepc::testing {

// The exit status that a run whose console text is output must end with: 0
// after "Ok." (or the usage screen, which tests check on their own), 2 after an
// option error, 1 after any other failure.
inline int StatusForOutput(const std::string& output) {
  if (output.ends_with("Ok.\r\n")) return STATUS_OK;
  for (const char* optionError : {"Option inconnu", "Option mal utilis", "Syntaxe incorrecte"})
    if (output.find(optionError) != std::string::npos) return STATUS_BAD_OPTIONS;
  return STATUS_FAILED;
}

// The command line that runs program with args in dir, with a PATH that holds
// no configuration file. Paths are put in double quotes; args, as written, may
// hold no single quote.
inline std::string ZepcCommand(const std::string& dir, const std::string& args,
                               const std::string& program = ProgramPath()) {
  return "cd \"" + dir + "\" && PATH=/nonexistent exec \"" + program + "\" " + args;
}

inline ProgramRun RunZepc(const TempDir& dir, const std::string& args) {
  return RunShell(ZepcCommand(dir.Path(), args));
}

// The lines a run prints after the banner.
inline std::string AfterBanner(const std::string& output) {
  const std::string banner = std::string(MSG_BANNER) + "\r\n";
  return output.starts_with(banner) ? output.substr(banner.size()) : "(no banner) " + output;
}

// A user whom file permissions stop: as root, whom they do not stop,
// "nobody", through setpriv and a copy of the program that the user may run;
// otherwise the test's own user. The user works in WorkDir(), a directory it
// may write; a file or directory made there by the test with
// std::filesystem::permissions owner_write alone, or read and execute for
// all, is unreadable or read-only for the user either way.
class OtherUser {
 public:
  explicit OtherUser(const TempDir& dir) : work_(dir.Path() + "/work"), program_(ProgramPath()) {
    namespace fs = std::filesystem;
    const fs::perms reachable = fs::perms::owner_all | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read |
                                fs::perms::others_exec;
    fs::create_directory(work_);
    fs::permissions(work_, fs::perms::all);
    if (geteuid() == 0) {
      fs::permissions(dir.Path(), reachable);
      program_ = dir.Path() + "/bin/zepc";
      fs::create_directory(dir.Path() + "/bin");
      fs::permissions(dir.Path() + "/bin", reachable);
      fs::copy_file(ProgramPath(), program_);
      prefix_ = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
    }
    usable_ = Run("/PROBE").output.starts_with(MSG_BANNER);
  }

  // False when the program cannot be run as the other user here.
  bool Usable() const { return usable_; }
  const std::string& WorkDir() const { return work_; }

  ProgramRun Run(const std::string& args) const {
    return RunShell(prefix_ + "sh -c '" + ZepcCommand(work_, args, program_) + "'");
  }

 private:
  std::string work_;
  std::string program_;
  std::string prefix_;
  bool usable_ = false;
};

}  // namespace zepc::testing
