#include "vdt/edit_terminal.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace zepc {
namespace {

// The alternate screen, mouse presses reported in the SGR form, in pixels
// where the terminal can (and the question whether it took that); and back.
constexpr char ENTER_MODES[] =
    "\x1b[?1049h\x1b[?1000h\x1b[?1006h\x1b[?1016h\x1b[?1016$p\x1b[H\x1b[2J";
constexpr char LEAVE_MODES[] = "\x1b[?1016l\x1b[?1006l\x1b[?1000l\x1b[0m\x1b[?25h\x1b[?1049l";
constexpr char MOUSE_IN_CELLS[] = "\x1b[?1016l";

constexpr int STOP_SIGNALS[] = {SIGTERM, SIGHUP, SIGINT};
constexpr int CRASH_SIGNALS[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// The crash handler's copy of the unsaved page: a page file is at most a few
// kilobytes (raw cells, header and three strings of 255 characters).
constexpr std::size_t CRASH_BYTES_MAX = 8192;
constexpr std::size_t CRASH_PATH_MAX = 4096;

termios savedModes;
volatile std::sig_atomic_t modesChanged = 0;
volatile std::sig_atomic_t stopSignal = 0;
volatile std::sig_atomic_t resized = 0;

// The signal handlers write a byte here, so that the main loop's wait ends
// even when a signal comes just before it starts waiting.
int wakePipe[2] = {-1, -1};

char crashPath[CRASH_PATH_MAX];
char crashBytes[CRASH_BYTES_MAX];
volatile std::sig_atomic_t crashLength = 0;  // 0: nothing to keep

void WriteAll(int fd, const char* bytes, std::size_t n) {
  while (n > 0) {
    const ssize_t done = write(fd, bytes, n);
    if (done < 0 && errno == EINTR) continue;
    if (done <= 0) return;
    bytes += done;
    n -= static_cast<std::size_t>(done);
  }
}

void Wake() {
  const int saved = errno;
  const char byte = 0;
  if (wakePipe[1] >= 0 && write(wakePipe[1], &byte, 1) < 0) {
    // Full: the loop has a wake-up waiting already.
  }
  errno = saved;
}

void OnStop(int signal) {
  stopSignal = signal;
  Wake();
}

void OnResize(int) {
  resized = 1;
  Wake();
}

void OnCrash(int signal) {
  LeaveEditorTerminal();
  if (crashLength > 0) {
    const int fd = open(crashPath, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd >= 0) {
      WriteAll(fd, crashBytes, static_cast<std::size_t>(crashLength));
      close(fd);
    }
  }
  std::signal(signal, SIG_DFL);
  raise(signal);
}

void Handle(int signal, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: a signal wakes the main loop out of its wait.
  action.sa_flags = 0;
  sigaction(signal, &action, nullptr);
}

}  // namespace

bool EnterEditorTerminal(std::string& error) {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    error = "edit needs a terminal: standard input and output must be one";
    return false;
  }
  if (tcgetattr(STDIN_FILENO, &savedModes) != 0) {
    error = std::string("cannot read the terminal's modes: ") + std::strerror(errno);
    return false;
  }
  termios raw = savedModes;
  // No echo, no line editing, no signals from keys (Ctrl-Z, Ctrl-C and
  // Ctrl-Q are the editor's), no flow control, no CR to LF.
  raw.c_iflag &= ~static_cast<tcflag_t>(BRKINT | ICRNL | INPCK | ISTRIP | IXON);
  raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  raw.c_cflag |= CS8;
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON | IEXTEN | ISIG);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  if (tcsetattr(STDIN_FILENO, TCSAFLUSH, &raw) != 0) {
    error = std::string("cannot set the terminal's modes: ") + std::strerror(errno);
    return false;
  }
  modesChanged = 1;
  WriteAll(STDOUT_FILENO, ENTER_MODES, sizeof ENTER_MODES - 1);
  return true;
}

void LeaveEditorTerminal() {
  if (modesChanged == 0) return;
  modesChanged = 0;
  WriteAll(STDOUT_FILENO, LEAVE_MODES, sizeof LEAVE_MODES - 1);
  tcsetattr(STDIN_FILENO, TCSAFLUSH, &savedModes);
}

void InstallEditorSignals() {
  if (wakePipe[0] < 0 && pipe2(wakePipe, O_NONBLOCK | O_CLOEXEC) != 0) wakePipe[0] = -1;
  for (const int s : STOP_SIGNALS)
    Handle(s, OnStop);
  for (const int s : CRASH_SIGNALS)
    Handle(s, OnCrash);
  Handle(SIGWINCH, OnResize);
  std::signal(SIGPIPE, SIG_IGN);
}

int WakeFd() {
  return wakePipe[0];
}

void DrainWakeFd() {
  char bytes[64];
  while (wakePipe[0] >= 0 && read(wakePipe[0], bytes, sizeof bytes) > 0) {
  }
}

int StopSignal() {
  return stopSignal;
}

bool TakeResize() {
  if (resized == 0) return false;
  resized = 0;
  return true;
}

bool TerminalSize(int& cols, int& rows) {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_col == 0) return false;
  cols = size.ws_col;
  rows = size.ws_row;
  return true;
}

bool TerminalPixels(int& width, int& height) {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_xpixel == 0 || size.ws_ypixel == 0)
    return false;
  width = size.ws_xpixel;
  height = size.ws_ypixel;
  return true;
}

void ReportMouseInCells() {
  WriteAll(STDOUT_FILENO, MOUSE_IN_CELLS, sizeof MOUSE_IN_CELLS - 1);
}

void KeepForCrash(const std::string& path, const std::string& bytes) {
  crashLength = 0;
  if (bytes.size() > CRASH_BYTES_MAX || path.size() >= CRASH_PATH_MAX) return;
  std::memcpy(crashPath, path.c_str(), path.size() + 1);
  std::memcpy(crashBytes, bytes.data(), bytes.size());
  crashLength = static_cast<std::sig_atomic_t>(bytes.size());
}

bool WriteToTerminal(const std::string& text) {
  const char* bytes = text.data();
  std::size_t n = text.size();
  while (n > 0) {
    const ssize_t done = write(STDOUT_FILENO, bytes, n);
    if (done < 0 && errno == EINTR) continue;
    if (done <= 0) return false;
    bytes += done;
    n -= static_cast<std::size_t>(done);
  }
  return true;
}

}  // namespace zepc
