/*
 * Writes an animated GIF through giflib and reads one back as full pictures. GifWriter holds each
 * frame until a different one arrives or Close is called, because only then is its delay known,
 * and stores later frames as just the rectangle that changed. Calls go Open, AddFrame, Close;
 * after a failure the writer must not be used further, as its giflib handle is gone. Output passes
 * through a FileReplacement, which is committed only once the whole GIF has been written.
 */
#include "render/gif_file.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>

namespace zepc {
namespace {

constexpr int GIF_MAX_COLOURS = 256;

std::string GifError(const std::string& what, const std::string& path, int code) {
  const char* text = GifErrorString(code);
  return what + " " + path + ": " + (text != nullptr ? text : "GIF error");
}

// The smallest rectangle holding every pixel where a and b differ; one pixel
// when none does.
struct Rect {
  int left = 0;
  int top = 0;
  int width = 1;
  int height = 1;
};

// Both images must have the same size. The bounds start inside out, so the first differing pixel
// sets all four, and right stays at -1 if there is none. Differences at (3, 2) and (5, 2) give
// left 3, top 2, width 3, height 1.
Rect ChangedRect(const RgbImage& a, const RgbImage& b) {
  int left = a.width, right = -1, top = a.height, bottom = -1;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x)
      if (a.At(x, y) != b.At(x, y)) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  if (right < 0) return {};
  return {left, top, right - left + 1, bottom - top + 1};
}

int PackColour(Rgb c) {
  return (c.r << 16) | (c.g << 8) | c.b;
}

}  // namespace

// giflib keeps a pointer to this object as its user data, so it lives on the heap at an address
// that does not change while the GIF is open.
struct GifWriter::State {
  std::string path;
  std::unique_ptr<FileReplacement> file;
  int fileFailure = REPLACE_OK;  // the first failure of the file's writes
  GifFileType* gif = nullptr;
  int width = 0;
  int height = 0;
  std::optional<RgbImage> written;  // the last frame in the file
  std::optional<RgbImage> pending;  // the frame held back until its time is known
  int pendingDelay = 0;
  bool failed = false;

  bool WritePending(std::string& error);
  // The file is left as it was: the new one is never put in its place.
  void Abandon() {
    // Closing makes giflib write its last bytes through WriteToFile, so it has to come before the
    // file is discarded. Clearing gif keeps the destructor from closing it again.
    if (gif != nullptr) {
      int code = 0;
      EGifCloseFile(gif, &code);
      gif = nullptr;
    }
    if (file) file->Discard();
  }
  // The message for a giflib failure, or for the file write beneath it.
  std::string Error(int gifCode) const {
    // The file's own failure comes first, since giflib would only report that a write failed.
    if (fileFailure != REPLACE_OK)
      return "cannot write " + path + ": " + ReplaceErrorText(fileFailure);
    return GifError("cannot write", path, gifCode);
  }
};

namespace {

// giflib's output: the bytes go to the file's replacement.
int WriteToFile(GifFileType* gif, const GifByteType* bytes, int n) {
  auto* s = static_cast<GifWriter::State*>(gif->UserData);
  // After one failure nothing more is written, and returning 0 makes giflib's own call fail too.
  if (s->fileFailure == REPLACE_OK) s->fileFailure = s->file->Write(bytes, n);
  return s->fileFailure == REPLACE_OK ? n : 0;
}

}  // namespace

bool GifWriter::State::WritePending(std::string& error) {
  const RgbImage& image = *pending;
  // The first frame covers the whole picture. Later ones can be partial because DISPOSE_DO_NOT
  // leaves the earlier pixels on screen.
  const Rect r = written ? ChangedRect(*written, image) : Rect{0, 0, width, height};
  // The frame's colours, in the order they are met.
  std::map<int, int> index;
  std::vector<GifPixelType> pixels(static_cast<std::size_t>(r.width) * r.height);
  std::vector<GifColorType> colours;
  for (int y = 0; y < r.height; ++y)
    for (int x = 0; x < r.width; ++x) {
      const Rgb c = image.At(r.left + x, r.top + y);
      // The index offered is the place the colour will take in colours. A colour already met keeps
      // its first index, so only a 257th different colour reaches the refusal.
      auto [it, added] = index.emplace(PackColour(c), static_cast<int>(colours.size()));
      if (added) {
        if (colours.size() == GIF_MAX_COLOURS) {
          error = "cannot write " + path + ": a frame has more than 256 colours";
          return false;
        }
        colours.push_back({c.r, c.g, c.b});
      }
      pixels[static_cast<std::size_t>(y) * r.width + x] = static_cast<GifPixelType>(it->second);
    }
  // A GIF colour table holds a power of two entries, at least 2: five colours make a table of 8,
  // padded with three blacks.
  int tableSize = 2;
  while (tableSize < static_cast<int>(colours.size()))
    tableSize *= 2;
  colours.resize(tableSize, GifColorType{0, 0, 0});
  ColorMapObject* map = GifMakeMapObject(tableSize, colours.data());
  GraphicsControlBlock control{DISPOSE_DO_NOT, false, pendingDelay, NO_TRANSPARENT_COLOR};
  GifByteType extension[4];
  EGifGCBToExtension(&control, extension);
  bool ok = map != nullptr &&
            EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension) == GIF_OK &&
            EGifPutImageDesc(gif, r.left, r.top, r.width, r.height, false, map) == GIF_OK;
  for (int y = 0; ok && y < r.height; ++y)
    ok = EGifPutLine(gif, &pixels[static_cast<std::size_t>(y) * r.width], r.width) == GIF_OK;
  GifFreeMapObject(map);
  if (!ok) {
    error = Error(gif->Error);
    return false;
  }
  written = std::move(pending);
  // A moved-from optional still counts as holding a value; without the reset, AddFrame and Close
  // would take the old frame as still waiting.
  pending.reset();
  return true;
}

