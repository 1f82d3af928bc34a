// vdt send run as a user runs it, to a pseudo-terminal standing for the
// cable and the Minitel.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include "support/pty_pair.h"
#include "support/test_paths.h"
#include "support/vdt_run.h"
#include "vdt/command_line.h"
#include "vdt/file_bytes.h"
#include "vdt/page_codes.h"

// POSIX leaves this declaration to the program; it hands the child this process's environment.
extern char** environ;

namespace zepc {
namespace {

using testing::PtyPair;
using testing::RunVdt;
using testing::VdtRun;

// Takes the same steps as vdt send does, so it gives the expected bytes without a copy of them in
// the test. EXPECT is used because gtest's ASSERT cannot stand in a function that returns a value.
std::string Compiled(const std::string& pagePath) {
  std::string bytes;
  std::string error;
  EXPECT_TRUE(ReadWholeFile(pagePath, bytes, error)) << error;
  CodeBuffer codes;
  EXPECT_TRUE(CompilePageBytes(pagePath, bytes, codes, error)) << error;
  return CodeBytes(codes);
}

TEST(SendCommand, PageCompiledAndFilesSentInOrder) {
  testing::TempDir dir;
  const std::string title = testing::SourceDir() + "/examples/title.zep";
  // The literal is cut after \x41 because f is a hexadecimal digit and would be read as part of
  // the escape. Its three code bytes and fin make the 6 bytes told below.
  dir.WriteFile("end.vdt",
                "\x1f\x58\x41"
                "fin");
  PtyPair pty;
  const VdtRun run =
      RunVdt(dir, "send '" + title + "' end.vdt --port " + pty.SlaveName() + " --baud 9600");
  EXPECT_EQ(run.status, VDT_OK) << run.err;
  const std::string page = Compiled(title);
  // Compared whole, so no byte may come before, between or after the two files.
  EXPECT_EQ(pty.Arrived(), page +
                               "\x1f\x58\x41"
                               "fin");
  // Standard error is no terminal here: one line a file once it has gone out.
  EXPECT_EQ(run.err, "vdt: " + title + ": " + std::to_string(page.size()) + " of " +
                         std::to_string(page.size()) + " bytes, 0 s left\n" +
                         "vdt: end.vdt: 6 of 6 bytes, 0 s left\n");
}

TEST(SendCommand, CtrlCPutsTheSettingsBack) {
  testing::TempDir dir;
  // At 10 bits a character 1200 baud carries 120 bytes a second, so one round of 2000 lasts about
  // 17 seconds and --loop starts it again: the signal comes while it sends.
  const std::string file = dir.WriteFile("a.vdt", std::string(2000, 'A'));
  PtyPair pty;
  const termios original = pty.SlaveSettings();
  const std::string vdt = testing::VdtPath();
  const std::string slave = pty.SlaveName();
  // posix_spawn needs the null at the end, and the strings behind the pointers must live until it
  // returns.
  const char* argv[] = {vdt.c_str(),   "send",   file.c_str(), "--port",
                        slave.c_str(), "--loop", nullptr};
  const std::string errPath = dir.Path() + "/stderr.txt";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, vdt.c_str(), &actions, nullptr, const_cast<char**>(argv), environ),
            0);
  posix_spawn_file_actions_destroy(&actions);
  // Round and round at 1200 baud, until the first bytes have come.
  for (int i = 0; i < 100 && pty.SizeSoFar() == 0; ++i)
    usleep(20000);
  // The loop gives up after 100 waits of 20 ms, about 2 seconds.
  ASSERT_GT(pty.SizeSoFar(), 0u);
  // Bytes have arrived, so the child has already set the line.
  const termios during = pty.SlaveSettings();
  EXPECT_EQ(cfgetospeed(&during), B1200);
  EXPECT_EQ(during.c_lflag & ECHO, 0u);
  kill(pid, SIGINT);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  // A process killed by the signal would fail this: 130 must be an exit code the command returned
  // itself.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 130);
  const std::string err = testing::ReadText(errPath);
  const std::string last = "vdt: interrupted; the settings of " + slave + " are put back\n";
  ASSERT_GE(err.size(), last.size());
  // Only the end is compared, as progress lines may stand before it.
  EXPECT_EQ(err.substr(err.size() - last.size()), last);
  const termios after = pty.SlaveSettings();
  EXPECT_EQ(cfgetospeed(&after), cfgetospeed(&original));
  EXPECT_EQ(after.c_lflag, original.c_lflag);
  EXPECT_EQ(after.c_iflag, original.c_iflag);
  EXPECT_EQ(after.c_oflag, original.c_oflag);
}

TEST(SendCommand, FailuresAndWrongCommandLines) {
  testing::TempDir dir;
  dir.WriteFile("a.vdt", "x");
  dir.WriteFile("cut.zep", "not a page");
  PtyPair pty;
  const std::string port = " --port " + pty.SlaveName();
  struct Case {
    std::string args;
    int status;
    std::string err;  // its start
  };
  // /dev/null is a device and a.vdt a plain file; both exist, and are refused for being no
  // terminal.
  const std::vector<Case> cases = {
      {"send none.vdt" + port, VDT_FAILED, "vdt: cannot read none.vdt: No such file or directory"},
      {"send a.vdt --port /nonexistent/tty", VDT_FAILED,
       "vdt: cannot open /nonexistent/tty: No such file or directory"},
      {"send a.vdt --port a.vdt", VDT_FAILED, "vdt: a.vdt is not a terminal"},
      {"send a.vdt --port /dev/null", VDT_FAILED, "vdt: /dev/null is not a terminal"},
      {"send a.vdt", VDT_USAGE, "vdt: no serial device: give it with --port"},
      {"send" + port, VDT_USAGE, "vdt: no file to send"},
      {"send a.vdt --baud 2400" + port, VDT_USAGE,
       "vdt: option '--baud' needs 300, 1200, 4800 or 9600"},
  };
  for (const Case& c : cases) {
    const VdtRun run = RunVdt(dir, c.args);
    EXPECT_EQ(run.status, c.status) << c.args;
    // Only the start, since a usage error goes on with a line that points to the help.
    EXPECT_EQ(run.err.substr(0, c.err.size()), c.err) << c.args << ": " << run.err;
  }
  EXPECT_EQ(pty.Arrived(), "") << "nothing is sent when a file cannot be read";
}

}  // namespace
}  // namespace zepc
