// What the page being edited costs and shows: the stream zepc sends for it
// (its bytes and the seconds they take at 1200 baud), the optimiser's figure
// worked out in a child process while the author goes on drawing, and the
// screen that stream draws on the emulator with the cells that differ from
// the page as edited.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>

#include "emulator/display_watch.h"
#include "pagefile/page_image.h"
#include "render/screen_diff.h"
#include "screen/screen_grid.h"

namespace zepc {

// The stream zepc compiles for the page, with its default options and the
// page's settings; path is the page file's, where its chained files are
// looked for. False with a message in error.
bool CompileEditedPage(const std::string& path, const PageImage& page, std::string& stream,
                       std::string& error);

// "430 B 3.58 s": the bytes and the time they take at 1200 baud (120 bytes a
// second), rounded half up to hundredths as zepc rounds it.
std::string CostText(std::uint64_t bytes);

// The screen a page is drawn over: its chained files, its code literal and
// its opening codes played on the emulator from a cleared screen (a cleared
// screen when the page does not compile).
void PageBackdrop(const std::string& path, const PageImage& page, ScreenGrid& grid);

// The screen the editor shows: the backdrop, and over it the page's cells on
// rows 1 to 24 as the page holds them; its empty cells show the backdrop.
void EditorGrid(const PageImage& page, const ScreenGrid& backdrop, ScreenGrid& grid);

// The page compiled and replayed on the emulator from a cleared screen.
struct PagePreview {
  ScreenGrid grid = {};
  DisplayState display;
  CellDiff marks;  // the cells that do not look as in the editor, over the backdrop
  std::string error;
};
// False (with preview.error) when the page does not compile.
bool PreviewPage(const std::string& path, const PageImage& page, PagePreview& preview);

// The optimiser run on a stream in a child process, so that the editor
// never waits for it. One at a time: a new start stops the one running.
class BackgroundOptimiser {
 public:
  BackgroundOptimiser() = default;
  ~BackgroundOptimiser() { Stop(); }
  BackgroundOptimiser(const BackgroundOptimiser&) = delete;
  BackgroundOptimiser& operator=(const BackgroundOptimiser&) = delete;

  // False when no child could be started.
  bool Start(const std::string& stream, bool csi);
  void Stop();
  bool Running() const { return fd_ >= 0; }
  // The descriptor to wait on: readable when the child has an answer.
  int Fd() const { return fd_; }
  // Reads what the child sent; true once its answer is whole, with the
  // bytes of the optimised stream (ok false when it failed).
  bool Collect(std::uint64_t& bytes, bool& ok);

 private:
  pid_t pid_ = -1;
  int fd_ = -1;
  std::string answer_;
};

}  // namespace zepc
