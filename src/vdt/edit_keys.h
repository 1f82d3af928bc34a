// The keys and mouse clicks of a terminal in raw mode, decoded from the bytes
// it sends: UTF-8 characters, control keys, the escape sequences of arrows,
// Home, End, Delete and function keys (both the CSI and the SS3 forms), and
// SGR mouse reports. A sequence split across two reads still completes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zepc {

enum class KeyCode : std::uint8_t {
  CHAR,     // a printable character: ch
  CONTROL,  // Ctrl and a letter: ch is 'A' to 'Z'
  UP,
  DOWN,
  LEFT,
  RIGHT,
  HOME,
  END,
  PAGE_UP,
  PAGE_DOWN,
  INSERT,
  DELETE,
  BACKSPACE,
  ENTER,
  TAB,
  ESCAPE,
  FUNCTION,  // F1 to F12: number
  MOUSE,     // a button pressed: col and row (0 for the first), button
  // The terminal's answer to a mode query (DECRQM): number is the mode, col
  // the answer (1 set, 2 reset, 3 always set, 4 always reset, 0 unknown).
  MODE_REPORT,
  UNKNOWN,  // a sequence or control code that means nothing here
};

struct Key {
  KeyCode code = KeyCode::UNKNOWN;
  char32_t ch = 0;
  int number = 0;
  int col = 0;
  int row = 0;
  int button = 0;  // 0 left, 1 middle, 2 right
  // Of a click, the mosaic pixel (0..1, 0..2) inside the cell when the
  // terminal tells pixels; -1 when it tells cells only.
  int blockX = -1;
  int blockY = -1;

  static Key Char(char32_t c) { return {KeyCode::CHAR, c}; }
  static Key Control(char letter) { return {KeyCode::CONTROL, static_cast<char32_t>(letter)}; }
  static Key Of(KeyCode code) { return {code}; }
};

class KeyDecoder {
 public:
  void Feed(std::string_view bytes) { pending_ += bytes; }
  // The next whole key, taken from what was fed; false when there is none
  // yet. quiet says the terminal sent nothing more for a moment: an ESC
  // still waiting is then the Escape key, and a sequence cut short is
  // dropped.
  bool Next(Key& key, bool quiet);
  bool Waiting() const { return !pending_.empty(); }

 private:
  // Each returns the bytes the key took, 0 when more are needed.
  std::size_t Escape(Key& key) const;
  std::size_t Csi(Key& key) const;
  std::size_t Utf8(Key& key) const;

  std::string pending_;
};

}  // namespace zepc
