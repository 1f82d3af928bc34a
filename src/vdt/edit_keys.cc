#include "vdt/edit_keys.h"

#include <vector>

#include "platform/utf8_text.h"

namespace zepc {
namespace {

constexpr char KEY_ESC = 0x1B;
constexpr char KEY_DEL = 0x7F;

// The number of the CSI ... ~ sequences: 1 Home, 2 Insert, 3 Delete, 4 End,
// 5 and 6 the pages, 7 and 8 Home and End again, 11 to 24 the function keys.
Key TildeKey(int n) {
  switch (n) {
    case 1:
    case 7:
      return Key::Of(KeyCode::HOME);
    case 2:
      return Key::Of(KeyCode::INSERT);
    case 3:
      return Key::Of(KeyCode::DELETE);
    case 4:
    case 8:
      return Key::Of(KeyCode::END);
    case 5:
      return Key::Of(KeyCode::PAGE_UP);
    case 6:
      return Key::Of(KeyCode::PAGE_DOWN);
    default:
      break;
  }
  constexpr int FUNCTION_CODES[] = {11, 12, 13, 14, 15, 17, 18, 19, 20, 21, 23, 24};
  for (int i = 0; i < 12; ++i)
    if (FUNCTION_CODES[i] == n) return {KeyCode::FUNCTION, 0, i + 1};
  return Key::Of(KeyCode::UNKNOWN);
}

// The final letter of CSI A to D, H, F and of SS3 A to D, H, F, P to S.
Key LetterKey(char final) {
  switch (final) {
    case 'A':
      return Key::Of(KeyCode::UP);
    case 'B':
      return Key::Of(KeyCode::DOWN);
    case 'C':
      return Key::Of(KeyCode::RIGHT);
    case 'D':
      return Key::Of(KeyCode::LEFT);
    case 'H':
      return Key::Of(KeyCode::HOME);
    case 'F':
      return Key::Of(KeyCode::END);
    case 'P':
    case 'Q':
    case 'R':
    case 'S':
      return {KeyCode::FUNCTION, 0, final - 'P' + 1};
    default:
      return Key::Of(KeyCode::UNKNOWN);
  }
}

std::vector<int> Numbers(std::string_view params) {
  std::vector<int> numbers{0};
  for (const char c : params) {
    if (c == ';')
      numbers.push_back(0);
    else if (c >= '0' && c <= '9' && numbers.back() < 100000)
      numbers.back() = numbers.back() * 10 + (c - '0');
  }
  return numbers;
}

Key ControlKey(std::uint8_t b) {
  switch (b) {
    case 0x08:
      return Key::Of(KeyCode::BACKSPACE);
    case 0x09:
      return Key::Of(KeyCode::TAB);
    case 0x0A:
    case 0x0D:
      return Key::Of(KeyCode::ENTER);
    default:
      if (b >= 0x01 && b <= 0x1A) return Key::Control(static_cast<char>('A' + b - 1));
      return Key::Of(KeyCode::UNKNOWN);
  }
}

}  // namespace

std::size_t KeyDecoder::Csi(Key& key) const {
  // ESC [ then parameter bytes 0x30..0x3F, intermediates 0x20..0x2F, a final.
  std::size_t i = 2;
  while (i < pending_.size() && pending_[i] >= 0x20 && pending_[i] <= 0x3F)
    ++i;
  if (i >= pending_.size()) return 0;
  const char final = pending_[i];
  const std::string_view params(pending_.data() + 2, i - 2);
  const std::vector<int> n = Numbers(params);
  if (!params.empty() && params[0] == '<' && (final == 'M' || final == 'm')) {
    // SGR mouse: button; column; row, counted from 1. Only presses of the
    // three buttons count, not releases, moves or the wheel.
    key = Key::Of(KeyCode::UNKNOWN);
    if (final == 'M' && n.size() == 3 && n[0] < 3)
      key = {KeyCode::MOUSE, 0, 0, n[1] - 1, n[2] - 1, n[0]};
    return i + 1;
  }
  if (final == 'y' && params.size() >= 2 && params[0] == '?' && params.back() == '$') {
    // CSI ? mode ; answer $ y
    key = {KeyCode::MODE_REPORT, 0, n[0], n.size() > 1 ? n[1] : 0};
    return i + 1;
  }
  key = final == '~' ? TildeKey(n[0]) : LetterKey(final);
  return i + 1;
}

std::size_t KeyDecoder::Escape(Key& key) const {
  if (pending_.size() < 2) return 0;
  if (pending_[1] == '[') return Csi(key);
  if (pending_[1] == 'O') {
    if (pending_.size() < 3) return 0;
    key = LetterKey(pending_[2]);
    return 3;
  }
  // ESC and another key (Alt, or Escape typed before it): the Escape alone.
  key = Key::Of(KeyCode::ESCAPE);
  return 1;
}

std::size_t KeyDecoder::Utf8(Key& key) const {
  char32_t c = 0;
  std::size_t length = 1;
  if (DecodeUtf8(pending_, 0, c, length)) {
    key = Key::Char(c);
    return length;
  }
  // Cut short: wait for the rest, as long as what came may start a character.
  const auto lead = static_cast<std::uint8_t>(pending_[0]);
  const std::size_t needed = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  if (pending_.size() < needed) {
    bool continuation = true;
    for (std::size_t i = 1; i < pending_.size(); ++i)
      continuation = continuation && (static_cast<std::uint8_t>(pending_[i]) & 0xC0) == 0x80;
    if (continuation) return 0;
  }
  key = Key::Of(KeyCode::UNKNOWN);
  return 1;
}

bool KeyDecoder::Next(Key& key, bool quiet) {
  if (pending_.empty()) return false;
  const auto b = static_cast<std::uint8_t>(pending_[0]);
  std::size_t used = 1;
  if (b == KEY_ESC)
    used = Escape(key);
  else if (b == KEY_DEL)
    key = Key::Of(KeyCode::BACKSPACE);
  else if (b < 0x20)
    key = ControlKey(b);
  else if (b < 0x80)
    key = Key::Char(b);
  else
    used = Utf8(key);
  if (used == 0) {
    if (!quiet) return false;
    // Nothing more came: a lone ESC is the Escape key, anything else cut
    // short is dropped.
    const bool lone = b == KEY_ESC && pending_.size() == 1;
    key = Key::Of(lone ? KeyCode::ESCAPE : KeyCode::UNKNOWN);
    used = pending_.size();
  }
  pending_.erase(0, used);
  return true;
}

}  // namespace zepc
