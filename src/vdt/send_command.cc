// vdt send: videotex and page files sent down a serial line to a Minitel.
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "serial/send_streams.h"
#include "vdt/commands.h"
#include "vdt/file_bytes.h"
#include "vdt/page_codes.h"

namespace zepc {
namespace {

// Sends files down a serial line, each one read and compiled into memory before the device is
// touched. The options are checked first, then ReadStreams builds the list of named byte streams,
// and SendStreams does the sending while calling back for progress, warnings and the stop test.
// Its result decides the exit status: success, failure, or 128 plus the number of the signal that
// interrupted it.
constexpr std::string_view BAUD_NEEDS = "300, 1200, 4800 or 9600";

const OptionDef SEND_OPTIONS[] = {
    {'p', "port", "DEVICE", "a device", "the serial device the Minitel is on (/dev/ttyUSB0)"},
    {'b', "baud", "N", BAUD_NEEDS, "the line's speed: 300, 1200, 4800 or 9600 (default 1200)"},
    {0, "8n1", "", "",
     "8 data bits without parity, for an adapter that\n"
     "frames the bytes itself (default: 7 data bits,\n"
     "even parity, 1 stop bit)"},
    {0, "switch-speed", "", "",
     "first tell the terminal, at its power-on 1200\n"
     "baud, to go to the speed of --baud, then change\n"
     "the line"},
    {0, "clear", "", "",
     "before each file, clear the screen and reset the\n"
     "terminal's modes"},
    {0, "wait", "", "", "wait for a key typed on the Minitel before the next file"},
    {0, "loop", "", "", "go round the files until interrupted (Ctrl-C)"},
};

// The range check alone is not enough: 2400 lies between 300 and 9600 but is refused by
// IsLineSpeed. The caller's baud is written only on success, so a bad value leaves it as it was.
bool ParseBaud(std::string_view text, int& baud) {
  int n = 0;
  if (!ParseWholeNumber(text, 300, 9600, n) || !IsLineSpeed(n)) return false;
  baud = n;
  return true;
}

// Each file's bytes; a page file compiled first, as zepc compiles it.
bool ReadStreams(const std::vector<std::string>& paths, std::vector<SendStream>& streams,
                 std::string& error) {
  // Keeps the order of the command line and stops at the first failure. The list may then hold the
  // earlier files, so the caller must not send it.
  for (const std::string& path : paths) {
    std::string bytes;
    if (!ReadWholeFile(path, bytes, error)) return false;
    // The bytes are passed along with the path, so the file has to be read before its kind is
    // decided.
    if (IsPageFile(path, bytes)) {
      CodeBuffer codes;
      if (!CompilePageBytes(path, bytes, codes, error)) return false;
      bytes = CodeBytes(codes);
    }
    // The name is what the progress line shows, hence words in place of "-".
    streams.push_back({path == "-" ? "standard input" : path, std::move(bytes)});
  }
  return true;
}

// The progress line: rewritten in place on a terminal; elsewhere one line
// when a stream has gone out.
class ProgressLine {
 public:
  ProgressLine() : terminal_(isatty(STDERR_FILENO) != 0) {}
  ~ProgressLine() { End(); }
  // A copy would carry open_ along, and both destructors would then end the same line.
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;

  void Show(const SendProgress& p) {
    const std::string& name = p.stream->name;
    if (p.waiting) {
      // Passed as final so that the request for a key also appears when standard error is not a
      // terminal; otherwise the user would not know that the send is waiting.
      Print(name + ": sent; press a key on the Minitel for the next file", true);
      return;
    }
    char line[160];
    // The casts make the counts match %llu whatever integer type they have.
    std::snprintf(line, sizeof line, "%s: %llu of %llu bytes, %.0f s left", name.c_str(),
                  static_cast<unsigned long long>(p.sent), static_cast<unsigned long long>(p.total),
                  p.secondsLeft);
    // Off a terminal only this last report of a stream is printed, giving one line a file.
    Print(line, p.sent == p.total);
  }

  // Called before the closing messages so that they start on a fresh line; clearing open_ makes
  // the later call from the destructor do nothing.
  void End() {
    if (open_) std::fputc('\n', stderr);
    open_ = false;
  }

