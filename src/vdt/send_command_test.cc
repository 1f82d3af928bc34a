// vdt send run as a user runs it, to a pseudo-terminal standing for the
// cable and the Minitel.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstring>
#include <vector>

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

// vdt started with these arguments, its standard error to errPath; with
// hangupIgnored, started as nohup starts it, SIGHUP ignored.
pid_t StartVdt(const std::vector<std::string>& args, const std::string& errPath,
               bool hangupIgnored = false) {
  std::vector<std::string> all = {testing::VdtPath()};
  if (hangupIgnored) all = {"/bin/sh", "-c", "trap '' HUP; exec \"$0\" \"$@\"", all[0]};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : all)
    argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  pid_t pid = -1;
  EXPECT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// Waits at most ms for the program to end: its wait status, or -1 after
// killing a program that did not end in time.
int WaitAtMost(pid_t pid, int ms) {
  int status = 0;
  for (int waited = 0; waited <= ms; waited += 10) {
    if (waitpid(pid, &status, WNOHANG) == pid) return status;
    usleep(10000);
  }
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  return -1;
}

// Waits at most ms until something has arrived on the pseudo-terminal.
bool SomethingArrived(PtyPair& pty, int ms) {
  for (int waited = 0; waited < ms && pty.SizeSoFar() == 0; waited += 10)
    usleep(10000);
  return pty.SizeSoFar() > 0;
}

bool SameSettings(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && cfgetospeed(&a) == cfgetospeed(&b) &&
         cfgetispeed(&a) == cfgetispeed(&b);
}

// The last line of a run's standard error.
std::string LastLine(const std::string& err) {
  const std::size_t cut = err.size() < 2 ? std::string::npos : err.rfind('\n', err.size() - 2);
  return cut == std::string::npos ? err : err.substr(cut + 1);
}

TEST(SendCommand, PageCompiledAndFilesSentInOrder) {
  testing::TempDir dir;
  const std::string title = testing::SourceDir() + "/examples/title.zep";
  dir.WriteFile("end.vdt",
                "\x1f\x58\x41"
                "fin");
  PtyPair pty;
  const VdtRun run =
      RunVdt(dir, "send '" + title + "' end.vdt --port " + pty.SlaveName() + " --baud 9600");
  EXPECT_EQ(run.status, VDT_OK) << run.err;
  const std::string page = Compiled(title);
  EXPECT_EQ(pty.Arrived(), page +
                               "\x1f\x58\x41"
                               "fin");
  // A pseudo-terminal keeps 8N1: one warning first. Standard error is no
  // terminal here: then one line a file once it has gone out.
  EXPECT_EQ(run.err, "vdt: warning: " + pty.SlaveName() +
                         " keeps its own framing: the line is 8N1, not 7E1\n" + "vdt: " + title +
                         ": " + std::to_string(page.size()) + " of " + std::to_string(page.size()) +
                         " bytes, 0 s left\n" + "vdt: end.vdt: 6 of 6 bytes, 0 s left\n");
}

TEST(SendCommand, CtrlCPutsTheSettingsBack) {
  testing::TempDir dir;
  const std::string file = dir.WriteFile("a.vdt", std::string(2000, 'A'));
  PtyPair pty;
  const termios original = pty.SlaveSettings();
  const std::string slave = pty.SlaveName();
  const std::string errPath = dir.Path() + "/stderr.txt";
  const pid_t pid = StartVdt({"send", file, "--port", slave, "--loop"}, errPath);
  // Round and round at 1200 baud, until the first bytes have come.
  ASSERT_TRUE(SomethingArrived(pty, 2000));
  const termios during = pty.SlaveSettings();
  EXPECT_EQ(cfgetospeed(&during), B1200);
  EXPECT_EQ(during.c_lflag & ECHO, 0u);
  kill(pid, SIGINT);
  const int status = WaitAtMost(pid, 5000);
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 130);
  EXPECT_EQ(LastLine(testing::ReadText(errPath)),
            "vdt: interrupted; the settings of " + slave + " are put back\n");
  EXPECT_TRUE(SameSettings(pty.SlaveSettings(), original));
}

// A device that takes no more bytes (nobody reads the pseudo-terminal, as a
// line held by its flow control): the first signal still ends the send
// within a second, with 128 + its number and the settings put back.
TEST(SendCommand, FirstSignalStopsASendTheDeviceNoLongerTakes) {
  for (const int sig : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(strsignal(sig));
    testing::TempDir dir;
    const std::string file = dir.WriteFile("big.vdt", std::string(400000, 'A'));
    PtyPair pty(PtyPair::Master::STALLED);
    const termios original = pty.SlaveSettings();
    const std::string errPath = dir.Path() + "/stderr.txt";
    const pid_t pid =
        StartVdt({"send", file, "--port", pty.SlaveName(), "--baud", "9600"}, errPath);
    // The pseudo-terminal's buffers fill at once; then every write waits.
    usleep(700000);
    kill(pid, sig);
    const auto start = std::chrono::steady_clock::now();
    const int status = WaitAtMost(pid, 3000);
    const auto took = std::chrono::steady_clock::now() - start;
    ASSERT_TRUE(WIFEXITED(status)) << "not ended in 3 s: " << status;
    EXPECT_EQ(WEXITSTATUS(status), 128 + sig);
    EXPECT_LT(took, std::chrono::seconds(1));
    EXPECT_EQ(LastLine(testing::ReadText(errPath)),
              "vdt: interrupted; the settings of " + pty.SlaveName() + " are put back\n");
    EXPECT_TRUE(SameSettings(pty.SlaveSettings(), original));
  }
}

// Started with SIGHUP ignored (nohup), a send goes on to its end through a
// hang-up that comes while it waits for a key.
TEST(SendCommand, HangUpIgnoredUnderNohupLetsTheSendFinish) {
  testing::TempDir dir;
  const std::string a = dir.WriteFile("a.vdt", "first");
  const std::string b = dir.WriteFile("b.vdt", "second");
  PtyPair pty;
  const std::string errPath = dir.Path() + "/stderr.txt";
  const pid_t pid = StartVdt({"send", a, b, "--wait", "--port", pty.SlaveName()}, errPath, true);
  ASSERT_TRUE(SomethingArrived(pty, 2000));
  EXPECT_EQ(pty.Arrived(), "first");
  kill(pid, SIGHUP);
  usleep(200000);
  pty.Type('x');
  const int status = WaitAtMost(pid, 5000);
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), VDT_OK) << testing::ReadText(errPath);
  EXPECT_EQ(pty.Arrived(), "firstsecond");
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
