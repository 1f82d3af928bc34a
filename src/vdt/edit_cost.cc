/*
 * Compiles the page being edited into the stream sent for it, replays that stream to find the
 * cells drawn otherwise than edited, and has a forked child measure the optimised size. The
 * backdrop is the same page compiled with its cells emptied; the preview compares the full replay
 * with the page's cells laid over that backdrop. The child answers with one decimal line through a
 * pipe: after Start the caller polls the descriptor and calls Collect until it returns true.
 */
#include "vdt/edit_cost.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <memory>

#include "codebuf/code_buffer.h"
#include "emulator/emulator.h"
#include "optimise/optimise_stream.h"
#include "pagefile/page_format.h"
#include "pagefile/page_writer.h"
#include "vdt/page_codes.h"

namespace zepc {
namespace {

constexpr std::uint64_t BYTES_A_SECOND = 120;  // 1200 baud, 10 bits a byte

// The signals the editor catches: the child takes them back to their
// defaults, so that it is stopped by a plain kill and never touches the
// terminal.
constexpr int CHILD_DEFAULT_SIGNALS[] = {SIGTERM, SIGHUP, SIGINT, SIGWINCH, SIGSEGV,
                                         SIGBUS,  SIGFPE, SIGILL, SIGABRT,  SIGPIPE};

std::string StreamOf(const CodeBuffer& codes) {
  std::string stream;
  CodeReader reader(codes);
  for (auto piece = reader.NextPiece(); !piece.empty(); piece = reader.NextPiece())
    stream.append(reinterpret_cast<const char*>(piece.data()), piece.size());
  return stream;
}

// Runs in the forked child and must not return into the editor's code. The newline ends the
// answer, so the parent can tell a whole number from a part of one.
[[noreturn]] void RunChild(int fd, const std::string& stream, bool csi) {
  for (const int s : CHILD_DEFAULT_SIGNALS)
    signal(s, SIG_DFL);
  OptimiseOptions options;
  options.csi = csi;
  OptimiseResult result;
  OptimiseStream(stream, options, result);
  const std::string answer = std::to_string(result.stream.size()) + "\n";
  const bool written =
      write(fd, answer.data(), answer.size()) == static_cast<ssize_t>(answer.size());
  // _exit skips the exit handlers and stdio buffers inherited from the editor, which belong to the
  // parent.
  _exit(written ? 0 : 1);
}

}  // namespace

// Goes through the bytes of the page file, so unsaved edits compile as they would once saved. On
// failure stream is left as it was.
bool CompileEditedPage(const std::string& path, const PageImage& page, std::string& stream,
                       std::string& error) {
  CodeBuffer codes;
  if (!CompilePageBytes(path, PageFileBytes(page), codes, error)) return false;
  stream = StreamOf(codes);
  return true;
}

std::string CostText(std::uint64_t bytes) {
  // Adding half the divisor rounds half up: 15 bytes give (1500 + 60) / 120 = 13, shown as 0.13 s,
  // where the exact time is 0.125 s.
  const std::uint64_t hundredths = (100 * bytes + BYTES_A_SECOND / 2) / BYTES_A_SECOND;
  char text[64];
  std::snprintf(text, sizeof text, "%llu B %llu.%02llu s", static_cast<unsigned long long>(bytes),
                static_cast<unsigned long long>(hundredths / 100),
                static_cast<unsigned long long>(hundredths % 100));
  return text;
}

void PageBackdrop(const std::string& path, const PageImage& page, ScreenGrid& grid) {
  // The page without its cells sends only what comes before and after them.
  auto empty = std::make_unique<PageImage>(page);
  for (Cell& cell : empty->cells)
    cell = EMPTY_PAGE_CELL;
  std::string stream;
  std::string error;
  DisplayState display;
  if (!CompileEditedPage(path, *empty, stream, error)) stream.clear();
  PlayWatched(stream, grid, display);
}

void EditorGrid(const PageImage& page, const ScreenGrid& backdrop, ScreenGrid& grid) {
  grid = backdrop;
  // Page rows count from 0 but land on grid rows 1 to 24; row 0 of the grid keeps the backdrop.
  for (int row = 0; row < PAGE_ROWS; ++row)
    for (int col = 0; col < PAGE_COLS; ++col)
      if (const Cell& cell = page.CellAt(col, row); cell.ch != CHAR_EMPTY)
        grid.At(col, row + 1) = cell;
}

bool PreviewPage(const std::string& path, const PageImage& page, PagePreview& preview) {
  std::string stream;
  // Cleared first, so a page that does not compile reports no marks from an earlier preview.
  preview.marks = CellDiff{};
  if (!CompileEditedPage(path, page, stream, preview.error)) {
    ClearGrid(&preview.grid);
    return false;
  }
  PlayWatched(stream, preview.grid, preview.display);
  // Compared with concealed cells shown on both: what matters is whether the
  // encoder drew the cells as edited, not the mask.
  auto backdrop = std::make_unique<ScreenGrid>();
  PageBackdrop(path, page, *backdrop);
  auto edited = std::make_unique<ScreenGrid>();
  EditorGrid(page, *backdrop, *edited);
  RenderOptions options;
  options.reveal = true;
  preview.marks = DiffScreens(ShownScreen{*edited, DisplayState{}},
                              ShownScreen{preview.grid, preview.display}, options);
  return true;
}

bool BackgroundOptimiser::Start(const std::string& stream, bool csi) {
  Stop();
  int fds[2];
  if (pipe(fds) != 0) return false;
  const pid_t pid = fork();
  if (pid < 0) {
    close(fds[0]);
    close(fds[1]);
    return false;
  }
  if (pid == 0) {
    close(fds[0]);
    RunChild(fds[1], stream, csi);
  }
  // The parent must close its copy of the write end, or a child that dies without an answer would
  // never show as end of file.
  close(fds[1]);
  pid_ = pid;
  fd_ = fds[0];
  answer_.clear();
  return true;
}

void BackgroundOptimiser::Stop() {
  // The test matters: kill with -1 would signal every process it may reach. waitpid then reaps the
  // child, and is tried again when a signal interrupts it.
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
    }
  }
  if (fd_ >= 0) close(fd_);
  pid_ = -1;
  fd_ = -1;
}

// Call it when Fd() is readable, as the read blocks otherwise. False means more is to come; the
// part read so far stays in answer_.
bool BackgroundOptimiser::Collect(std::uint64_t& bytes, bool& ok) {
  char buffer[64];
  const ssize_t n = read(fd_, buffer, sizeof buffer);
  if (n < 0 && errno == EINTR) return false;
  if (n > 0) {
    answer_.append(buffer, static_cast<std::size_t>(n));
    if (answer_.back() != '\n') return false;
  }
  // End of file or a read error before the newline means the child failed. Otherwise stoull stops
  // at the newline: "57\n" gives 57.
  ok = n > 0;
  bytes = ok ? std::stoull(answer_) : 0;
  Stop();
  return true;
}

}  // namespace zepc
