/*
 * Drives one terminal device through a descriptor that also serves as the open flag, -1 when
 * closed. Open saves the device's termios and passes a raw version from LineTermios to Apply,
 * which sets it and reads it back; SetSpeed edits the last accepted settings and goes through
 * Apply too. Write, Drain and WaitForByte hand control back on a signal or a stop request, and
 * Close restores the saved settings.
 */
#include "serial/serial_line.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace zepc {
namespace {

constexpr int WAIT_SLICE_MS = 100;  // how often WaitForByte asks its stop function

speed_t SpeedCode(int baud) {
  switch (baud) {
    case 300:
      return B300;
    case 1200:
      return B1200;
    case 4800:
      return B4800;
    default:
      return B9600;
  }
}

std::string Reason() {
  return std::strerror(errno);
}

// The framing as people write it: "1200 baud 7E1".
std::string Describe(const LineSettings& s) {
  return std::to_string(s.baud) + " baud " + (s.eightBits ? "8N1" : "7E1");
}

// A pseudo-terminal (Linux's major numbers 136 to 143) has no wire: its
// driver keeps 8 bits without parity whatever it is told.
bool IsPseudoTerminal(int fd) {
  struct stat st {};
  return fstat(fd, &st) == 0 && S_ISCHR(st.st_mode) && major(st.st_rdev) >= 136 &&
         major(st.st_rdev) <= 143;
}

}  // namespace

termios LineTermios(termios t, const LineSettings& s) {
  cfmakeraw(&t);
  t.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY | INPCK | ISTRIP);
  // CSIZE is a mask over the size bits, so the old size must be cleared before CS7 or CS8 is
  // added. With PARODD off, the parity is even once PARENB is set.
  t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
  t.c_cflag |= CREAD | CLOCAL | (s.eightBits ? CS8 : CS7 | PARENB);
  t.c_cc[VMIN] = 1;
  t.c_cc[VTIME] = 0;
  cfsetispeed(&t, SpeedCode(s.baud));
  cfsetospeed(&t, SpeedCode(s.baud));
  return t;
}

namespace {

// Compares modes and speeds, with the size and parity bits masked out on request: a
// pseudo-terminal asked for 7E1 reads back as 8 bits without parity, which would otherwise count
// as a failure.
bool SameLine(const termios& a, const termios& b, bool framingIgnored) {
  const tcflag_t framing = framingIgnored ? CSIZE | PARENB | PARODD : 0;
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag &&
         (a.c_cflag & ~framing) == (b.c_cflag & ~framing) && a.c_lflag == b.c_lflag &&
         cfgetospeed(&a) == cfgetospeed(&b) && cfgetispeed(&a) == cfgetispeed(&b);
}

}  // namespace

bool IsLineSpeed(int baud) {
  return baud == 300 || baud == 1200 || baud == 4800 || baud == 9600;
}

// The conversion to double comes first, so the product cannot wrap and fractions survive: 60 bytes
// at 1200 baud give 0.5. baud must not be 0.
double SecondsToSend(std::uint64_t bytes, int baud) {
  return static_cast<double>(bytes) * 10 / baud;
}

SerialLine::~SerialLine() {
  Close();
}

bool SerialLine::Open(const std::string& device, const LineSettings& settings, std::string& error) {
  Close();
  const int fd = open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = "cannot open " + device + ": " + Reason();
    return false;
  }
  termios saved{};
  if (!isatty(fd) || tcgetattr(fd, &saved) != 0) {
    error = device + " is not a terminal";
    ::close(fd);
    return false;
  }
  // Writes and reads block from now on; poll() does the waiting.
  const int flags = fcntl(fd, F_GETFL);
  if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    error = "cannot set " + device + ": " + Reason();
    ::close(fd);
    return false;
  }
  // Apply uses fd_ and device_, and Close uses saved_, so all three are set before the first
  // change; Close can then undo a failed Apply.
  fd_ = fd;
  device_ = device;
  saved_ = saved;
  if (Apply(LineTermios(saved, settings), Describe(settings), error)) return true;
  Close();
  return false;
}

bool SerialLine::Apply(const termios& t, const std::string& what, std::string& error) {
  termios now{};
  // If both calls succeed but the settings differ, there is no system reason to give; the zero
  // keeps a stale one out of the message.
  errno = 0;
  // tcsetattr succeeds when any part of the change was made: read it back.
  if (tcsetattr(fd_, TCSADRAIN, &t) != 0 || tcgetattr(fd_, &now) != 0 ||
      !SameLine(now, t, IsPseudoTerminal(fd_))) {
    error = "cannot set " + device_ + " to " + what + (errno != 0 ? ": " + Reason() : "");
    return false;
  }
  current_ = now;
  return true;
}

bool SerialLine::SetSpeed(int baud, std::string& error) {
  termios t = current_;
  cfsetispeed(&t, SpeedCode(baud));
  cfsetospeed(&t, SpeedCode(baud));
  return Apply(t, std::to_string(baud) + " baud", error);
}

bool SerialLine::Write(std::string_view bytes, std::size_t& written, std::string& error) {
  written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd_, bytes.data() + written, bytes.size() - written);
    if (n > 0) {
      written += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      return true;
    } else {
      // A write of 0 bytes counts as a failure, or the loop could spin without progress.
      error = "write error on " + device_ + ": " + (n < 0 ? Reason() : "nothing written");
      return false;
    }
  }
  return true;
}

bool SerialLine::Drain(std::string& error) {
  if (tcdrain(fd_) == 0 || errno == EINTR) return true;
  error = "write error on " + device_ + ": " + Reason();
  return false;
}

void SerialLine::DropInput() {
  tcflush(fd_, TCIFLUSH);
}

WaitResult SerialLine::WaitForByte(bool (*stop)(), std::string& error) {
  pollfd p{fd_, POLLIN, 0};
  while (!stop()) {
    const int n = poll(&p, 1, WAIT_SLICE_MS);
    if (n < 0 && errno == EINTR) continue;
    // POLLHUP alone passes this test, so a hang-up is reported through what read returns.
    if (n < 0 || (p.revents & (POLLERR | POLLNVAL)) != 0) {
      error = "read error on " + device_ + ": " + (n < 0 ? Reason() : "the line failed");
      return WaitResult::FAILED;
    }
    if (n == 0) continue;
    char byte = 0;
    const ssize_t got = ::read(fd_, &byte, 1);
    if (got == 1) return WaitResult::BYTE;
    if (got < 0 && errno == EINTR) continue;
    error = "read error on " + device_ + ": " + (got < 0 ? Reason() : "the line was closed");
    return WaitResult::FAILED;
  }
  return WaitResult::STOPPED;
}

void SerialLine::Close(bool dropOutput) {
  if (fd_ < 0) return;
  if (dropOutput) tcflush(fd_, TCOFLUSH);
  // Without dropOutput the restore waits for queued bytes, so they leave at the line's own speed
  // and framing; after a flush there is nothing to wait for.
  tcsetattr(fd_, dropOutput ? TCSANOW : TCSADRAIN, &saved_);
  ::close(fd_);
  fd_ = -1;
}

}  // namespace zepc
