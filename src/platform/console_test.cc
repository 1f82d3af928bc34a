#include "platform/console.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <thread>

namespace zepc {
namespace {

using namespace std::chrono_literals;

TEST(ConsoleCapture, CollectsTextUnchangedAndNests) {
  ConsoleCapture outer;
  ConsoleWrite("caf\x82");
  {
    ConsoleCapture inner;
    ConsoleWriteLine("inner");
    ConsoleFlush();
    EXPECT_EQ(inner.Text(), "inner\r\n");
  }
  ConsoleWriteLine(" \xC9\xCD");
  EXPECT_EQ(outer.Text(), "caf\x82 \xC9\xCD\r\n");
}

TEST(ConsoleCapture, EachKeyPauseTakesOneKey) {
  ConsoleCapture capture("ab");
  ConsoleReadKey();
  ConsoleReadKey();
  ConsoleReadKey();  // none left: returns at once
  {
    ConsoleCapture inner("x");
    ConsoleReadKey();
  }
  ConsoleReadKey();
  EXPECT_EQ(capture.Text(), "");
}

// Sets the locale variables for one test and puts the old values back.
class ScopedLocale {
 public:
  ScopedLocale(const char* lcAll, const char* lcCtype, const char* lang) {
    Set("LC_ALL", lcAll, 0);
    Set("LC_CTYPE", lcCtype, 1);
    Set("LANG", lang, 2);
  }
  ~ScopedLocale() {
    for (int i = 0; i < 3; ++i) {
      if (old_[i])
        setenv(NAMES[i], old_[i]->c_str(), 1);
      else
        unsetenv(NAMES[i]);
    }
  }

 private:
  static constexpr const char* NAMES[3] = {"LC_ALL", "LC_CTYPE", "LANG"};
  void Set(const char* name, const char* value, int i) {
    if (const char* old = getenv(name)) old_[i] = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  std::optional<std::string> old_[3];
};

TEST(Console, LocaleDecidesTranscoding) {
  struct Case {
    const char* lcAll;
    const char* lcCtype;
    const char* lang;
    bool utf8;
  };
  const Case cases[] = {
      {"fr_FR.UTF-8", nullptr, nullptr, true},
      {"C", "fr_FR.UTF-8", "fr_FR.UTF-8", false},  // the first one set decides
      {"", "", "de_DE.Utf8", true},                // empty counts as unset
      {nullptr, "C.utf-8", "C", true},
      {nullptr, nullptr, "fr_FR.ISO-8859-1", false},
      {nullptr, nullptr, nullptr, false},
  };
  for (const Case& c : cases) {
    ScopedLocale locale(c.lcAll, c.lcCtype, c.lang);
    EXPECT_EQ(LocaleIsUtf8(), c.utf8)
        << (c.lcAll ? c.lcAll : "-") << " " << (c.lcCtype ? c.lcCtype : "-") << " "
        << (c.lang ? c.lang : "-");
  }
}

// Puts another file on standard input for one test.
class ScopedStdin {
 public:
  explicit ScopedStdin(int fd) : saved_(dup(STDIN_FILENO)) { dup2(fd, STDIN_FILENO); }
  ~ScopedStdin() {
    dup2(saved_, STDIN_FILENO);
    close(saved_);
  }

 private:
  int saved_;
};

// Runs the key pause; if it has not returned after a while, calls unblock (so
// that the test ends) and reports the failure.
void ExpectKeyPauseReturns(const std::function<void()>& unblock) {
  std::future<void> pause = std::async(std::launch::async, ConsoleReadKey);
  if (pause.wait_for(3s) != std::future_status::ready) {
    ADD_FAILURE() << "the key pause did not return";
    unblock();
  }
  pause.wait();
}

bool Readable(int fd, int timeoutMs) {
  pollfd p = {fd, POLLIN, 0};
  return poll(&p, 1, timeoutMs) == 1 && (p.revents & POLLIN) != 0;
}

TEST(Console, KeyPauseReadsOneByteOfAPipe) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  ASSERT_EQ(write(fds[1], "ab", 2), 2);
  {
    ScopedStdin in(fds[0]);
    ExpectKeyPauseReturns([&] { (void)!write(fds[1], "zz", 2); });
  }
  char rest[4];
  EXPECT_EQ(read(fds[0], rest, sizeof rest), 1);
  EXPECT_EQ(rest[0], 'b');

