// A length-prefixed string of at most 255 bytes: the form in which every
// encoder operation returns its videotex codes.
#pragma once

#include <cassert>
#include <cstdint>
#include <string_view>

namespace zepc {

struct CodeString {
  static constexpr int CAPACITY = 255;

  std::uint8_t length = 0;
  std::uint8_t bytes[CAPACITY];

  CodeString() = default;
  CodeString(std::initializer_list<std::uint8_t> list) {
    for (std::uint8_t b : list)
      Append(b);
  }

  bool Empty() const { return length == 0; }
  const std::uint8_t* begin() const { return bytes; }
  const std::uint8_t* end() const { return bytes + length; }
  std::string_view View() const {
    return {reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length)};
  }

  // The encoder's results never reach the limit; a byte past it is dropped
  // rather than written outside the string.
  void Append(std::uint8_t b) {
    assert(length < CAPACITY && "code string overflow");
    if (length < CAPACITY) bytes[length++] = b;
  }
  void Append(const CodeString& s) {
    for (std::uint8_t b : s)
      Append(b);
  }
  void AppendDecimal(int n) {
    if (n >= 10) AppendDecimal(n / 10);
    Append(static_cast<std::uint8_t>('0' + n % 10));
  }
};

inline bool operator==(const CodeString& a, const CodeString& b) {
  return a.View() == b.View();
}

}  // namespace zepc
