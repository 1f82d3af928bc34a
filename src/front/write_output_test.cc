// The output file's name as the user typed it, through the built program: in
// upper case as UTF-8 text, shown as typed on a UTF-8 terminal and in code page
// 437 when standard output is redirected.
#include "front/write_output.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "support/page_builder.h"
#include "support/program_run.h"

namespace zepc {
namespace {

// Runs zepc in dir with standard output and error on a new pseudo-terminal, in
// a UTF-8 locale, and returns what the terminal received.
std::string RunZepcOnUtf8Terminal(const testing::TempDir& dir, const std::string& arg) {
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return "(no terminal)";
  const int slave = open(ptsname(master), O_RDWR | O_NOCTTY);
  termios raw;
  tcgetattr(slave, &raw);
  cfmakeraw(&raw);  // the bytes as the program wrote them, CR LF untouched
  tcsetattr(slave, TCSANOW, &raw);
  const std::string program = testing::ProgramPath();
  const pid_t child = fork();
  if (child == 0) {
    close(master);
    dup2(slave, STDOUT_FILENO);
    dup2(slave, STDERR_FILENO);
    const int none = open("/dev/null", O_RDONLY);
    dup2(none, STDIN_FILENO);
    if (chdir(dir.Path().c_str()) != 0) _exit(127);
    setenv("LC_ALL", "C.UTF-8", 1);
    setenv("PATH", "/nonexistent", 1);
    execl(program.c_str(), program.c_str(), arg.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(slave);
  std::string output;
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(master, buffer, sizeof buffer);
    if (n > 0) {
      output.append(buffer, static_cast<std::size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      break;  // EIO once the program has ended and closed the terminal
    }
  }
  close(master);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == STATUS_OK) << output;
  return output;
}

TEST(WriteOutput, NameIsUpperCasedAsTextAndShownAsTyped) {
  const struct {
    std::string typed, written, redirected;
  } cases[] = {
      {"\u00e9t\u00e9", "\u00c9T\u00c9.VDT", "\x90T\x90.VDT"},
      // Letters that code page 437 lacks: "?" there, as typed on the terminal.
      {"\u015da\u016d", "\u015cA\u016c.VDT", "?A?.VDT"},
  };
  for (const auto& c : cases) {
    testing::TempDir dir;
    dir.WriteFile(c.typed + ".zep", testing::PageFileOf(testing::DefaultPage()));
    const testing::ProgramRun run = testing::RunZepc(dir, "'" + c.typed + "'");
    EXPECT_EQ(run.status, STATUS_OK) << run.output;
    EXPECT_NE(run.output.find(" dans '" + c.redirected + "' ... Ok.\r\n"), std::string::npos)
        << run.output;
    EXPECT_EQ(testing::Entries(dir.Path()), (std::set<std::string>{c.typed + ".zep", c.written}));

    const std::string shown = RunZepcOnUtf8Terminal(dir, c.typed);
    EXPECT_NE(shown.find(" dans '" + c.written + "'  (0) ... Ok.\r\n"), std::string::npos) << shown;
  }
}

// The destination is upper-cased with the rest of the name: an existing
// directory with accented letters is still the one written into.
TEST(WriteOutput, AccentedDestinationIsFoundWhateverItsCase) {
  testing::TempDir dir;
  dir.WriteFile("page.zep", testing::PageFileOf(testing::DefaultPage()));
  dir.WriteFile("r\u00e9p/old", "");
  const testing::ProgramRun run = testing::RunZepc(dir, "page '/SV=r\u00e9p'");
  EXPECT_EQ(run.status, STATUS_OK) << run.output;
  EXPECT_EQ(testing::Entries(dir.Path() + "/r\u00e9p"), (std::set<std::string>{"PAGE.VDT", "old"}));
}

}  // namespace
}  // namespace zepc
