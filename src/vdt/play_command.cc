// vdt play: the stream of videotex and page files as an animated GIF, played
// at the line's speed as a Minitel receives it.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "render/frame_player.h"
#include "render/gif_file.h"
#include "render/picture_layout.h"
#include "render/rasterise.h"
#include "vdt/commands.h"
#include "vdt/output_names.h"
#include "vdt/picture_args.h"
#include "vdt/screen_source.h"

namespace zepc {
namespace {

// Turns videotex and page files into one looping GIF. The command line is checked first, then the
// files are joined into one byte stream, and PlayStream hands pictures to the GIF writer and byte
// counts to the progress line. The order matters: reading the files fills the list of inputs that
// the writer is given when it opens the output. Reading, opening, playing and closing share one
// error string, reported by the step that fails.
constexpr std::string_view BAUD_NEEDS = "a whole number from 50 to 1000000";
// Both bounds are accepted values and are spelled out again in BAUD_NEEDS, so a change here needs
// one there. A lower bound above zero also keeps the division in TenthsFor valid.
constexpr int BAUD_MIN = 50;
constexpr int BAUD_MAX = 1000000;

const OptionDef PLAY_OPTIONS[] = {
    {'o', "output", "FILE", "a file name", "the GIF file to write (needed; a name ending in .gif)"},
    {0, "baud", "N", BAUD_NEEDS, "the line's speed in bits a second (default 1200)"},
    SCALE_OPTION,
    GREY_OPTION,
    MONO_OPTION,
    REVEAL_OPTION,
    GRID_OPTION,
    ASPECT_OPTION,
    INDICATOR_OPTION,
};

// "12.3 s": a time in tenths of a second.
std::string Seconds(std::uint64_t tenths) {
  // Integer division and remainder, with no rounding: 51 tenths give "5.1 s".
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " s";
}

// The progress line on standard error, rewritten in place on a terminal.
class ProgressLine {
 public:
  explicit ProgressLine(int baud) : baud_(baud), terminal_(isatty(STDERR_FILENO) != 0) {}
  void Show(std::size_t sent, std::size_t total) {
    // The call that reaches the total is shown whatever the count; of the others one in ten is,
    // and they alone advance calls_, since the test stops early when sent equals total.
    if (!terminal_ || (sent != total && ++calls_ % 10 != 0)) return;
    std::fprintf(stderr, "\rvdt: playing: %zu of %zu bytes, %s of %s", sent, total,
                 Seconds(TenthsFor(sent)).c_str(), Seconds(TenthsFor(total)).c_str());
    std::fflush(stderr);
    shown_ = true;
  }
  void End() {
    // Ends the rewritten line so that the next message starts on its own; a second call prints
    // nothing.
    if (shown_) std::fputc('\n', stderr);
    shown_ = false;
  }

 private:
  std::uint64_t TenthsFor(std::size_t bytes) const {
    // A byte is 10 bits, so bytes * 10 / baud seconds is bytes * 100 / baud tenths, rounded up:
    // 240 bytes at 1200 baud give 20, a single byte gives 1. The cast comes before the
    // multiplication so that it is done in 64 bits.
    return (static_cast<std::uint64_t>(bytes) * 100 + baud_ - 1) / baud_;
  }
  int baud_;
  bool terminal_;
  bool shown_ = false;
  int calls_ = 0;
};

}  // namespace

const CommandDef PLAY_COMMAND{
    .name = "play",
    .operands = "-o OUT.gif FILE...",
    .summary = "play videotex and page files as an animated GIF, at the line's speed",
    .about =
        "Plays the stream of the FILEs (one after the other; a page file as zepc\n"
        "compiles it) as a Minitel receives it, into an animated GIF that loops: a\n"
        "picture every tenth of a second while the bytes arrive at the line's speed\n"
        "(a byte is 10 bits: 1200 baud is 120 bytes a second), with the cursor where\n"
        "the next character goes, and flashing cells blinking (half a second in each\n"
        "phase). Once the stream is over the final screen shows for three seconds,\n"
        "ending with its flashing cells visible, the cursor only if the stream left\n"
        "it on. On a terminal, a progress line is kept on standard error; the last\n"
        "line on standard output tells the frames and the time.\n",
    .options = PLAY_OPTIONS,
    .exitStatus =
        "Exit status: 0 on success, 1 when a file cannot be read, compiled or\n"
        "written, 2 for a wrong command line.\n",
};

int RunPlayCommand(std::span<const std::string_view> params) {
  ScannedArgs args;
  PlayOptions options;
  int status = VDT_OK;
  if (!ReadPictureCommandLine(PLAY_COMMAND, params, args, options.render, options.picture, status))
    return status;
  // Without --baud the speed PlayOptions starts with stays in place.
  if (args.Has("baud") && !ParseWholeNumber(args.Value("baud"), BAUD_MIN, BAUD_MAX, options.baud))
    return UsageError(PLAY_COMMAND, "option '--baud' needs " + std::string(BAUD_NEEDS));
  if (args.operands.empty()) return UsageError(PLAY_COMMAND, "no file to play");
  const std::string output = args.Value("output");
  if (output.empty()) return UsageError(PLAY_COMMAND, "give the GIF file to write with -o");
  const std::string mismatch = OutputNameMismatch(output, WrittenKind::GIF);
  if (!mismatch.empty()) return UsageError(PLAY_COMMAND, mismatch);

  std::string error;
  std::string stream;
  // The animation never takes the place of a file it was made from.
  ReplaceOptions replace = DevicesInPlace();
  // Must come before gif.Open: it records the files read in replace.inputs, which lets the writer
  // refuse an output that is also an input.
  if (!StreamOfFiles(args.operands, stream, error, &replace.inputs)) {
    ReportError(error);
    return VDT_FAILED;
  }
  // A blank picture put through the same finishing step, only to learn the final size, which
  // options such as --aspect can change. The writer needs that size before the first frame exists.
  const RgbImage first = FinishPicture(
      RgbImage(PICTURE_WIDTH * options.render.scale, PICTURE_HEIGHT * options.render.scale),
      options.picture, options.render.scale);
  GifWriter gif;
  if (!gif.Open(output, first.width, first.height, error, replace)) {
    ReportError(error);
    return VDT_FAILED;
  }
  ProgressLine progress(options.baud);
  std::uint64_t ticks = 0;
  const bool played = PlayStream(
      stream, options,
      [&](const RgbImage& frame, int delayCs) {
        // Counts the pictures handed over, not the frames stored, because the summary's time is
        // worked out from it.
        ++ticks;
        return gif.AddFrame(frame, delayCs, error);
      },
      [&](std::size_t sent, std::size_t total) { progress.Show(sent, total); });
  progress.End();
  // Close runs only after a complete play, and it can fail too, so the summary is printed only
  // once both have succeeded.
  if (!played || !gif.Close(error)) {
    ReportError(error);
    return VDT_FAILED;
  }
  // The time comes from the ticks because the GIF can hold fewer frames than that: 21 frames can
  // last 5.1 s when the last one stays up for 310 hundredths.
  const std::string summary = output + ": " + std::to_string(gif.FrameCount()) + " frames, " +
                              Seconds(ticks * PLAY_TICK_CS / 10) + "\n";
  return WriteStandardOutput(summary) ? VDT_OK : VDT_FAILED;
}

}  // namespace zepc
