// Animations as GIF files, through giflib: every frame with a colour table of
// its own, only the rectangle that changed since the frame before, looped.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/file_replacement.h"
#include "render/rgb_image.h"

namespace zepc {

// Writes the frames of one animation. A frame equal to the one before is not
// written again: the one before is shown that much longer.
class GifWriter {
 public:
  GifWriter();
  ~GifWriter();
  GifWriter(const GifWriter&) = delete;
  GifWriter& operator=(const GifWriter&) = delete;

  // Starts the file, every frame width x height. It takes the place of any
  // file at path only once closed, whole (see FileReplacement for what the
  // options refuse); a device or pipe is written as it is by default.
  bool Open(const std::string& path, int width, int height, std::string& error,
            const ReplaceOptions& replace = DevicesInPlace());
  // Adds a frame shown for delayCs hundredths of a second.
  bool AddFrame(const RgbImage& image, int delayCs, std::string& error);
  // Writes what is held back and puts the file in place. On any failure, and
  // when the writer goes away unclosed, any previous file stays as it was.
  bool Close(std::string& error);
  // The frames in the file once it is closed.
  int FrameCount() const { return frames_; }

  struct State;

 private:
  std::unique_ptr<State> state_;
  int frames_ = 0;
};

// One frame read back, whole, and how long it shows.
struct GifFrame {
  RgbImage image;
  int delayCs = 0;
};

// Reads every frame of a GIF file written as above, so that tests can check
// an animation by its pixels. False with a message in error.
bool ReadGif(const std::string& path, std::vector<GifFrame>& frames, std::string& error);

}  // namespace zepc
