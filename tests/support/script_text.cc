#include "support/script_text.h"

#include <cctype>
#include <cstdio>

namespace zepc::testing {
namespace {

int HexValue(int c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

bool ParseQuoted(std::istringstream& in, std::string& bytes) {
  in >> std::ws;
  if (in.get() != '"') return false;
  for (int c = in.get(); c != '"'; c = in.get()) {
    if (c == EOF) return false;
    if (c == '\\') {
      const int e = in.get();
      if (e == 'x') {
        const int high = HexValue(in.get());
        const int low = HexValue(in.get());
        if (high < 0 || low < 0) return false;
        c = high * 16 + low;
      } else if (e == EOF) {
        return false;
      } else {
        c = e;
      }
    }
    bytes += static_cast<char>(c);
  }
  return true;
}

bool ParseBytes(std::istringstream& in, std::string& bytes) {
  for (in >> std::ws; in.peek() != EOF; in >> std::ws) {
    if (in.peek() == '"') {
      if (!ParseQuoted(in, bytes)) return false;
      continue;
    }
    std::string hex;
    in >> hex;
    if (hex.empty() || hex.size() > 2) return false;
    int value = 0;
    for (char c : hex) {
      const int digit = HexValue(static_cast<unsigned char>(c));
      if (digit < 0) return false;
      value = value * 16 + digit;
    }
    bytes += static_cast<char>(value);
  }
  return true;
}

std::string Printable(const std::string& bytes) {
  std::string text;
  char buffer[8];
  for (unsigned char c : bytes) {
    if (c >= 0x20 && c < 0x7F && c != '\\') {
      text += static_cast<char>(c);
    } else {
      std::snprintf(buffer, sizeof buffer, "\\x%02X", c);
      text += buffer;
    }
  }
  return text;
}

}  // namespace zepc::testing