GifWriter::GifWriter() : state_(std::make_unique<State>()) {}

GifWriter::~GifWriter() {
  // gif is still set only when an opened GIF was neither closed nor abandoned; the unfinished
  // output is then dropped.
  if (state_->gif != nullptr) state_->Abandon();
}

bool GifWriter::Open(const std::string& path, int width, int height, std::string& error,
                     const ReplaceOptions& replace) {
  State& s = *state_;
  s.path = path;
  s.width = width;
  s.height = height;
  s.file = std::make_unique<FileReplacement>(replace);
  s.fileFailure = s.file->Open(path);
  if (s.fileFailure != REPLACE_OK) {
    error = s.Error(0);
    return false;
  }
  int code = 0;
  s.gif = EGifOpen(&s, WriteToFile, &code);
  if (s.gif == nullptr) {
    error = s.Error(code);
    s.Abandon();
    return false;
  }
  // Selects GIF89a, the version that defines the extension blocks used for looping and delays.
  EGifSetGifVersion(s.gif, true);
  // The application extension that makes viewers play the frames in a loop.
  static const GifByteType LOOP_NAME[] = "NETSCAPE2.0";
  static const GifByteType LOOP_FOREVER[] = {1, 0, 0};
  // The length 11 leaves out the name's terminating zero. No global colour table is given, as each
  // frame brings its own.
  const bool ok = EGifPutScreenDesc(s.gif, width, height, 8, 0, nullptr) == GIF_OK &&
                  EGifPutExtensionLeader(s.gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
                  EGifPutExtensionBlock(s.gif, 11, LOOP_NAME) == GIF_OK &&
                  EGifPutExtensionBlock(s.gif, 3, LOOP_FOREVER) == GIF_OK &&
                  EGifPutExtensionTrailer(s.gif) == GIF_OK;
  if (!ok) {
    error = s.Error(s.gif->Error);
    s.Abandon();
    return false;
  }
  return true;
}

bool GifWriter::AddFrame(const RgbImage& image, int delayCs, std::string& error) {
  State& s = *state_;
  // Equal frames in a row become one longer frame: A, A, B at 10 each writes A with a delay of 20
  // once B arrives, and B waits for the next change or Close.
  if (s.pending && s.pending->pixels == image.pixels) {
    s.pendingDelay += delayCs;
    return true;
  }
  if (s.pending) {
    if (!s.WritePending(error)) {
      s.Abandon();
      return false;
    }
    ++frames_;
  }
  s.pending = image;
  s.pendingDelay = delayCs;
  return true;
}

bool GifWriter::Close(std::string& error) {
  State& s = *state_;
  if (s.pending) {
    if (!s.WritePending(error)) {
      s.Abandon();
      return false;
    }
    ++frames_;
  }
  int code = 0;
  const int closed = EGifCloseFile(s.gif, &code);
  s.gif = nullptr;
  // Commit comes after closing because closing still writes the end of the GIF, and a failure
  // there must keep the new file from taking its place.
  if (closed == GIF_OK && s.fileFailure == REPLACE_OK) s.fileFailure = s.file->Commit();
  if (closed != GIF_OK || s.fileFailure != REPLACE_OK) {
    error = s.Error(code);
    s.file->Discard();
    return false;
  }
  return true;
}

bool ReadGif(const std::string& path, std::vector<GifFrame>& frames, std::string& error) {
  int code = 0;
  GifFileType* gif = DGifOpenFileName(path.c_str(), &code);
  if (gif == nullptr) {
    error = GifError("cannot read", path, code);
    return false;
  }
  if (DGifSlurp(gif) != GIF_OK) {
    error = GifError("cannot read", path, gif->Error);
    DGifCloseFile(gif, &code);
    return false;
  }
  frames.clear();
  // The canvas carries over from image to image, so each frame returned is the whole picture so
  // far, even where the file stores only a changed rectangle.
  RgbImage canvas(gif->SWidth, gif->SHeight);
  for (int i = 0; i < gif->ImageCount; ++i) {
    const SavedImage& saved = gif->SavedImages[i];
    const GifImageDesc& d = saved.ImageDesc;
    // An image's own table wins over the global one. With neither, nothing is drawn and the frame
    // repeats the canvas.
    const ColorMapObject* map = d.ColorMap != nullptr ? d.ColorMap : gif->SColorMap;
    for (int y = 0; y < d.Height && map != nullptr; ++y)
      for (int x = 0; x < d.Width; ++x) {
        // The remainder keeps the index inside the table: index 5 in a table of 4 reads entry 1.
        const GifColorType c = map->Colors[saved.RasterBits[y * d.Width + x] % map->ColorCount];
        if (d.Left + x < canvas.width && d.Top + y < canvas.height)
          canvas.Set(d.Left + x, d.Top + y, {c.Red, c.Green, c.Blue});
      }
    // Zeroed first, so that an image without a graphics control extension gets a delay of 0.
    GraphicsControlBlock control{};
    DGifSavedExtensionToGCB(gif, i, &control);
    frames.push_back({canvas, control.DelayTime});
  }
  DGifCloseFile(gif, &code);
  return true;
}

}  // namespace zepc
