// A serial line set for a Minitel with termios: raw, at a chosen speed, in
// the terminal's framing of 7 data bits, even parity and 1 stop bit (or 8
// bits without parity for adapters that frame the bytes themselves). The
// device's own settings are put back when the line is closed.
#pragma once

#include <termios.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace zepc {

struct LineSettings {
  int baud = 1200;         // 300, 1200, 4800 or 9600
  bool eightBits = false;  // 8 data bits, no parity: the adapter frames
};

// Whether baud is one of the speeds a Minitel's socket takes.
bool IsLineSpeed(int baud);

// The seconds a number of bytes takes on a line: 10 bits a byte (start, 7
// data and parity, or 8 data, then stop).
double SecondsToSend(std::uint64_t bytes, int baud);

// The settings of a line for a Minitel, from the device's own: raw (no echo,
// no line editing or signals, no CR or LF translation, no flow control, bytes
// passed as sent, each read byte given at once) at settings' speed and
// framing, without modem control lines.
termios LineTermios(termios base, const LineSettings& settings);

enum class WaitResult { BYTE, STOPPED, FAILED };

class SerialLine {
 public:
  SerialLine() = default;
  ~SerialLine();  // Close()
  SerialLine(const SerialLine&) = delete;
  SerialLine& operator=(const SerialLine&) = delete;

  // Opens the device (without making it the controlling terminal and without
  // waiting for a carrier), keeps its settings and sets the line. False with
  // a message naming the device in error ("cannot open /dev/ttyUSB0: No such
  // file or directory", "/tmp/x is not a terminal").
  bool Open(const std::string& device, const LineSettings& settings, std::string& error);

  // Changes the speed, once what was written before has gone out.
  bool SetSpeed(int baud, std::string& error);

  // Writes every byte; a signal that interrupts the write returns true with
  // written short, so that the caller can look at its stop flag.
  bool Write(std::string_view bytes, std::size_t& written, std::string& error);

  // Waits until every byte written has gone out, or a signal comes.
  bool Drain(std::string& error);

  // Drops what the terminal sent so far.
  void DropInput();

  // Waits for one byte from the terminal. STOPPED when stop() turns true (it
  // is asked at least every tenth of a second and after every signal).
  WaitResult WaitForByte(bool (*stop)(), std::string& error);

  // Drops what is still queued when asked (after an interruption), puts the
  // device's own settings back and closes it. Nothing when not open.
  void Close(bool dropOutput = false);

  const std::string& Device() const { return device_; }

 private:
  bool Apply(const termios& t, const std::string& what, std::string& error);

  int fd_ = -1;
  std::string device_;
  termios saved_{};
  termios current_{};
};

}  // namespace zepc
