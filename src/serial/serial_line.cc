#include "serial/serial_line.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace zepc {
namespace {

constexpr int WAIT_SLICE_MS = 100;  // how often a wait asks its stop function
constexpr int DRAIN_POLL_MS = 10;   // how often Drain looks at the output queue

// The flags that make the framing: data bits, parity and stop bits.
constexpr tcflag_t FRAMING_FLAGS = CSIZE | PARENB | PARODD | CMSPAR | CSTOPB;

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

// The framing of a device's settings: "8N1", "7E1", "7O2", "8M1".
std::string FramingOf(const termios& t) {
  const tcflag_t size = t.c_cflag & CSIZE;
  const char bits = size == CS5 ? '5' : size == CS6 ? '6' : size == CS7 ? '7' : '8';
  char parity = 'N';
  if ((t.c_cflag & PARENB) != 0) {
    const bool odd = (t.c_cflag & PARODD) != 0;
    if ((t.c_cflag & CMSPAR) != 0)
      parity = odd ? 'M' : 'S';
    else
      parity = odd ? 'O' : 'E';
  }
  return {bits, parity, (t.c_cflag & CSTOPB) != 0 ? '2' : '1'};
}

// Whether the device took the settings, its framing aside: a device that
// keeps its own framing is told by Framing().
bool SameLine(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag &&
         (a.c_cflag & ~FRAMING_FLAGS) == (b.c_cflag & ~FRAMING_FLAGS) && a.c_lflag == b.c_lflag &&
         cfgetospeed(&a) == cfgetospeed(&b) && cfgetispeed(&a) == cfgetispeed(&b);
}

}  // namespace

std::string FramingName(const LineSettings& s) {
  return s.eightBits ? "8N1" : "7E1";
}

termios LineTermios(termios t, const LineSettings& s) {
  // Every flag is set, none kept: a flow control or parity check left by the
  // device's last user could hold the output or change the bytes.
  t.c_iflag = 0;
  t.c_oflag = 0;
  t.c_lflag = 0;
  t.c_cflag = CREAD | CLOCAL | (s.eightBits ? CS8 : CS7 | PARENB);
  t.c_cc[VMIN] = 1;
  t.c_cc[VTIME] = 0;
  cfsetispeed(&t, SpeedCode(s.baud));
  cfsetospeed(&t, SpeedCode(s.baud));
  return t;
}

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
  // Non-blocking for good: poll() does every wait, in slices, so that a
  // device that takes nothing cannot hold a write or a read.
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
  fd_ = fd;
  device_ = device;
  saved_ = saved;
  // At once: nothing of ours is queued, and output held by the device's own
  // flow control would make a drain wait for good.
  const std::string what = std::to_string(settings.baud) + " baud " + FramingName(settings);
  if (Apply(LineTermios(saved, settings), TCSANOW, what, error)) return true;
  Close();
  return false;
}

bool SerialLine::Apply(const termios& t, int when, const std::string& what, std::string& error) {
  termios now{};
  errno = 0;
  // tcsetattr succeeds when any part of the change was made: read it back.
  if (tcsetattr(fd_, when, &t) != 0 || tcgetattr(fd_, &now) != 0 || !SameLine(now, t)) {
    error = "cannot set " + device_ + " to " + what + (errno != 0 ? ": " + Reason() : "");
    return false;
  }
  asked_ = t;
  framing_ = FramingOf(now);
  return true;
}

bool SerialLine::SetSpeed(int baud, std::string& error) {
  termios t = asked_;
  cfsetispeed(&t, SpeedCode(baud));
  cfsetospeed(&t, SpeedCode(baud));
  return Apply(t, TCSADRAIN, std::to_string(baud) + " baud", error);
}

bool SerialLine::WaitWritable(std::string& error) {
  pollfd p{fd_, POLLOUT, 0};
  const int n = poll(&p, 1, WAIT_SLICE_MS);
  if (n >= 0 || errno == EINTR) return true;
  error = "write error on " + device_ + ": " + Reason();
  return false;
}

LineResult SerialLine::Write(std::string_view bytes, std::size_t& written, bool (*stop)(),
                             std::string& error) {
  written = 0;
  while (written < bytes.size()) {
    // Asked before every write, a partial one included: the rest of a write
    // the device stopped taking must not hold a program asked to stop.
    if (stop()) return LineResult::STOPPED;
    const ssize_t n = ::write(fd_, bytes.data() + written, bytes.size() - written);
    if (n > 0) {
      written += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      if (!WaitWritable(error)) return LineResult::FAILED;
    } else {
      error = "write error on " + device_ + ": " + (n < 0 ? Reason() : "nothing written");
      return LineResult::FAILED;
    }
  }
  return LineResult::DONE;
}

LineResult SerialLine::Drain(bool (*stop)(), std::string& error) {
  // The driver's queue is watched in short slices; tcdrain() then waits only
  // for the few bytes already in the device's own buffer.
  int queued = 0;
  while (ioctl(fd_, TIOCOUTQ, &queued) == 0 && queued > 0) {
    if (stop()) return LineResult::STOPPED;
    poll(nullptr, 0, DRAIN_POLL_MS);
  }
  if (stop()) return LineResult::STOPPED;
  if (tcdrain(fd_) == 0 || errno == EINTR) return LineResult::DONE;
  error = "write error on " + device_ + ": " + Reason();
  return LineResult::FAILED;
}

void SerialLine::DropInput() {
  tcflush(fd_, TCIFLUSH);
}

WaitResult SerialLine::WaitForByte(bool (*stop)(), std::string& error) {
  pollfd p{fd_, POLLIN, 0};
  while (!stop()) {
    const int n = poll(&p, 1, WAIT_SLICE_MS);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 || (p.revents & (POLLERR | POLLNVAL)) != 0) {
      error = "read error on " + device_ + ": " + (n < 0 ? Reason() : "the line failed");
      return WaitResult::FAILED;
    }
    if (n == 0) continue;
    char byte = 0;
    const ssize_t got = ::read(fd_, &byte, 1);
    if (got == 1) return WaitResult::BYTE;
    if (got < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) continue;
    error = "read error on " + device_ + ": " + (got < 0 ? Reason() : "the line was closed");
    return WaitResult::FAILED;
  }
  return WaitResult::STOPPED;
}

void SerialLine::Close(bool dropOutput) {
  if (fd_ < 0) return;
  // Dropped output is gone: the settings can go back at once, and closing
  // does not wait for bytes a stalled device would never take.
  if (dropOutput) tcflush(fd_, TCOFLUSH);
  // Without dropOutput the restore waits for queued bytes, so they leave at the line's own speed
  // and framing; after a flush there is nothing to wait for.
  tcsetattr(fd_, dropOutput ? TCSANOW : TCSADRAIN, &saved_);
  ::close(fd_);
  fd_ = -1;
}

}  // namespace zepc
