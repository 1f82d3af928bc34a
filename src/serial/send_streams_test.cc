/*
 * Runs SendStreams against the slave side of a pseudo-terminal and compares what arrives at the
 * other end, the settings in force while sending and the settings left afterwards. The progress
 * hook is the tests' way into a running send: from it they read the line's settings, raise a
 * signal, type a key or close the master side. Other tests cover the speed orders, the framing
 * warning and the error messages. Each run gets a fresh PtyPair, so nothing carries over from one
 * case to the next.
 */
#include "serial/send_streams.h"

#include "support/pty_pair.h"

#include <gtest/gtest.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>

namespace zepc {
namespace {

using testing::PtyPair;

// Every 7-bit byte, control codes included, then a page's worth of text.
std::string AllBytes() {
  // 128 + 300 = 428 bytes, which is 36 slices at 1200 baud, the last of 8 bytes. The zero byte
  // comes first, so code that took the stream for a C string would send nothing.
  std::string s;
  for (int b = 0; b < 0x80; ++b)
    s += static_cast<char>(b);
  for (int i = 0; i < 300; ++i)
    s += static_cast<char>('A' + i % 26);
  return s;
}

speed_t SpeedOf(int baud) {
  return baud == 300 ? B300 : baud == 1200 ? B1200 : baud == 4800 ? B4800 : B9600;
}

// The slave's settings while sending: exactly the line asked. A
// pseudo-terminal keeps 8 bits without parity whatever it is told, so its
// framing is checked apart.
void ExpectExactLine(const termios& t, const LineSettings& line, const std::string& what) {
  // All input, output and local flags off: no byte is translated, echoed, or taken as flow control
  // or as a signal key.
  EXPECT_EQ(t.c_iflag, 0u) << what;
  EXPECT_EQ(t.c_oflag, 0u) << what;
  EXPECT_EQ(t.c_lflag, 0u) << what;
  // The speed bits are masked out here, as they share c_cflag, and are checked through cfgetospeed
  // and cfgetispeed below.
  EXPECT_EQ(t.c_cflag & ~(CBAUD | CBAUDEX), CREAD | CLOCAL | CS8) << what;
  // VMIN 1 with VTIME 0 makes a read wait for one byte, with no time limit.
  EXPECT_EQ(t.c_cc[VMIN], 1) << what;
  EXPECT_EQ(t.c_cc[VTIME], 0) << what;
  EXPECT_EQ(cfgetospeed(&t), SpeedOf(line.baud)) << what;
  EXPECT_EQ(cfgetispeed(&t), SpeedOf(line.baud)) << what;
}

// Compares the four flag words and the output speed; the control characters and the input speed
// are left out.
bool SameSettings(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && cfgetospeed(&a) == cfgetospeed(&b);
}

TEST(SendStreams, BytesArriveAsSentOnTheLineAsked) {
  struct Case {
    std::string what;
    SendOptions options;
    std::string before;  // what comes ahead of each stream, or of all
  };
  const auto with = [](int baud, bool eight, bool switchSpeed, bool clear) {
    SendOptions o;
    o.line = {baud, eight};
    o.switchSpeed = switchSpeed;
    o.clear = clear;
    return o;
  };
  // The two switched cases expect the speed order once, ahead of both streams. At 1200 no order is
  // due even with switchSpeed set, and the clearing codes are expected before each stream.
  const std::vector<Case> cases = {
      {"1200 7E1", with(1200, false, false, false), ""},
      {"300", with(300, false, false, false), ""},
      {"4800 8N1", with(4800, true, false, false), ""},
      {"9600 switched", with(9600, false, true, false), "\x1b\x3a\x6b\x7f"},
      {"4800 switched", with(4800, false, true, false), "\x1b\x3a\x6b\x76"},
      {"1200 switched: no order", with(1200, false, true, false), ""},
      {"clear", with(1200, false, false, true), CLEAR_CODES},
  };
  // The form feed and the B are separate literals because "\x0cB" would be read as a single
  // hexadecimal escape.
  const std::vector<SendStream> streams = {{"a.vdt", AllBytes()},
                                           {"b.vdt",
                                            "\x0c"
                                            "B"}};
  for (const Case& c : cases) {
    PtyPair pty;
    const termios original = pty.SlaveSettings();
    termios during{};
    std::uint64_t lastSent = 0;
    SendHooks hooks;
    hooks.progress = [&](const SendProgress& p) {
      // Taken at the first report, while the device is open; by the time SendStreams returns, the
      // old settings are back.
      if (lastSent == 0) during = pty.SlaveSettings();
      lastSent = p.sent;
      EXPECT_LE(p.sent, p.total);
      // Ten bits a character holds for both framings: 7E1 is 1 + 7 + 1 + 1 and 8N1 is 1 + 8 + 1.
      // With 12 of 428 bytes gone at 1200 baud, 416 x 10 / 1200 gives about 3.47 seconds.
      EXPECT_DOUBLE_EQ(p.secondsLeft, (p.total - p.sent) * 10.0 / c.options.line.baud);
    };
    std::string error;
    ASSERT_EQ(SendStreams(pty.SlaveName(), streams, c.options, hooks, error), SendResult::OK)
        << c.what << ": " << error;
    std::string expected = c.before + streams[0].bytes + streams[1].bytes;
    if (c.options.clear) expected = c.before + streams[0].bytes + c.before + streams[1].bytes;
    EXPECT_EQ(pty.Arrived(), expected) << c.what;
    // The count starts again with each stream, so it ends at 2 for the second one, or at 14 + 2 =
    // 16 with the clearing codes.
    EXPECT_EQ(lastSent, (c.options.clear ? c.before.size() : 0) + streams[1].bytes.size())
        << c.what << ": the last report is of the whole last stream";
    ExpectExactLine(during, c.options.line, c.what);
    EXPECT_TRUE(SameSettings(pty.SlaveSettings(), original)) << c.what << ": settings put back";
  }
}

// A device left by its last user with two stop bits, RTS/CTS and XON/XOFF
// flow control, a parity check, odd or sticky parity and case mapping: the
// line is set to exactly what is asked, and the device's settings come back.
TEST(SendStreams, LineSetExactlyWhateverTheDeviceHadBefore) {
  for (const LineSettings line : {LineSettings{1200, false}, LineSettings{4800, true}}) {
    const std::string what = FramingName(line);
    PtyPair pty;
    termios dirty = pty.SlaveSettings();
    dirty.c_cflag |= CSTOPB | CRTSCTS | PARODD | CMSPAR | HUPCL;
    dirty.c_iflag |= IXON | IXOFF | IXANY | INPCK | ISTRIP | IGNPAR | PARMRK | IUCLC | ICRNL;
    dirty.c_oflag |= OPOST | ONLCR | OLCUC;
    dirty.c_lflag |= ECHO | ICANON | ISIG | IEXTEN | ECHOE | ECHOCTL | TOSTOP;
    ASSERT_EQ(tcsetattr(pty.SlaveFd(), TCSANOW, &dirty), 0);
    // Read back because the device may not keep every flag it was given; the comparison at the end
    // must be with what it really held.
    dirty = pty.SlaveSettings();
    // If the stop bit flag had not stuck, the device would not be in the state this test needs.
    ASSERT_NE(dirty.c_cflag & CSTOPB, 0u) << "the pseudo-terminal keeps what it is told";

    // LineTermios is checked directly, since the 7 bits and parity it asks for cannot be seen on a
    // pseudo-terminal.
    const termios asked = LineTermios(dirty, line);
    EXPECT_EQ(asked.c_iflag | asked.c_oflag | asked.c_lflag, 0u) << what;
    EXPECT_EQ(asked.c_cflag & ~(CBAUD | CBAUDEX),
              CREAD | CLOCAL | (line.eightBits ? CS8 : CS7 | PARENB))
        << what;

    termios during{};
    SendHooks hooks;
    hooks.progress = [&](const SendProgress&) { during = pty.SlaveSettings(); };
    SendOptions options;
    options.line = line;
    std::string error;
    ASSERT_EQ(SendStreams(pty.SlaveName(), {{"a.vdt", "x"}}, options, hooks, error), SendResult::OK)
        << error;
    ExpectExactLine(during, line, what);
    EXPECT_TRUE(SameSettings(pty.SlaveSettings(), dirty)) << what << ": settings put back";
  }
}

// A pseudo-terminal keeps 8 bits without parity: one warning says so when
// 7E1 is asked, none when 8N1 is, and a speed switch adds none.
TEST(SendStreams, DeviceKeepingItsOwnFramingIsWarnedOnce) {
  struct Case {
    LineSettings line;
    bool switchSpeed;
    bool warned;
  };
  // The second case opens the line at 1200 and then goes to 9600, which gives a warning two
  // chances to appear; one is expected.
  for (const Case c : {Case{{1200, false}, false, true}, Case{{9600, false}, true, true},
                       Case{{1200, true}, false, false}}) {
    PtyPair pty;
    std::vector<std::string> warnings;
    SendHooks hooks;
    hooks.warning = [&](const std::string& text) { warnings.push_back(text); };
    SendOptions options;
    options.line = c.line;
    options.switchSpeed = c.switchSpeed;
    std::string error;
    ASSERT_EQ(SendStreams(pty.SlaveName(), {{"a.vdt", "x"}}, options, hooks, error), SendResult::OK)
        << error;
    const std::vector<std::string> want = {pty.SlaveName() +
                                           " keeps its own framing: the line is 8N1, not 7E1"};
    // Comparing the whole list checks the number of warnings as well as the text.
    EXPECT_EQ(warnings, c.warned ? want : std::vector<std::string>{});
    EXPECT_EQ(pty.Arrived(), (c.switchSpeed ? SpeedOrder(c.line.baud) : "") + "x");
  }
}

// The terminal listens at 1200 baud after power-on: the speed order goes out
// at 1200, and only the stream after it at the new speed.
TEST(SendStreams, SpeedOrderSentAt1200ThenTheLineSwitched) {
  // 1200 is left out because no order is sent for it.
  for (const int baud : {300, 4800, 9600}) {
    PtyPair pty;
    SendOptions options;
    options.line.baud = baud;
    options.switchSpeed = true;
    speed_t during = 0;
    SendHooks hooks;
    // The speed order makes no report, so the speed noted here belongs to the stream.
    hooks.progress = [&](const SendProgress&) {
      const termios t = pty.SlaveSettings();
      during = cfgetospeed(&t);
    };
    std::string error;
    ASSERT_EQ(SendStreams(pty.SlaveName(), {{"a.vdt", "page"}}, options, hooks, error),
              SendResult::OK)
        << error;
    // Must hold before the speeds are looked at: the check below takes the first four entries for
    // the four bytes of the order.
    ASSERT_EQ(pty.Arrived(), SpeedOrder(baud) + "page");
    const std::vector<speed_t> speeds = pty.SpeedsSeen();
    EXPECT_EQ(std::vector<speed_t>(speeds.begin(), speeds.begin() + 4),
              std::vector<speed_t>(4, B1200))
        << baud;
    EXPECT_EQ(during, SpeedOf(baud));
  }
}

// The last byte is 0x40 + 9 x code: code 2 gives 0x52, 4 gives 0x64, 6 gives 0x76 and 7 gives
// 0x7F.
TEST(SendStreams, SpeedOrders) {
  EXPECT_EQ(SpeedOrder(300), "\x1b\x3a\x6b\x52");
  EXPECT_EQ(SpeedOrder(1200), "\x1b\x3a\x6b\x64");
  EXPECT_EQ(SpeedOrder(4800), "\x1b\x3a\x6b\x76");
  EXPECT_EQ(SpeedOrder(9600), "\x1b\x3a\x6b\x7f");
}

TEST(SendStreams, CtrlCStopsAndPutsTheSettingsBack) {
  PtyPair pty;
  const termios original = pty.SlaveSettings();
  // Has to exist before the first report, or the raised SIGINT would meet whatever action was set
  // before, by default the end of the program.
  StopOnSignals guard;
  SendHooks hooks;
  // The handler runs before raise returns, so the flag is already set when the sender next asks
  // whether to stop.
  hooks.progress = [](const SendProgress&) { std::raise(SIGINT); };
  hooks.stop = StopOnSignals::Stopped;
  const std::vector<SendStream> streams = {{"a.vdt", AllBytes()}};
  std::string error;
  EXPECT_EQ(SendStreams(pty.SlaveName(), streams, {}, hooks, error), SendResult::STOPPED);
  EXPECT_EQ(StopOnSignals::Signal(), SIGINT);
  const std::string arrived = pty.Arrived();
  // Shorter than the stream, and the next check makes it a true beginning of it: the stop loses
  // the tail but neither changes nor reorders bytes.
  EXPECT_LT(arrived.size(), streams[0].bytes.size());
  EXPECT_EQ(arrived, streams[0].bytes.substr(0, arrived.size()));
  EXPECT_TRUE(SameSettings(pty.SlaveSettings(), original));
}

// The waits of a run, and the stop function that ends a loop at the third.
int waitsSeen = 0;
// The stop hook is a plain function pointer and cannot capture, so the count it reads lives
// outside the test.
bool StopAtThirdWait() {
  return waitsSeen >= 3;
}

// Both streams are short enough for one slice, so each gives a single letter in events. One pass
// expects awb, with no wait after the last stream; looping expects awbwaw, where the third wait
// ends the run.
TEST(SendStreams, WaitsForAKeyBetweenStreamsAndLoops) {
  const std::vector<SendStream> streams = {{"a.vdt", "first page"}, {"b.vdt", "second"}};
  for (const bool loop : {false, true}) {
    PtyPair pty;
    SendOptions options;
    options.wait = true;
    options.loop = loop;
    std::string events;   // a, b: a stream's bytes went out; w: a wait began
    std::string arrived;  // by the last wait
    waitsSeen = 0;
    SendHooks hooks;
    hooks.progress = [&](const SendProgress& p) {
      if (!p.waiting) {
        events += p.stream->name[0];
        return;
      }
      events += 'w';
      // Noted at each wait, because a stopped run may drop what is queued; at the third wait the
      // first page has gone out twice.
      arrived = pty.Arrived();
      // A key answers the first two waits. The third gets none, and the stop function, true from
      // then on, ends it.
      if (++waitsSeen < 3) pty.Type('x');
    };
    hooks.stop = StopAtThirdWait;
    std::string error;
    const SendResult r = SendStreams(pty.SlaveName(), streams, options, hooks, error);
    if (!loop) {
      EXPECT_EQ(r, SendResult::OK) << error;
      EXPECT_EQ(events, "awb");
      EXPECT_EQ(pty.Arrived(), "first pagesecond");
    } else {
      EXPECT_EQ(r, SendResult::STOPPED) << error;
      EXPECT_EQ(events, "awbwaw");
      EXPECT_EQ(arrived, "first pagesecondfirst page");
    }
  }
}

TEST(SendStreams, FailuresNameTheDevice) {
  const std::string file = ::testing::TempDir() + "/not_a_tty";
  // A regular file can be opened but is no terminal, so this case gets past the open and fails on
  // the next check.
  std::ofstream(file) << "x";
  struct Case {
    std::string device;
    std::string error;
  };
  const std::vector<Case> cases = {
      {"/nonexistent/ttyUSB0", "cannot open /nonexistent/ttyUSB0: No such file or directory"},
      {file, file + " is not a terminal"},
      {"/dev/null", "/dev/null is not a terminal"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(SendStreams(c.device, {{"a.vdt", "x"}}, {}, {}, error), SendResult::FAILED);
    EXPECT_EQ(error, c.error);
  }
  // The cable pulled out while sending, and while waiting for a key.
  for (const bool waiting : {false, true}) {
    PtyPair pty;
    SendOptions options;
    options.wait = waiting;
    SendHooks hooks;
    hooks.progress = [&](const SendProgress& p) {
      // With waiting false the master closes at the first report, so a later slice fails to write.
      // With waiting true it closes as the wait begins, after the first stream has gone out, so
      // the read fails. The second stream is needed for that, as no wait follows the last one.
      if (p.waiting == waiting) pty.CloseMaster();
    };
    std::string error;
    EXPECT_EQ(SendStreams(pty.SlaveName(), {{"a.vdt", AllBytes()}, {"b.vdt", "x"}}, options, hooks,
                          error),
              SendResult::FAILED);
    const std::string want = (waiting ? "read error on " : "write error on ") + pty.SlaveName();
    // Just the beginning is compared, the operation and the device; the rest of the message is
    // left open.
    EXPECT_EQ(error.substr(0, want.size()), want) << error;
  }
}

}  // namespace
}  // namespace zepc
