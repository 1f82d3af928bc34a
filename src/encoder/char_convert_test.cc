#include "encoder/char_convert.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace zepc {
namespace {

using Bytes = std::vector<std::uint8_t>;

template <typename Code>
Bytes BytesOf(const Code& s) {
  return Bytes(s.begin(), s.end());
}

// Every control code and code page 437 code above 0x7F that has a videotex
// form, with the bytes sent for it.
const std::map<int, Bytes>& ConvertedCodes() {
  static const std::map<int, Bytes> codes = {
      {0x15, {0x19, 0x27}},        // §
      {0x18, {0x19, 0x2D}},        // ↑
      {0x19, {0x19, 0x2F}},        // ↓
      {0x1A, {0x19, 0x2E}},        // →
      {0x1B, {0x19, 0x2C}},        // ←
      {0x80, {0x19, 0x4B, 0x43}},  // Ç
      {0x81, {0x19, 0x48, 0x75}},  // ü
      {0x82, {0x19, 0x42, 0x65}},  // é
      {0x83, {0x19, 0x43, 0x61}},  // â
      {0x84, {0x19, 0x48, 0x61}},  // ä
      {0x85, {0x19, 0x41, 0x61}},  // à
      {0x87, {0x19, 0x4B, 0x63}},  // ç
      {0x88, {0x19, 0x43, 0x65}},  // ê
      {0x89, {0x19, 0x48, 0x65}},  // ë
      {0x8A, {0x19, 0x41, 0x65}},  // è
      {0x8B, {0x19, 0x48, 0x69}},  // ï
      {0x8C, {0x19, 0x43, 0x69}},  // î
      {0x8D, {0x69}},              // ì
      {0x8E, {0x41}},              // Ä
      {0x8F, {0x19, 0x43, 0x41}},  // Å
      {0x90, {0x19, 0x42, 0x45}},  // É
      {0x91, {0x19, 0x7A}},        // æ
      {0x92, {0x19, 0x6A}},        // Æ
      {0x93, {0x19, 0x43, 0x6F}},  // ô
      {0x94, {0x19, 0x48, 0x6F}},  // ö
      {0x95, {0x6F}},              // ò
      {0x96, {0x19, 0x43, 0x75}},  // û
      {0x97, {0x19, 0x41, 0x75}},  // ù
      {0x98, {0x79}},              // ÿ
      {0x99, {0x4F}},              // Ö
      {0x9A, {0x55}},              // Ü
      {0x9C, {0x19, 0x23}},        // £
      {0xA0, {0x61}},              // á
      {0xA1, {0x69}},              // í
      {0xA2, {0x6F}},              // ó
      {0xA3, {0x75}},              // ú
      {0xA4, {0x6E}},              // ñ
      {0xA5, {0x4E}},              // Ñ
      {0xAB, {0x19, 0x3D}},        // ½
      {0xAC, {0x19, 0x3C}},        // ¼
      {0xB0, {0x7F}},              // ░
      {0xB1, {0x7F}},              // ▒
      {0xB2, {0x7F}},              // ▓
      {0xB3, {0x7C}},              // │
      {0xBA, {0x7C}},              // ║
      {0xC4, {0x60}},              // ─
      {0xCD, {0x60}},              // ═
      {0xDB, {0x7F}},              // █
      {0xDC, {0x5F}},              // ▄
      {0xDD, {0x7B}},              // ▌
      {0xDE, {0x7D}},              // ▐
      {0xDF, {0x7E}},              // ▀
      {0xE1, {0x19, 0x7B}},        // ß
      {0xED, {0x19, 0x3E}},        // φ, shown as ¾
      {0xF1, {0x19, 0x31}},        // ±
      {0xF6, {0x19, 0x38}},        // ÷
      {0xF8, {0x19, 0x30}},        // °
  };
  return codes;
}

// Each of the 256 text codes: printable ASCII unchanged, the listed codes as
// listed, every other code nothing from ConvertText and the mark from
// ConvertChar.
TEST(CharConvert, TextCodesMatchTheConversionTable) {
  for (int code = 0; code < 256; ++code) {
    const auto ch = static_cast<std::uint8_t>(code);
    Bytes expected;
    if (code >= 0x20 && code <= 0x7F) {
      expected = {ch};
    } else if (auto it = ConvertedCodes().find(code); it != ConvertedCodes().end()) {
      expected = it->second;
    }
    const char one = static_cast<char>(ch);
    EXPECT_EQ(BytesOf(ConvertText(std::string_view(&one, 1))), expected) << "code " << code;
    if (expected.empty()) expected = {CHAR_SUBSTITUTE};
    EXPECT_EQ(BytesOf(ConvertChar(ch, false)), expected) << "code " << code;
  }
}

TEST(CharConvert, TextSpotChecks) {
  EXPECT_EQ(BytesOf(ConvertChar('A', false)), Bytes{0x41});
  EXPECT_EQ(BytesOf(ConvertChar(0x7F, false)), Bytes{0x7F});
  EXPECT_EQ(BytesOf(ConvertChar(0x82, false)), (Bytes{0x19, 0x42, 0x65}));
  EXPECT_EQ(BytesOf(ConvertChar(0x07, false)), Bytes{0x5F});
  EXPECT_EQ(BytesOf(ConvertChar(0x86, false)), Bytes{0x5F});
  EXPECT_TRUE(ConvertText("\x07").Empty());
  EXPECT_TRUE(ConvertText("\x86").Empty());
}

TEST(CharConvert, MosaicCodesGiveOneG1Byte) {
  const struct {
    std::uint8_t ch;
    std::uint8_t sent;
  } cases[] = {
      {0x41, 0x61}, {0x01, 0x21}, {0x7F, 0x5F}, {0x5F, 0x5F}, {0xA1, 0x21},
      {0x20, 0x20}, {0x00, 0x20}, {0xFF, 0x5F}, {0x3F, 0x3F}, {0x60, 0x60},
  };
  for (const auto& c : cases)
    EXPECT_EQ(BytesOf(ConvertChar(c.ch, true)), Bytes{c.sent}) << "code " << int(c.ch);
  for (int code = 0; code < 256; ++code) {
    const CharCode s = ConvertChar(static_cast<std::uint8_t>(code), true);
    ASSERT_EQ(s.length, 1) << code;
    EXPECT_GE(s.bytes[0], 0x20) << code;
    EXPECT_LE(s.bytes[0], 0x7E) << code;
  }
}

TEST(CharConvert, TextStringConcatenatesAndSkipsUnconvertible) {
  // é ! BEL → A å § (space) ß
  const std::string text =
      "\x82!\x07\x1A"
      "A\x86\x15 \xE1";
  EXPECT_EQ(BytesOf(ConvertText(text)),
            (Bytes{0x19, 0x42, 0x65, 0x21, 0x19, 0x2E, 0x41, 0x19, 0x27, 0x20, 0x19, 0x7B}));
  EXPECT_TRUE(ConvertText("").Empty());
}

TEST(CharConvert, LongTextStopsAtTheLastWholeCharacter) {
  // 100 é would take 300 bytes: 85 of them fit in 255.
  const CodeString s = ConvertText(std::string(100, '\x82'));
  ASSERT_EQ(s.length, 255);
  for (int i = 0; i < 255; i += 3) {
    EXPECT_EQ(s.bytes[i], 0x19);
    EXPECT_EQ(s.bytes[i + 2], 0x65);
  }
  // 254 letters and one é: the é does not fit and is left out whole.
  const CodeString t = ConvertText(std::string(254, 'a') + "\x82");
  EXPECT_EQ(t.length, 254);
}

}  // namespace
}  // namespace zepc
