/*
 * Walks UTF-8 text one character at a time. DecodeUtf8 is the common step: the loops of
 * UpperCaseUtf8, Utf8Length and Utf8Prefix start at 0 and advance by the length it reports, which
 * is 1 even on failure, so they always end. The counting loops ignore its result; UpperCaseUtf8
 * uses it to choose between encoding the mapped letter and copying the raw byte. No state is kept
 * between calls.
 */
#include "platform/utf8_text.h"

namespace zepc {
namespace {

constexpr char32_t UNICODE_LAST = 0x10FFFF;
constexpr char32_t SURROGATE_FIRST = 0xD800;
constexpr char32_t SURROGATE_LAST = 0xDFFF;

bool IsContinuation(unsigned char b) {
  return (b & 0xC0) == 0x80;
}

// The letters whose capital is the one before them: the even-odd pairs of
// Latin Extended-A, lower case odd, save the two runs where it is even.
bool LowerOfPrecedingCapital(char32_t c) {
  // 0x13A gives 0x139 here, while 0x101 gives 0x100 below. 0x138, 0x149, 0x178 and 0x17F fall
  // between the runs and have no such pair.
  if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return c % 2 == 0;
  // U+0131, the dotless i, has the ASCII I as capital: one byte less.
  if ((c >= 0x100 && c <= 0x137 && c != 0x131) || (c >= 0x14A && c <= 0x177)) return c % 2 == 1;
  return false;
}

}  // namespace

// Needs pos < text.size(): the lead byte is read unchecked. On failure c holds that byte.
bool DecodeUtf8(std::string_view text, std::size_t pos, char32_t& c, std::size_t& length) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  c = lead;
  length = 1;
  if (lead < 0x80) return true;
  std::size_t more;
  char32_t least;
  // 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII.
  if (lead >= 0xC2 && lead <= 0xDF) {
    more = 1;
    least = 0x80;
    c = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    more = 2;
    least = 0x800;
    c = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    more = 3;
    least = 0x10000;
    c = lead & 0x07;
  } else {
    c = lead;
    return false;
  }
  // A two-byte lead as the last byte leaves 1 <= 1, so it fails before the loop reads past the
  // end.
  if (text.size() - pos <= more) {
    c = lead;
    return false;
  }
  for (std::size_t i = 1; i <= more; ++i) {
    const auto b = static_cast<unsigned char>(text[pos + i]);
    if (!IsContinuation(b)) {
      c = lead;
      return false;
    }
    // C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
    c = (c << 6) | (b & 0x3F);
  }
  // The lead byte alone cannot exclude these: E0 80 80 decodes to 0, below 0x800, and F4 90 80 80
  // to 0x110000.
  if (c < least || c > UNICODE_LAST || (c >= SURROGATE_FIRST && c <= SURROGATE_LAST)) {
    c = lead;
    return false;
  }
  length = more + 1;
  return true;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

char32_t UpperCaseLetter(char32_t c) {
  if (c >= 'a' && c <= 'z') return c - 0x20;
  // à to þ but the division sign; ÿ's capital is in Latin Extended-A.
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
  if (c == 0xFF) return 0x178;
  if (LowerOfPrecedingCapital(c)) return c - 1;
  // Greek: the final sigma has the sigma's capital; then the accented vowels.
  if (c == 0x3C2) return 0x3A3;
  // 0x3C2 must be caught earlier, or it would become 0x3A2, which is no letter.
  if (c >= 0x3B1 && c <= 0x3CB) return c - 0x20;
  if (c == 0x3AC) return 0x386;
  if (c >= 0x3AD && c <= 0x3AF) return c - 0x25;
  if (c == 0x3CC) return 0x38C;
  if (c == 0x3CD || c == 0x3CE) return c - 0x3F;
  // Cyrillic.
  if (c >= 0x430 && c <= 0x44F) return c - 0x20;
  if (c >= 0x450 && c <= 0x45F) return c - 0x50;
  return c;
}

std::string UpperCaseUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    char32_t c;
    std::size_t length;
    if (DecodeUtf8(text, pos, c, length))
      AppendUtf8(out, UpperCaseLetter(c));
    else
      out.push_back(text[pos]);
    pos += length;
  }
  return out;
}

std::size_t Utf8Length(std::string_view text) {
  std::size_t n = 0;
  for (std::size_t pos = 0; pos < text.size(); ++n) {
    char32_t c;
    std::size_t length;
    DecodeUtf8(text, pos, c, length);
    pos += length;
  }
  return n;
}

// The result views the caller's bytes, so it must not outlive them.
std::string_view Utf8Prefix(std::string_view text, std::size_t maxChars) {
  std::size_t pos = 0;
  for (std::size_t n = 0; n < maxChars && pos < text.size(); ++n) {
    char32_t c;
    std::size_t length;
    DecodeUtf8(text, pos, c, length);
    pos += length;
  }
  return text.substr(0, pos);
}

}  // namespace zepc
