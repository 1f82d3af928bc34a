// vdt edit: a full-screen editor of page files in the terminal, which shows
// the page as the Minitel shows it and what it costs on the line as it is
// drawn.
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>

#include "edit/mosaic_blocks.h"
#include "pagefile/page_writer.h"
#include "platform/dos_path.h"
#include "render/terminal_text.h"
#include "vdt/commands.h"
#include "vdt/edit_cost.h"
#include "vdt/edit_file.h"
#include "vdt/edit_keys.h"
#include "vdt/edit_screen.h"
#include "vdt/edit_session.h"
#include "vdt/edit_terminal.h"

namespace zepc {
namespace {

// How long the terminal must stay quiet after an ESC for it to be the
// Escape key and not the start of a sequence.
constexpr int ESCAPE_WAIT_MS = 50;
constexpr std::size_t READ_BYTES = 4096;
constexpr int SIGNAL_EXIT_BASE = 128;

const char* Environment(const char* name) {
  return std::getenv(name);
}

// Why the terminal cannot show the page, or nothing.
std::string ColourProblem(const TerminalStyle& style) {
  if (!style.escapes) return "TERM is dumb";
  if (style.colours == TermColours::NONE) return "NO_COLOR is set";
  return {};
}

// The editor's loop and what it keeps between turns.
class EditorLoop {
 public:
  EditorLoop(EditSession& session, const TerminalStyle& style) : s_(session), style_(style) {}

  // Runs until a quit (0), a stop signal or a lost terminal (128 + the
  // signal; SIGHUP for the terminal).
  int Run();

 private:
  void UpdateCost();
  void UpdateCrashCopy();
  bool Handle(Key key);
  void ClickInPixels(Key& key) const;
  void Draw();
  bool ReadKeys(bool& quit);

