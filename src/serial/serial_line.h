// A serial line set for a Minitel with termios: raw, at a chosen speed, in
// the terminal's framing of 7 data bits, even parity and 1 stop bit (or 8
// bits without parity for adapters that frame the bytes themselves). The
// device's own settings are put back when the line is closed. Every wait
// (for the device to take bytes, to send them, for a key) asks a stop
// function at least every tenth of a second, so that a line that takes
// nothing never holds the program.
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

// The framing as people write it: "7E1", "8N1".
std::string FramingName(const LineSettings& settings);

// The settings of a line for a Minitel: exactly raw (no echo, no line editing
// or signals, no CR or LF translation, no flow control, no parity check or
// stripping, bytes passed as sent, each read byte given at once) at
// settings' speed and framing, without modem control lines, whatever flags
// base had. Only base's control characters and line discipline are kept.
termios LineTermios(termios base, const LineSettings& settings);

enum class WaitResult { BYTE, STOPPED, FAILED };
enum class LineResult { DONE, STOPPED, FAILED };

class SerialLine {
 public:
  SerialLine() = default;
  ~SerialLine();  // Close()
  SerialLine(const SerialLine&) = delete;
  SerialLine& operator=(const SerialLine&) = delete;

  // Opens the device (without making it the controlling terminal and without
  // waiting for a carrier), keeps its settings and sets the line. False with
  // a message naming the device in error ("cannot open /dev/ttyUSB0: No such
  // file or directory", "/tmp/x is not a terminal"). A device that keeps its
  // own framing (a pseudo-terminal keeps 8N1) is opened: Framing() tells.
  bool Open(const std::string& device, const LineSettings& settings, std::string& error);

  // The framing in force as the device reports it ("8N1", "7E1", "7O2").
  const std::string& Framing() const { return framing_; }

  // Changes the speed, once what was written before has gone out.
  bool SetSpeed(int baud, std::string& error);

  // Writes the bytes, waiting while the device takes none. STOPPED, with
  // written short, as soon as stop() turns true.
  LineResult Write(std::string_view bytes, std::size_t& written, bool (*stop)(),
                   std::string& error);

  // Waits until every byte written has gone out, or stop() turns true.
  LineResult Drain(bool (*stop)(), std::string& error);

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
  bool Apply(const termios& t, int when, const std::string& what, std::string& error);
  bool WaitWritable(std::string& error);

  int fd_ = -1;
  std::string device_;
  std::string framing_;
  termios saved_{};
  termios asked_{};
};

}  // namespace zepc
