// A pseudo-terminal pair for the tests of sending down a serial line.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace zepc::testing {

// A pseudo-terminal pair standing for the cable and the Minitel: the sender
// opens the slave by its name; the test reads what arrives on the master in
// a thread of its own and keeps a slave descriptor to look at its settings.
// A stalled pair has nobody reading the master: once its buffers are full,
// the device takes no more bytes, as a line held by its flow control.
class PtyPair {
 public:
  enum class Master { READ, STALLED };

  explicit PtyPair(Master master = Master::READ) {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    EXPECT_GE(master_, 0);
    EXPECT_EQ(grantpt(master_), 0);
    EXPECT_EQ(unlockpt(master_), 0);
    slaveName_ = ptsname(master_);
    slave_ = open(slaveName_.c_str(), O_RDWR | O_NOCTTY);
    EXPECT_GE(slave_, 0);
    if (master == Master::READ) reader_ = std::thread([this] { Read(); });
  }
  ~PtyPair() {
    CloseMaster();
    close(slave_);
  }

  const std::string& SlaveName() const { return slaveName_; }
  // The test's own descriptor of the slave, to change its settings.
  int SlaveFd() const { return slave_; }
  termios SlaveSettings() const {
    termios t{};
    EXPECT_EQ(tcgetattr(slave_, &t), 0);
    return t;
  }
  // What arrived so far, once the line has been quiet a moment.
  std::string Arrived() {
    for (std::size_t before = Size() + 1; before != Size();) {
      before = Size();
      usleep(50000);
    }
    std::lock_guard<std::mutex> lock(mutex_);
    return arrived_;
  }
  // The slave's output speed when each byte of Arrived() was read.
  std::vector<speed_t> SpeedsSeen() {
    std::lock_guard<std::mutex> lock(mutex_);
    return speeds_;
  }
  // How many bytes arrived so far, without waiting: a line sent round and
  // round is never quiet.
  std::size_t SizeSoFar() { return Size(); }
  // A key typed on the terminal.
  void Type(char key) { ASSERT_EQ(write(master_, &key, 1), 1); }
  // The cable pulled out: the reader stops first, so that no poll() of it
  // still holds the master open.
  void CloseMaster() {
    done_ = true;
    if (reader_.joinable()) reader_.join();
    if (master_ >= 0) close(master_);
    master_ = -1;
  }

 private:
  std::size_t Size() {
    std::lock_guard<std::mutex> lock(mutex_);
    return arrived_.size();
  }
  void Read() {
    while (!done_) {
      pollfd p{master_, POLLIN, 0};
      if (poll(&p, 1, 20) <= 0 || (p.revents & POLLIN) == 0) continue;
      char buffer[512];
      const ssize_t n = read(master_, buffer, sizeof buffer);
      if (n <= 0) continue;
      const termios now = SlaveSettings();
      const speed_t speed = cfgetospeed(&now);
      std::lock_guard<std::mutex> lock(mutex_);
      arrived_.append(buffer, static_cast<std::size_t>(n));
      speeds_.insert(speeds_.end(), static_cast<std::size_t>(n), speed);
    }
  }

  int master_ = -1;
  int slave_ = -1;
  std::string slaveName_;
  std::thread reader_;
  std::atomic<bool> done_{false};
  std::mutex mutex_;
  std::string arrived_;
  std::vector<speed_t> speeds_;
};

}  // namespace zepc::testing