  EditSession& s_;
  TerminalStyle style_;
  KeyDecoder keys_;
  BackgroundOptimiser optimiser_;
  std::unique_ptr<PageImage> costed_;  // the page the cost was worked out for
  bool pixelMouse_ = false;            // clicks come in pixels
  // What the crash copy holds: not set yet, nothing to keep, the page.
  enum class CrashCopy : std::uint8_t { NONE, NOTHING, PAGE } crashCopyFor_ = CrashCopy::NONE;
};

void EditorLoop::UpdateCost() {
  const PageImage& page = s_.Edit().Page();
  if (costed_ != nullptr && SamePageContent(*costed_, page)) return;
  costed_ = std::make_unique<PageImage>(page);
  PageCost& cost = s_.cost;
  std::string stream;
  cost = PageCost{};
  cost.compiled = CompileEditedPage(s_.File().path, page, stream, cost.error);
  cost.bytes = stream.size();
  if (cost.compiled) cost.optimising = optimiser_.Start(stream, page.header.pageCSI != 0);
  // The cells the stream draws otherwise than edited, counted as the author
  // draws; Ctrl-P shows which.
  auto preview = std::make_unique<PagePreview>();
  if (PreviewPage(s_.File().path, page, *preview)) cost.drawnOtherwise = preview->marks.count;
  // What the chained files and the opening codes leave, under the page.
  auto backdrop = std::make_unique<ScreenGrid>();
  PageBackdrop(s_.File().path, page, *backdrop);
  s_.SetBackdrop(*backdrop);
  crashCopyFor_ = CrashCopy::NONE;
}

// What a crash keeps follows the page and whether it has unsaved changes.
void EditorLoop::UpdateCrashCopy() {
  const CrashCopy now = s_.Edit().Modified() ? CrashCopy::PAGE : CrashCopy::NOTHING;
  if (now == crashCopyFor_) return;
  crashCopyFor_ = now;
  KeepForCrash(RecoverPath(s_.File().path),
               now == CrashCopy::PAGE ? PageFileBytes(s_.Edit().Page()) : std::string());
}

void EditorLoop::Draw() {
  int cols = 80;
  int rows = 24;
  TerminalSize(cols, rows);
  WriteToTerminal(EditorFrame(s_, style_, cols, rows));
}

bool EditorLoop::ReadKeys(bool& quit) {
  char buffer[READ_BYTES];
  const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return true;
  if (n <= 0) return false;  // the terminal is gone
  keys_.Feed(std::string_view(buffer, static_cast<std::size_t>(n)));
  Key key;
  while (!quit && keys_.Next(key, false))
    quit = Handle(key);
  return true;
}

// A click in pixels becomes its cell and the mosaic pixel inside it.
void EditorLoop::ClickInPixels(Key& key) const {
  int cols = 0, rows = 0, width = 0, height = 0;
  if (!TerminalSize(cols, rows) || !TerminalPixels(width, height)) return;
  const int cellWidth = std::max(1, width / cols);
  const int cellHeight = std::max(1, height / rows);
  const int x = std::max(0, key.col);  // counted from 0 by the decoder
  const int y = std::max(0, key.row);
  key.col = x / cellWidth;
  key.row = y / cellHeight;
  key.blockX = x % cellWidth * BLOCKS_ACROSS / cellWidth;
  key.blockY = y % cellHeight * BLOCKS_DOWN / cellHeight;
}

// True to quit.
bool EditorLoop::Handle(Key key) {
  if (key.code == KeyCode::MODE_REPORT) {
    if (key.number != MOUSE_PIXEL_MODE) return false;
    // Set (1) or always set (3): pixels, as long as the terminal tells its
    // size in pixels to make them into cells.
    int width = 0, height = 0;
    const bool set = key.col == 1 || key.col == 3;
    pixelMouse_ = set && TerminalPixels(width, height);
    if (set && !pixelMouse_) ReportMouseInCells();
    return false;
  }
  if (key.code == KeyCode::MOUSE && pixelMouse_) ClickInPixels(key);
  return s_.HandleKey(key) == SessionStep::QUIT;
}

int EditorLoop::Run() {
  bool quit = false;
  while (!quit) {
    if (StopSignal() != 0) return SIGNAL_EXIT_BASE + StopSignal();
    UpdateCost();
    UpdateCrashCopy();
    if (TakeResize()) WriteToTerminal("\x1b[2J");
    Draw();
    // The keys, the signals, and the optimiser's answer while it works.
    pollfd fds[3] = {
        {STDIN_FILENO, POLLIN, 0}, {WakeFd(), POLLIN, 0}, {optimiser_.Fd(), POLLIN, 0}};
    const int waiting =
        poll(fds, optimiser_.Running() ? 3 : 2, keys_.Waiting() ? ESCAPE_WAIT_MS : -1);
    if (waiting < 0 && errno != EINTR) return SIGNAL_EXIT_BASE + SIGHUP;
    if (waiting < 0) continue;  // a signal: seen at the top
    if ((fds[1].revents & POLLIN) != 0) DrainWakeFd();
    if (waiting == 0) {
      Key key;
      while (!quit && keys_.Next(key, true))
        quit = Handle(key);
      continue;
    }
    if ((fds[0].revents & POLLIN) != 0) {
      if (!ReadKeys(quit)) return SIGNAL_EXIT_BASE + SIGHUP;
    } else if ((fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
      return SIGNAL_EXIT_BASE + SIGHUP;
    }
    if (optimiser_.Running() && (fds[2].revents & (POLLIN | POLLHUP)) != 0) {
      std::uint64_t bytes = 0;
      bool ok = false;
      if (optimiser_.Collect(bytes, ok)) {
        s_.cost.optimising = false;
        s_.cost.optimised = ok;
        s_.cost.optimisedBytes = bytes;
      }
    }
  }
  return VDT_OK;
}

// After a stop: the unsaved work beside the page, and a word on standard
// error once the terminal is back.
void KeepUnsavedWork(const EditSession& session, const std::string& why) {
  const std::string path = session.File().path;
  if (!session.Edit().Modified()) {
    ReportError(path + ": " + why + "; nothing was unsaved");
    return;
  }
  std::string error;
  if (WriteRecoverFile(path, session.Edit().Page(), error))
    ReportError(path + ": " + why + "; the unsaved work is in " + RecoverPath(path));
  else
    ReportError(path + ": " + why + "; the unsaved work is lost: " + error);
}

}  // namespace

const CommandDef EDIT_COMMAND{
    .name = "edit",
    .operands = "PAGE.ZEP",
    .summary = "draw a page file in the terminal, with what it costs on the line",
    .about =
        "Opens the page file PAGE.ZEP (or an empty page when there is none) in a\n"
        "full-screen editor: the page as the Minitel shows it, in the colours and\n"
        "characters of vdt show, and a status line with the cursor's row and column,\n"
        "the attributes the next character gets, and the bytes and seconds at 1200\n"
        "baud of the stream zepc sends for the page, with the optimiser's figure\n"
        "once it is known. F1 lists every key; Ctrl-S saves, Ctrl-Q quits.\n"
        "\n"
        "Saving writes the page whole or not at all; a page saved unchanged keeps\n"
        "the bytes it was opened with. A file that is not a page is refused and\n"
        "left alone. Stopped by SIGTERM or SIGHUP, or when the terminal is lost, the\n"
        "editor keeps the unsaved work in PAGE.ZEP.recover, which the next vdt edit\n"
        "of that page offers to take back.\n"
        "\n"
        "The terminal must show colour and hold 40 columns and 26 rows.\n",
    .options = {},
    .exitStatus =
        "Exit status: 0 after a quit, 1 when the page cannot be opened or the\n"
        "terminal cannot show it, 2 for a wrong command line, 128 + n when stopped\n"
        "by signal n (129 when the terminal is lost).\n",
};

int RunEditCommand(std::span<const std::string_view> params) {
  ScannedArgs args;
  int status = VDT_OK;
  if (!ReadCommandLine(EDIT_COMMAND, params, args, status)) return status;
  if (args.operands.empty()) return UsageError(EDIT_COMMAND, "no page file to edit");
  if (args.operands.size() > 1) return UsageError(EDIT_COMMAND, "one page file at a time");
  if (args.operands[0] == "-")
    return UsageError(EDIT_COMMAND, "the page to edit is a file: standard input cannot be saved");

  EditedFile file;
  auto page = std::make_unique<PageImage>();
  std::string error;
  if (!OpenPageFile(args.operands[0], file, *page, error)) {
    ReportError(error);
    return VDT_FAILED;
  }
  const TerminalStyle style = TerminalStyleFromEnvironment(Environment);
  if (const std::string problem = ColourProblem(style); !problem.empty()) {
    ReportError("edit needs a terminal that shows colour (" + problem + ")");
    return VDT_FAILED;
  }
  EditSession session(file, *page);
  // zepc finds page files in any case; the editor writes only the one named.
  if (const std::string other = FindPathWithoutCase(file.path);
      !file.existed && !other.empty() && other != file.path)
    session.Tell("a new page: " + other + " is another file, left alone");
  if (auto recovered = std::make_unique<PageImage>(); ReadRecoverFile(file.path, *recovered))
    session.OfferRecovery(*recovered);

  if (!EnterEditorTerminal(error)) {
    ReportError(error);
    return VDT_FAILED;
  }
  InstallEditorSignals();
  try {
    status = EditorLoop(session, style).Run();
  } catch (const std::exception& e) {
    LeaveEditorTerminal();
    ReportError(std::string("the editor failed: ") + e.what());
    KeepUnsavedWork(session, "the editor stopped");
    return VDT_FAILED;
  }
  LeaveEditorTerminal();
  if (status == SIGNAL_EXIT_BASE + SIGHUP)
    KeepUnsavedWork(session, "the terminal was lost");
  else if (status != VDT_OK)
    KeepUnsavedWork(session, "stopped by signal " + std::to_string(status - SIGNAL_EXIT_BASE));
  return status;
}

}  // namespace zepc