  close(fds[1]);  // the end of input ends the wait at once
  {
    ScopedStdin in(fds[0]);
    ExpectKeyPauseReturns([] {});
  }
  close(fds[0]);
}

TEST(Console, KeyPauseEndsAtOnceOnDevNull) {
  const int fd = open("/dev/null", O_RDONLY);
  ASSERT_GE(fd, 0);
  {
    ScopedStdin in(fd);
    ExpectKeyPauseReturns([] {});
  }
  close(fd);
}

// A pseudo-terminal on standard input: the pause must switch off echo and line
// editing, take a whole escape sequence as one key, and restore the settings.
class TerminalKeyPause : public ::testing::Test {
 protected:
  void SetUp() override {
    master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    slave = open(ptsname(master), O_RDWR | O_NOCTTY);
    ASSERT_GE(slave, 0);
    ASSERT_EQ(tcgetattr(slave, &before), 0);
    ASSERT_TRUE((before.c_lflag & ICANON) && (before.c_lflag & ECHO));
  }
  void TearDown() override {
    if (slave >= 0) close(slave);
    if (master >= 0) close(master);
  }

  // Runs the pause on the terminal and types keys once it waits in raw mode.
  void PauseAndType(std::string_view keys) {
    ScopedStdin in(slave);
    std::future<void> pause = std::async(std::launch::async, ConsoleReadKey);
    termios now;
    for (int i = 0; i < 200 && tcgetattr(slave, &now) == 0 && (now.c_lflag & ICANON); ++i)
      std::this_thread::sleep_for(10ms);
    EXPECT_FALSE(now.c_lflag & (ICANON | ECHO));
    ASSERT_EQ(write(master, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
    if (pause.wait_for(3s) != std::future_status::ready) {
      ADD_FAILURE() << "the key pause did not return";
      (void)!write(master, "\n", 1);
    }
    pause.wait();
  }

  // The bytes still waiting on the terminal, read without line editing.
  std::string Unread() {
    termios raw = before;
    raw.c_lflag &= static_cast<tcflag_t>(~ICANON);
    raw.c_cc[VMIN] = 0;
    raw.c_cc[VTIME] = 0;
    tcsetattr(slave, TCSANOW, &raw);
    char buffer[16];
    const ssize_t got = read(slave, buffer, sizeof buffer);
    tcsetattr(slave, TCSANOW, &before);
    return got > 0 ? std::string(buffer, static_cast<std::size_t>(got)) : std::string();
  }

  void ExpectSettingsRestored() {
    termios after;
    ASSERT_EQ(tcgetattr(slave, &after), 0);
    EXPECT_EQ(after.c_lflag, before.c_lflag);
    EXPECT_EQ(after.c_iflag, before.c_iflag);
    EXPECT_EQ(after.c_cc[VMIN], before.c_cc[VMIN]);
    EXPECT_EQ(after.c_cc[VTIME], before.c_cc[VTIME]);
  }

  int master = -1;
  int slave = -1;
  termios before{};
};

TEST_F(TerminalKeyPause, OneKeyWithoutEcho) {
  PauseAndType("xy");
  ExpectSettingsRestored();
  EXPECT_FALSE(Readable(master, 100)) << "the key was echoed";
  EXPECT_EQ(Unread(), "y");
}

// Raw mode: Ctrl-C and Ctrl-S are keys like any other, not a signal that
// would end the program or flow control that would swallow them.
TEST_F(TerminalKeyPause, ControlKeysEndThePause) {
  for (const char* key : {"\x03", "\x13", "\x1a"}) {
    PauseAndType(key);
    ExpectSettingsRestored();
    EXPECT_EQ(Unread(), "") << static_cast<int>(key[0]);
  }
}

// An accented letter arrives as several bytes of UTF-8: one key.
TEST_F(TerminalKeyPause, MultibyteKeyIsConsumedWhole) {
  PauseAndType("\xc3\xa9");
  ExpectSettingsRestored();
  EXPECT_EQ(Unread(), "");
}

TEST_F(TerminalKeyPause, ArrowKeyIsConsumedWhole) {
  PauseAndType("\x1b[A");
  ExpectSettingsRestored();
  EXPECT_EQ(Unread(), "");
  PauseAndType("\x1b[15~");  // F5
  ExpectSettingsRestored();
  EXPECT_EQ(Unread(), "");
}

}  // namespace
}  // namespace zepc
