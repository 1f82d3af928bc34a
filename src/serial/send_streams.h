// Sending videotex streams down a serial line to a Minitel, one after the
// other, with progress, waiting for a key between them, round and round.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "screen/videotex_codes.h"
#include "serial/serial_line.h"

namespace zepc {

// PRO2 PROG: the byte that follows sets the speeds of the terminal's socket,
// PROG_SPEED_BASE + 8 x sending code + receiving code, the codes 2 (300
// baud), 4 (1200), 6 (4800) and 7 (9600).
inline constexpr char SPEED_ORDER[] = {CODE_ESC, ESC_PRO2, PRO2_PROG, '\0'};
// The terminal takes a moment to change its speed after the order.
constexpr int SPEED_SWITCH_PAUSE_MS = 200;
// What --clear sends first: roll mode off (PRO2 STOP), insert mode off
// (CSI 4 l), the status row cleared (US to row 0, CAN, LF back), then the
// screen cleared, the cursor home and the attributes reset (FF).
// clang-format off
inline constexpr char CLEAR_CODES[] = {
    CODE_ESC, ESC_PRO2, PRO2_STOP, PRO2_ROLL,
    CODE_ESC, ESC_CSI, '0' + CSI_MODE_INSERT, CSI_RESET_MODE,
    CODE_US, US_ROW_BASE, US_COL_BASE, CODE_CAN, CODE_LF,
    CODE_FF, '\0'};
// clang-format on
static_assert(std::string_view(CLEAR_CODES) ==
              "\x1b\x3a\x6a\x43\x1b\x5b\x34\x6c\x1f\x40\x41\x18\x0a\x0c");

// The speed order for baud: SPEED_ORDER and its byte.
std::string SpeedOrder(int baud);

struct SendOptions {
  LineSettings line;         // the line's speed and framing
  bool switchSpeed = false;  // first tell the terminal, at 1200 baud, to go to line.baud
  bool clear = false;        // CLEAR_CODES before each stream
  bool wait = false;         // a byte from the terminal before the next stream
  bool loop = false;         // round the streams until stopped
};

struct SendStream {
  std::string name;   // for the progress line
  std::string bytes;  // sent as they are
};

// Where the sending is: called after every slice of bytes that went out, and
// when a wait for a key starts (waiting set).
struct SendProgress {
  const SendStream* stream;
  std::uint64_t sent;   // bytes of this stream gone out
  std::uint64_t total;  // bytes of this stream, the clearing codes included
  double secondsLeft;   // for the rest of this stream at the line's speed
  bool waiting;
};

enum class SendResult { OK, FAILED, STOPPED };

// What the sender is given besides the streams: progress reports, a warning
// when the device keeps its own framing, and the question whether to stop
// (asked at least every tenth of a second, while the device takes nothing as
// well).
struct SendHooks {
  std::function<void(const SendProgress&)> progress;
  std::function<void(const std::string&)> warning;  // the text, without "warning: "
  bool (*stop)() = nullptr;                         // null: never
};

// Opens the device, sets the line (switching the terminal's speed first when
// asked), sends the streams in order and puts the device's settings back in
// every case: after the last byte has gone out, or at once, dropping what is
// queued, when stopped. FAILED with a message naming the device in error.
SendResult SendStreams(const std::string& device, const std::vector<SendStream>& streams,
                       const SendOptions& options, const SendHooks& hooks, std::string& error);

// Ctrl-C (SIGINT), SIGTERM and SIGHUP set a flag instead of ending the
// program, so that the device's settings can be put back; one that the
// program was started with ignored stays ignored (nohup). The handlers before
// are put back when the object goes away.
class StopOnSignals {
 public:
  StopOnSignals();
  ~StopOnSignals();
  StopOnSignals(const StopOnSignals&) = delete;
  StopOnSignals& operator=(const StopOnSignals&) = delete;

  // Whether one of the signals came since the object was made; a stop
  // function for SendHooks.
  static bool Stopped();
  // The signal that came, 0 for none.
  static int Signal();
};

}  // namespace zepc
