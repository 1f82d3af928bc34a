/*
 * Sends streams over one SerialLine and turns the line's results into a SendResult. SendStreams
 * opens the device, lets a Sender give the speed order and change speed if asked, runs SendAll
 * over the streams, and closes the line whatever the outcome. A failure or a stop ends the run at
 * the step where it occurs. The stop function is handed to the line's waits and also asked between
 * steps; StopOnSignals offers one that reads a flag set by the signal handler.
 */
#include "serial/send_streams.h"

#include <poll.h>

#include <algorithm>
#include <csignal>
#include <string_view>

namespace zepc {
namespace {

// Written by the handler and read by the main flow, hence volatile sig_atomic_t, the type the
// language allows for that.
volatile std::sig_atomic_t caughtSignal = 0;

void OnSignal(int signal) {
  caughtSignal = signal;
}

constexpr int STOP_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int STOP_SIGNAL_COUNT = sizeof STOP_SIGNALS / sizeof STOP_SIGNALS[0];
// One set of saved actions for the whole program, so two StopOnSignals objects must not be alive
// at the same time: the second would overwrite what the first has to put back.
struct sigaction previousActions[STOP_SIGNAL_COUNT];
bool caught[STOP_SIGNAL_COUNT];

// The handler field means something only without SA_SIGINFO, since the two kinds of handler may
// share storage; so the flag is tested first.
bool IsIgnored(const struct sigaction& action) {
  return (action.sa_flags & SA_SIGINFO) == 0 && action.sa_handler == SIG_IGN;
}

// Takes the place of a null stop hook, so that stop_ can be called without a check.
bool Never() {
  return false;
}

SendResult ResultOf(LineResult r) {
  switch (r) {
    case LineResult::DONE:
      return SendResult::OK;
    case LineResult::STOPPED:
      return SendResult::STOPPED;
    case LineResult::FAILED:
      break;
  }
  return SendResult::FAILED;
}

// A baud not listed gets code 7, the same as 9600.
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
  // Options and hooks are kept by reference and must outlive the Sender.
  Sender(SerialLine& line, const SendOptions& options, const SendHooks& hooks)
      : line_(line), options_(options), hooks_(hooks), stop_(hooks.stop ? hooks.stop : Never) {}

  // The speed order at 1200 baud, then the line at the speed asked.
  SendResult SwitchSpeed(std::string& error) {
    // With a null stream the order makes no progress report.
    SendResult r = Send(SpeedOrder(options_.line.baud), nullptr, 0, error);
    // The order has to leave at the old speed: changing the line with bytes still queued would
    // send them at the new one.
    if (r == SendResult::OK) r = ResultOf(line_.Drain(stop_, error));
    if (r != SendResult::OK) return r;
    // With no descriptors poll is a plain sleep, which a signal cuts short; the stop question
    // comes right after it.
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
    if (const SendResult r = ResultOf(line_.Drain(stop_, error)); r != SendResult::OK) return r;
    // Dropped after the drain, so that answers received while the stream was going out are not
    // taken for a key. The report comes later still, so a key pressed in response to it counts.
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
    // At 10 bits a character, 1200 baud carries 120 bytes a second, so a slice is 12 bytes; at 300
    // baud it is 3.
    const std::size_t slice = std::max(1, options_.line.baud / 100);
    std::size_t sent = 0;
    while (sent < bytes.size()) {
      std::size_t written = 0;
      LineResult r = line_.Write(bytes.substr(sent, slice), written, stop_, error);
      // Counts what was really written, so the next slice starts at the first byte not yet taken.
      sent += written;
      if (r == LineResult::DONE) r = line_.Drain(stop_, error);
      if (r != LineResult::DONE) return ResultOf(r);
      if (stream != nullptr) Report(stream, sent, total, false);
    }
    // Asked once more at the end, which also covers an empty stream, where the loop never runs.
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
  // Without the test for an empty list, a loop over no streams would spin forever and never ask
  // whether to stop.
  do {
    for (std::size_t i = 0; i < streams.size(); ++i) {
      SendResult r = sender.SendOne(streams[i], error);
      // When looping no stream is the last, so there is a wait after the final one too, before the
      // first comes round again.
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
  // Both directions get the same code: for 4800, 0x40 + 8 x 6 + 6 = 0x76.
  return std::string(SPEED_ORDER) + static_cast<char>(PROG_SPEED_BASE + 8 * code + code);
}

SendResult SendStreams(const std::string& device, const std::vector<SendStream>& streams,
                       const SendOptions& options, const SendHooks& hooks, std::string& error) {
  LineSettings first = options.line;
  if (options.switchSpeed) first.baud = 1200;
  SerialLine line;
  if (!line.Open(device, first, error)) return SendResult::FAILED;
  if (line.Framing() != FramingName(first) && hooks.warning)
    hooks.warning(device + " keeps its own framing: the line is " + line.Framing() + ", not " +
                  FramingName(first));
  Sender sender(line, options, hooks);
  SendResult r = SendResult::OK;
  // At 1200 baud the line was opened at the speed asked, so there is nothing to order.
  if (options.switchSpeed && options.line.baud != 1200) r = sender.SwitchSpeed(error);
  if (r == SendResult::OK) r = SendAll(sender, streams, options, error);
  if (r == SendResult::OK) r = ResultOf(line.Drain(hooks.stop ? hooks.stop : Never, error));
  // True after a failure or a stop, when the close must not wait for queued bytes.
  line.Close(r != SendResult::OK);
  return r;
}

StopOnSignals::StopOnSignals() {
  // Cleared before the handlers go in, so that a signal arriving during the setup is kept.
  caughtSignal = 0;
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a wait returns at once
  for (int i = 0; i < STOP_SIGNAL_COUNT; ++i) {
    // A signal the program was started with ignored (SIGHUP under nohup)
    // stays ignored: the send goes on to its end.
    caught[i] = sigaction(STOP_SIGNALS[i], nullptr, &previousActions[i]) == 0 &&
                !IsIgnored(previousActions[i]) && sigaction(STOP_SIGNALS[i], &action, nullptr) == 0;
  }
}

// Touches just the signals whose handler was really replaced; an ignored one was never changed.
StopOnSignals::~StopOnSignals() {
  for (int i = 0; i < STOP_SIGNAL_COUNT; ++i)
    if (caught[i]) sigaction(STOP_SIGNALS[i], &previousActions[i], nullptr);
}

bool StopOnSignals::Stopped() {
  return caughtSignal != 0;
}

int StopOnSignals::Signal() {
  return caughtSignal;
}

}  // namespace zepc
