// vdt edit where it must not start: the page or the terminal will not do.
// What it does in a terminal is tested through tmux, in tests/.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "support/test_paths.h"
#include "support/vdt_run.h"
#include "vdt/command_line.h"

namespace zepc {
namespace {

// Each case stops at a different check of RunEditCommand, which come in this order: the command
// line, the page file, the colours, then the terminal itself. That is why foreign.zep is refused
// as a page although its standard input is no terminal either, and why the two colour cases need
// no redirection.
TEST(EditCommand, RefusesWhatItCannotEditAndWritesNothing) {
  const struct {
    const char* args;
    const char* env;
    int status;
    const char* err;
  } cases[] = {
      {"edit foreign.zep </dev/null", testing::FULL_TERMINAL, VDT_FAILED,
       "vdt: cannot load foreign.zep: not a page file (no page file signature)\n"},
      {"edit new.zep </dev/null", testing::FULL_TERMINAL, VDT_FAILED,
       "vdt: edit needs a terminal: standard input and output must be one\n"},
      {"edit new.zep", "env TERM=dumb LANG=C.UTF-8", VDT_FAILED,
       "vdt: edit needs a terminal that shows colour (TERM is dumb)\n"},
      {"edit new.zep", "env TERM=xterm NO_COLOR=1 LANG=C.UTF-8", VDT_FAILED,
       "vdt: edit needs a terminal that shows colour (NO_COLOR is set)\n"},
      {"edit", testing::FULL_TERMINAL, VDT_USAGE,
       "vdt: no page file to edit\nTry 'vdt edit --help'.\n"},
      {"edit a.zep b.zep", testing::FULL_TERMINAL, VDT_USAGE,
       "vdt: one page file at a time\nTry 'vdt edit --help'.\n"},
      {"edit -", testing::FULL_TERMINAL, VDT_USAGE,
       "vdt: the page to edit is a file: standard input cannot be saved\n"
       "Try 'vdt edit --help'.\n"},
      {"edit .", testing::FULL_TERMINAL, VDT_FAILED, "vdt: cannot read .: Is a directory\n"},
  };
  for (const auto& c : cases) {
    // A fresh directory for each case, so that a file left by one cannot hide in the next.
    testing::TempDir dir;
    // Written for every case, even those that do not name it. The literal is split before the A,
    // which would otherwise be read as a hex digit of \x1b.
    dir.WriteFile("foreign.zep",
                  "\x0c\x1b"
                  "AHello");
    const testing::VdtRun run = testing::RunVdt(dir, c.args, c.env);
    EXPECT_EQ(run.status, c.status) << c.args;
    EXPECT_EQ(run.err, c.err) << c.args;
    EXPECT_EQ(testing::ReadText(dir.Path() + "/foreign.zep"),
              "\x0c\x1b"
              "AHello");
    // The exact set of names shows that new.zep was not created by opening it, and that no
    // recovery file was left beside it.
    EXPECT_EQ(testing::Entries(dir.Path()), (std::set<std::string>{"foreign.zep"})) << c.args;
  }
}

}  // namespace
}  // namespace zepc
