#include "platform/console.h"

#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/cp437.h"

namespace zepc {
namespace {

constexpr unsigned char KEY_ESC = 0x1B;
// The first byte of a character that takes several bytes.
constexpr unsigned char KEY_MULTIBYTE = 0x80;
// An escape sequence longer than this is not a key; the rest stays unread.
constexpr int KEY_SEQUENCE_LIMIT = 64;
// Tenths of a second to wait for the next byte of an escape sequence.
constexpr cc_t KEY_SEQUENCE_WAIT = 1;

ConsoleCapture* currentCapture = nullptr;

bool ContainsUtf8Name(const char* value) {
  std::string lower(value);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower.find("utf-8") != std::string::npos || lower.find("utf8") != std::string::npos;
}

// Decided once: whether console text goes out transcoded to UTF-8.
bool TranscodeOutput() {
  static const bool transcode = isatty(STDOUT_FILENO) == 1 && LocaleIsUtf8();
  return transcode;
}

void WriteOut(std::string_view bytes) {
  static bool flushAtExit = false;
  if (!flushAtExit) {
    // Text still buffered when the program ends is written after everything
    // else that was flushed before it, in the order it was given.
    std::atexit(ConsoleFlush);
    // A reader that goes away must not end the program: every run ends with
    // status 0, and the text it no longer reads is simply lost.
    std::signal(SIGPIPE, SIG_IGN);
    flushAtExit = true;
  }
  std::fwrite(bytes.data(), 1, bytes.size(), stdout);
}

// --- The key pause on a terminal ---

// The settings to put back if a signal ends the program during the pause.
termios savedTerminal;
volatile sig_atomic_t terminalChanged = 0;

constexpr int PAUSE_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr std::size_t PAUSE_SIGNAL_COUNT = sizeof PAUSE_SIGNALS / sizeof PAUSE_SIGNALS[0];
struct sigaction previousActions[PAUSE_SIGNAL_COUNT];
bool caught[PAUSE_SIGNAL_COUNT];

void RestoreTerminalAndDie(int signalNumber) {
  if (terminalChanged) tcsetattr(STDIN_FILENO, TCSANOW, &savedTerminal);
  // The signal is blocked inside its handler: it ends the program as soon as
  // the handler returns.
  signal(signalNumber, SIG_DFL);
  raise(signalNumber);
}

// Only signals that would end the program are caught; one that is ignored or
// handled elsewhere keeps its action.
void CatchPauseSignals() {
  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  action.sa_handler = RestoreTerminalAndDie;
  sigemptyset(&action.sa_mask);
  for (std::size_t i = 0; i < PAUSE_SIGNAL_COUNT; ++i) {
    caught[i] = sigaction(PAUSE_SIGNALS[i], nullptr, &previousActions[i]) == 0 &&
                previousActions[i].sa_handler == SIG_DFL &&
                sigaction(PAUSE_SIGNALS[i], &action, nullptr) == 0;
  }
}

void ReleasePauseSignals() {
  for (std::size_t i = 0; i < PAUSE_SIGNAL_COUNT; ++i) {
    if (caught[i]) sigaction(PAUSE_SIGNALS[i], &previousActions[i], nullptr);
  }
}

// One byte of standard input; false at the end of input or on an error.
bool ReadInputByte(unsigned char& b) {
  for (;;) {
    const ssize_t got = read(STDIN_FILENO, &b, 1);
    if (got == 1) return true;
    if (got < 0 && errno == EINTR) continue;
    return false;
  }
}

void ReadTerminalKey(const termios& original) {
  // Raw mode: every key, Ctrl-C, Ctrl-S and Ctrl-Z included, is a key that
  // ends the pause, not a signal or flow control.
  termios raw = original;
  raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO | ISIG | IEXTEN));
  raw.c_iflag &= static_cast<tcflag_t>(~(IXON | ICRNL | INLCR | IGNCR | ISTRIP | BRKINT));
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  savedTerminal = original;
  CatchPauseSignals();
  terminalChanged = 1;
  if (tcsetattr(STDIN_FILENO, TCSANOW, &raw) == 0) {
    unsigned char key = 0;
    if (ReadInputByte(key) && (key == KEY_ESC || key >= KEY_MULTIBYTE)) {
      // A function or arrow key sends ESC and the rest of its sequence at
      // once, and a key of an accented letter sends several bytes of UTF-8;
      // whatever follows within a tenth of a second belongs to that key.
      raw.c_cc[VMIN] = 0;
      raw.c_cc[VTIME] = KEY_SEQUENCE_WAIT;
      if (tcsetattr(STDIN_FILENO, TCSANOW, &raw) == 0) {
        for (int n = 0; n < KEY_SEQUENCE_LIMIT && ReadInputByte(key); ++n) {
        }
      }
    }
  }
  tcsetattr(STDIN_FILENO, TCSANOW, &original);
  terminalChanged = 0;
  ReleasePauseSignals();
}

}  // namespace

bool LocaleIsUtf8() {
  // The first of these that is set and not empty names the character set, as
  // the C library decides it.
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && value[0] != '\0') return ContainsUtf8Name(value);
  }
  return false;
}

void ConsoleWrite(std::string_view cp437) {
  if (currentCapture != nullptr) {
    currentCapture->text_.append(cp437);
    return;
  }
  if (TranscodeOutput())
    WriteOut(Cp437ToUtf8(cp437));
  else
    WriteOut(cp437);
}

void ConsoleWriteLine(std::string_view cp437) {
  ConsoleWrite(cp437);
  ConsoleWrite("\r\n");
}

void ConsoleWriteUtf8(std::string_view utf8) {
  if (currentCapture == nullptr && TranscodeOutput())
    WriteOut(utf8);
  else
    ConsoleWrite(Utf8ToCp437(utf8));
}

void ConsoleFlush() {
  if (currentCapture == nullptr) std::fflush(stdout);
}

void ConsoleReadKey() {
  if (currentCapture != nullptr) {
    std::string& keys = currentCapture->keys_;
    if (!keys.empty()) keys.erase(0, 1);
    return;
  }
  // The prompt must be on the screen before the wait.
  std::fflush(stdout);
  termios original;
  if (isatty(STDIN_FILENO) == 1 && tcgetattr(STDIN_FILENO, &original) == 0) {
    ReadTerminalKey(original);
    return;
  }
  unsigned char key;
  ReadInputByte(key);
}

ConsoleCapture::ConsoleCapture(std::string keys)
    : keys_(std::move(keys)), previous_(currentCapture) {
  currentCapture = this;
}

ConsoleCapture::~ConsoleCapture() {
  currentCapture = previous_;
}

}  // namespace zepc
