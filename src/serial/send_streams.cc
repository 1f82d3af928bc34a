/*
 * Sends streams down a serial line slice by slice, switching the terminal and the line to a new
 * speed first when asked. SendStreams opens the line, hands the work to a Sender and to SendAll,
 * and closes the line after a stop or a failure as well. The first step whose SendResult is not OK
 * ends the run. A stop comes through the hook's function, which StopOnSignals can provide from a
 * flag that its signal handler sets.
 */
#include "serial/send_streams.h"

#include <poll.h>

#include <algorithm>
#include <csignal>
#include <string_view>

namespace zepc {
namespace {

volatile std::sig_atomic_t caughtSignal = 0;

void OnSignal(int signal) {
  caughtSignal = signal;
}

constexpr int STOP_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP};
// Saved in the order of STOP_SIGNALS and shared by the whole program, so only one StopOnSignals
// may exist at a time.
struct sigaction previousActions[3];

bool Never() {
  return false;
}

int SpeedCode(int baud) {
  switch (baud) {
    case 300:
      return 2;
    case 1200:
      return 4;
    case 4800:
      return 6;
    default:
      return 7;
  }
}

// One call of SendStreams.
class Sender {
 public:
  Sender(SerialLine& line, const SendOptions& options, const SendHooks& hooks)
      : line_(line), options_(options), hooks_(hooks), stop_(hooks.stop ? hooks.stop : Never) {}

  // The speed order at 1200 baud, then the line at the speed asked.
  SendResult SwitchSpeed(std::string& error) {
    // The order must have left at the old speed before SetSpeed, hence the drain; the null stream
    // keeps it out of the progress reports.
    const SendResult r = Send(SpeedOrder(options_.line.baud), nullptr, 0, error);
    if (r != SendResult::OK) return r;
    if (!line_.Drain(error)) return SendResult::FAILED;
    // With no descriptors poll only sleeps, and a signal cuts the sleep short.
    poll(nullptr, 0, SPEED_SWITCH_PAUSE_MS);
    if (stop_()) return SendResult::STOPPED;
    return line_.SetSpeed(options_.line.baud, error) ? SendResult::OK : SendResult::FAILED;
  }

  SendResult SendOne(const SendStream& stream, std::string& error) {
    const std::string bytes = (options_.clear ? std::string(CLEAR_CODES) : "") + stream.bytes;
    return Send(bytes, &stream, bytes.size(), error);
  }

  // Waits for a key once the stream has gone out; what the terminal sent
  // before (answers to the stream's own requests) does not count.
  SendResult WaitForKey(const SendStream& after, std::string& error) {
    if (!line_.Drain(error)) return SendResult::FAILED;
    // Input is dropped before the report, so a key typed in answer to the report still counts.
    line_.DropInput();
    Report(&after, after.bytes.size(), after.bytes.size(), true);
    switch (line_.WaitForByte(stop_, error)) {
      case WaitResult::BYTE:
        return SendResult::OK;
      case WaitResult::STOPPED:
        return SendResult::STOPPED;
      case WaitResult::FAILED:
        break;
    }
    return SendResult::FAILED;
  }

 private:
  // Writes the bytes in slices of a tenth of a second at the line's speed,
  // each one gone out before the next, so that the progress is true.
  SendResult Send(std::string_view bytes, const SendStream* stream, std::uint64_t total,
                  std::string& error) {
    // A byte takes ten bits on the line, so 1200 baud gives 12 bytes a slice and 9600 gives 96;
    // the minimum of 1 keeps the loop moving at very low speeds.
    const std::size_t slice = std::max(1, options_.line.baud / 100);
    std::size_t sent = 0;
    while (sent < bytes.size()) {
      if (stop_()) return SendResult::STOPPED;
      std::size_t written = 0;
      const std::string_view part = bytes.substr(sent, slice);
      if (!line_.Write(part, written, error)) return SendResult::FAILED;
      sent += written;
      // After a short write the loop goes straight back to the stop question, then resumes at the
      // first unwritten byte.
      if (written == part.size() && !line_.Drain(error)) return SendResult::FAILED;
      if (stream != nullptr) Report(stream, sent, total, false);
    }
    // Catches a stop that came during the last slice.
    return stop_() ? SendResult::STOPPED : SendResult::OK;
  }

  void Report(const SendStream* stream, std::uint64_t sent, std::uint64_t total, bool waiting) {
    if (!hooks_.progress) return;
    hooks_.progress(
        {stream, sent, total, SecondsToSend(total - sent, options_.line.baud), waiting});
  }

  SerialLine& line_;
  const SendOptions& options_;
  const SendHooks& hooks_;
  bool (*stop_)();
};

SendResult SendAll(Sender& sender, const std::vector<SendStream>& streams,
                   const SendOptions& options, std::string& error) {
  // With no streams a loop would spin without ever asking whether to stop, so it ends after one
  // pass.
  do {
    for (std::size_t i = 0; i < streams.size(); ++i) {
      SendResult r = sender.SendOne(streams[i], error);
      // A loop has no last stream: the wait also comes before the next round.
      const bool last = i + 1 == streams.size() && !options.loop;
      if (r == SendResult::OK && options.wait && !last) r = sender.WaitForKey(streams[i], error);
      if (r != SendResult::OK) return r;
    }
  } while (options.loop && !streams.empty());
  return SendResult::OK;
}

}  // namespace

std::string SpeedOrder(int baud) {
  const int code = SpeedCode(baud);
  // Both directions get the same code: 1200 baud is code 4, and 0x40 + 8 x 4 + 4 gives 0x64.
  return std::string(SPEED_ORDER) + static_cast<char>(PROG_SPEED_BASE + 8 * code + code);
}

SendResult SendStreams(const std::string& device, const std::vector<SendStream>& streams,
                       const SendOptions& options, const SendHooks& hooks, std::string& error) {
  LineSettings first = options.line;
  if (options.switchSpeed) first.baud = 1200;
  SerialLine line;
  if (!line.Open(device, first, error)) return SendResult::FAILED;
  Sender sender(line, options, hooks);
  SendResult r = SendResult::OK;
  if (options.switchSpeed && options.line.baud != 1200) r = sender.SwitchSpeed(error);
  if (r == SendResult::OK) r = SendAll(sender, streams, options, error);
  if (r == SendResult::OK && !line.Drain(error)) r = SendResult::FAILED;
  line.Close(r != SendResult::OK);
  return r;
}

StopOnSignals::StopOnSignals() {
  // Cleared before the handlers are set, so that a signal arriving right after is kept.
  caughtSignal = 0;
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a blocked write or wait returns at once
  for (int i = 0; i < 3; ++i)
    sigaction(STOP_SIGNALS[i], &action, &previousActions[i]);
}

StopOnSignals::~StopOnSignals() {
  for (int i = 0; i < 3; ++i)
    sigaction(STOP_SIGNALS[i], &previousActions[i], nullptr);
}

bool StopOnSignals::Stopped() {
  return caughtSignal != 0;
}

int StopOnSignals::Signal() {
  return caughtSignal;
}

}  // namespace zepc