 private:
  void Print(const std::string& text, bool final) {
    if (!terminal_) {
      // This line carries its own newline, so open_ stays false and End adds none.
      if (final) std::fprintf(stderr, "vdt: %s\n", text.c_str());
      return;
    }
    // Goes back to the start and erases the line first, since a new text can be shorter: "99 s
    // left" after "100 s left" would otherwise leave a stray letter.
    std::fprintf(stderr, "\r\x1b[Kvdt: %s", text.c_str());
    std::fflush(stderr);
    open_ = true;
  }

  bool terminal_;
  bool open_ = false;
};

}  // namespace

const CommandDef SEND_COMMAND{
    .name = "send",
    .operands = "FILE... --port DEVICE",
    .summary = "send videotex and page files down a serial line to a Minitel",
    .about =
        "Sends the videotex FILEs, in order, down the serial line of DEVICE to a\n"
        "Minitel. A page file (.ZEP) is compiled first, as zepc compiles it with its\n"
        "default options and the page's own settings. The line is set raw at 1200\n"
        "baud, 7 data bits, even parity, 1 stop bit unless told otherwise, with no\n"
        "flow control, whatever the device had before; a device that keeps its own\n"
        "framing is told in a warning. The device's own settings are put back at\n"
        "the end and on Ctrl-C, which stops the sending within a second even when\n"
        "the device takes no more bytes. A progress line on standard error tells\n"
        "the bytes sent and the seconds left. A FILE of \"-\" is standard input.\n",
    .options = SEND_OPTIONS,
    .exitStatus =
        "Exit status: 0 once every file has gone out, 1 when a file cannot be read\n"
        "or compiled or the device cannot be opened, set or written, 2 for a wrong\n"
        "command line, 128 + the signal's number when interrupted (130 for Ctrl-C).\n",
};

int RunSendCommand(std::span<const std::string_view> params) {
  ScannedArgs args;
  int status = VDT_OK;
  // False also covers a request for help, so the status is handed back as it is and not taken for
  // an error.
  if (!ReadCommandLine(SEND_COMMAND, params, args, status)) return status;
  SendOptions options;
  // ParseBaud writes straight into the line options; without --baud their own default speed
  // stands.
  if (args.Has("baud") && !ParseBaud(args.Value("baud"), options.line.baud))
    return UsageError(SEND_COMMAND, "option '--baud' needs " + std::string(BAUD_NEEDS));
  options.line.eightBits = args.Has("8n1");
  options.switchSpeed = args.Has("switch-speed");
  options.clear = args.Has("clear");
  options.wait = args.Has("wait");
  options.loop = args.Has("loop");
  const std::string device = args.Value("port");
  if (device.empty()) return UsageError(SEND_COMMAND, "no serial device: give it with --port");
  if (args.operands.empty()) return UsageError(SEND_COMMAND, "no file to send");

  std::vector<SendStream> streams;
  std::string error;
  // Done before the device is opened, so a file that cannot be read or compiled means that nothing
  // at all is sent, not even the files before it.
  if (!ReadStreams(args.operands, streams, error)) {
    ReportError(error);
    return VDT_FAILED;
  }
  // Lives until the function returns, so it covers the whole send and the reading of the signal's
  // number afterwards.
  StopOnSignals signals;
  ProgressLine progress;
  SendHooks hooks;
  // The hook holds a reference to progress, which therefore has to outlive the call to
  // SendStreams.
  hooks.progress = [&](const SendProgress& p) { progress.Show(p); };
  hooks.warning = [](const std::string& text) { ReportWarning(text); };
  hooks.stop = StopOnSignals::Stopped;
  const SendResult result = SendStreams(device, streams, options, hooks, error);
  // Ends an open progress line before any of the messages below is printed.
  progress.End();
  switch (result) {
    case SendResult::OK:
      return VDT_OK;
    case SendResult::STOPPED:
      ReportError("interrupted; the settings of " + device + " are put back");
      // The shell's convention for a program ended by a signal: SIGINT is 2, which gives 130, and
      // SIGTERM is 15, which gives 143.
      return 128 + StopOnSignals::Signal();
    case SendResult::FAILED:
      // Leaves the switch for the common report below, where error holds the message from
      // SendStreams.
      break;
  }
  ReportError(error);
  return VDT_FAILED;
}

}  // namespace zepc
